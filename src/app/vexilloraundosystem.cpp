#include "app/vexilloraundosystem.h"

#include "app/vexilloraundoaction_combined.h"

#include <QDebug>

VexilloraUndoSystem::VexilloraUndoSystem() = default;

VexilloraUndoSystem::~VexilloraUndoSystem()
{
    reset();
    delete m_combined;
}

void VexilloraUndoSystem::addUndoAction(VexilloraUndoAction* action)
{
    if (m_combined != nullptr) {
        m_combined->addAction(action);
        return;
    }
    qDebug() << "addUndoAction1:" << m_position << m_actions.size();
    while (m_actions.size() > static_cast<size_t>(m_position)) {
        delete m_actions.back();
        m_actions.pop_back();
    }
    qDebug() << "addUndoAction2:" << m_position << m_actions.size();
    m_actions.push_back(action);
    ++m_position;
    // Cut at the maximum, not above it: at most maximum - 1 steps remain.
    while (m_actions.size() >= static_cast<size_t>(m_maximum))
        removeOldest();
    qDebug() << "addUndoAction3:" << m_position << m_actions.size();
}

bool VexilloraUndoSystem::undo()
{
    if (m_position == 0) {
        qDebug() << "undo1:" << m_position << m_actions.size();
        return false;
    }
    if (m_actions[m_position - 1]->undo())
        --m_position;
    qDebug() << "undo2:" << m_position << m_actions.size();
    return true;
}

bool VexilloraUndoSystem::redo()
{
    if (static_cast<size_t>(m_position) == m_actions.size()) {
        qDebug() << "redo1:" << m_position << m_actions.size();
        return false;
    }
    if (m_actions[m_position]->redo())
        ++m_position;
    qDebug() << "redo2:" << m_position << m_actions.size();
    return true;
}

bool VexilloraUndoSystem::canUndo() const
{
    return m_position >= 1 && static_cast<size_t>(m_position) <= m_actions.size();
}

bool VexilloraUndoSystem::canRedo() const
{
    return static_cast<size_t>(m_position) < m_actions.size();
}

void VexilloraUndoSystem::removeOldest()
{
    qDebug() << "removeOldest1:" << m_position << m_actions.size();
    // An empty history has nothing to drop, and dropping a step that is not
    // done (position 0) must not move the position below 0.
    if (!m_actions.empty()) {
        delete m_actions.front();
        m_actions.erase(m_actions.begin());
        if (m_position > 0)
            --m_position;
    }
    qDebug() << "removeOldest2:" << m_position << m_actions.size();
}

void VexilloraUndoSystem::reset()
{
    for (VexilloraUndoAction* action : m_actions)
        delete action;
    m_actions.clear();
    m_position = 0;
}

void VexilloraUndoSystem::beginCombinedAction(VexilloraMainWindow* window)
{
    // A combined step left open would otherwise leak.
    delete m_combined;
    m_combined = new VexilloraUndoAction_Combined(window);
}

void VexilloraUndoSystem::endCombinedAction()
{
    VexilloraUndoAction_Combined* combined = m_combined;
    m_combined = nullptr;
    if (combined != nullptr)
        addUndoAction(combined);
}
