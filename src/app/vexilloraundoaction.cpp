#include "app/vexilloraundoaction.h"

#include <cassert>

VexilloraUndoAction::VexilloraUndoAction(VexilloraMainWindow* window)
    : m_window(window)
{
}

VexilloraUndoAction::~VexilloraUndoAction() = default;

bool VexilloraUndoAction::undo()
{
    return true;
}

bool VexilloraUndoAction::redo()
{
    return true;
}

#ifndef NDEBUG
void VexilloraUndoAction::checkOrder(bool undoing)
{
    // A step is created done: it must be undone before it can be redone.
    assert(m_done == undoing);
    m_done = !undoing;
}
#endif
