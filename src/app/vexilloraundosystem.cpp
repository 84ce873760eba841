/*
 * Routes each new step either into an open combined step or onto the bounded StepHistory, and runs
 * undo and redo through the history's back and forward with a call on the step. Combined steps
 * nest by counting: begin, begin, end, end opens one group, raises the count to 1 and back to 0,
 * and only the last end adds the group as a single step.
 */
#include "app/vexilloraundosystem.h"

#include "app/vexilloraundoaction_combined.h"

VexilloraUndoSystem::VexilloraUndoSystem() = default;

VexilloraUndoSystem::~VexilloraUndoSystem()
{
    m_history.clear();
    delete m_combined;
}

void VexilloraUndoSystem::addUndoAction(VexilloraUndoAction* action)
{
    if (m_combined != nullptr) {
        m_combined->addAction(action);
        return;
    }
    m_history.append(action);
}

bool VexilloraUndoSystem::undo()
{
    return m_history.back([](VexilloraUndoAction* action) { return action->undo(); });
}

bool VexilloraUndoSystem::redo()
{
    return m_history.forward([](VexilloraUndoAction* action) { return action->redo(); });
}

bool VexilloraUndoSystem::canUndo() const
{
    return m_history.position() >= 1 && static_cast<size_t>(m_history.position()) <= m_history.steps().size();
}

bool VexilloraUndoSystem::canRedo() const
{
    return static_cast<size_t>(m_history.position()) < m_history.steps().size();
}

void VexilloraUndoSystem::removeOldest()
{
    m_history.removeOldest();
}

void VexilloraUndoSystem::reset()
{
    m_history.clear();
}

void VexilloraUndoSystem::beginCombinedAction(VexilloraMainWindow* window)
{
    // A command whose parts group their own steps still gives one step.
    if (m_combined != nullptr) {
        ++m_nestedCombined;
        return;
    }
    m_combined = new VexilloraUndoAction_Combined(window);
}

void VexilloraUndoSystem::endCombinedAction()
{
    if (m_nestedCombined > 0) {
        --m_nestedCombined;
        return;
    }
    VexilloraUndoAction_Combined* combined = m_combined;
    // Clearing m_combined before addUndoAction sends the finished group into the history rather
    // than back into itself.
    m_combined = nullptr;
    if (combined != nullptr)
        addUndoAction(combined);
}
