#pragma once

#include <vector>

class VexilloraMainWindow;
class VexilloraUndoAction;
class VexilloraUndoAction_Combined;

/// The bounded undo history of the main window.
class VexilloraUndoSystem
{
public:
    /// Empty history, position 0, maximum 20.
    VexilloraUndoSystem();
    VexilloraUndoSystem(const VexilloraUndoSystem&) = delete;
    VexilloraUndoSystem& operator=(const VexilloraUndoSystem&) = delete;
    /// Deletes the history and an open combined step.
    virtual ~VexilloraUndoSystem();

    /// Takes the step over: into the open combined step, or appended after the done steps.
    void addUndoAction(VexilloraUndoAction* action);
    /// Undoes the step before the position; false when there is none.
    bool undo();
    /// Redoes the step at the position; false when there is none.
    bool redo();
    /// Whether a step can be undone.
    bool canUndo() const;
    /// Whether a step can be redone.
    bool canRedo() const;
    /// Deletes the oldest step.
    void removeOldest();
    /// Deletes every step; an open combined step stays open.
    void reset();
    /// Opens a combined step that collects the following steps.
    void beginCombinedAction(VexilloraMainWindow* window);
    /// Closes the combined step and adds it as one step.
    void endCombinedAction();

    /// Number of steps in the history.
    int size() const { return static_cast<int>(m_actions.size()); }
    /// Number of steps that are done.
    int getPosition() const { return m_position; }

private:
    std::vector<VexilloraUndoAction*> m_actions; ///< owned, oldest first
    int m_position = 0; ///< steps 0 .. position - 1 are done
    int m_maximum = 20; ///< history is cut when it reaches this size
    VexilloraUndoAction_Combined* m_combined = nullptr; ///< owned while open, null when none
};
