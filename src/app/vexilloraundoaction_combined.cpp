#include "app/vexilloraundoaction_combined.h"

VexilloraUndoAction_Combined::VexilloraUndoAction_Combined(VexilloraMainWindow* window)
    : VexilloraUndoAction(window)
{
}

VexilloraUndoAction_Combined::~VexilloraUndoAction_Combined()
{
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it)
        delete *it;
}

void VexilloraUndoAction_Combined::addAction(VexilloraUndoAction* action)
{
    m_actions.push_back(action);
}

bool VexilloraUndoAction_Combined::undo()
{
    bool ok = true;
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it)
        ok = (*it)->undo() && ok;
    // A refused part leaves the group done in the history, which may try to undo it again.
    if (ok)
        checkOrder(true);
    return ok;
}

bool VexilloraUndoAction_Combined::redo()
{
    bool ok = true;
    for (VexilloraUndoAction* action : m_actions)
        ok = action->redo() && ok;
    // Likewise a refused part leaves the group undone.
    if (ok)
        checkOrder(false);
    return ok;
}
