#pragma once

#include "app/vexilloraundoaction.h"

#include <vector>

/// Several steps that undo and redo as one.
class VexilloraUndoAction_Combined : public VexilloraUndoAction
{
public:
    /// An empty group of window.
    explicit VexilloraUndoAction_Combined(VexilloraMainWindow* window);
    /// Deletes the steps, last first.
    ~VexilloraUndoAction_Combined() override;
    /// Appends a step, taking it over.
    void addAction(VexilloraUndoAction* action);
    /// Undoes the steps last to first; true when all answered true.
    bool undo() override;
    /// Redoes the steps first to last; true when all answered true.
    bool redo() override;

private:
    std::vector<VexilloraUndoAction*> m_actions; ///< owned, in the order added
};
