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
    checkOrder(true);
    bool ok = true;
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it)
        ok = (*it)->undo() && ok;
    return ok;
}

bool VexilloraUndoAction_Combined::redo()
{
    checkOrder(false);
    bool ok = true;
    for (VexilloraUndoAction* action : m_actions)
        ok = action->redo() && ok;
    return ok;
}
