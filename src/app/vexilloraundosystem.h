#pragma once

#include "utils/stephistory.h"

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
    /// Opens a combined step that collects the following steps; inside an open one, nests in it.
    void beginCombinedAction(VexilloraMainWindow* window);
    /// Closes the combined step and adds it as one step; a nested one only closes its level.
    void endCombinedAction();

    /// Number of steps in the history.
    int size() const { return static_cast<int>(m_history.steps().size()); }
    /// Number of steps that are done.
    int getPosition() const { return m_history.position(); }

private:
    StepHistory<VexilloraUndoAction> m_history { 20 }; ///< cut when it reaches 20 steps
    VexilloraUndoAction_Combined* m_combined = nullptr; ///< owned while open, null when none
    int m_nestedCombined = 0; ///< begins inside the open combined step not yet ended
};
