#pragma once

class VexilloraMainWindow;

/// One step of the undo history; restores its state through the main window's setters.
class VexilloraUndoAction
{
public:
    /// A step of window (not owned).
    explicit VexilloraUndoAction(VexilloraMainWindow* window);
    VexilloraUndoAction(const VexilloraUndoAction&) = delete;
    VexilloraUndoAction& operator=(const VexilloraUndoAction&) = delete;
    virtual ~VexilloraUndoAction();

    /// Restores the state before the change; true when done.
    virtual bool undo();
    /// Restores the state after the change; true when done.
    virtual bool redo();

protected:
    VexilloraMainWindow* m_window; ///< not owned
#ifndef NDEBUG
    bool m_done = true; ///< debug check that undo and redo alternate, starting with undo
    /// Asserts the order and flips the done state.
    void checkOrder(bool undoing);
#else
    void checkOrder(bool) { }
#endif
};
