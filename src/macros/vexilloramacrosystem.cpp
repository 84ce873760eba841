#include "macros/vexilloramacrosystem.h"

#include "macros/vexilloramacroaction.h"

#include <QDebug>

VexilloraMacroSystem::~VexilloraMacroSystem()
{
    for (VexilloraMacroAction* action : m_actions)
        delete action;
}

void VexilloraMacroSystem::addMacroAction(VexilloraMacroAction* action)
{
    if (action->getName() == QLatin1String("undo")) {
        undo();
        delete action;
        return;
    }
    if (action->getName() == QLatin1String("redo")) {
        redo();
        delete action;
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
    qDebug() << "addUndoAction3:" << m_position << m_actions.size();
}

bool VexilloraMacroSystem::undo()
{
    if (m_position <= 0) {
        qDebug() << "undo1:" << m_position << m_actions.size();
        return false;
    }
    --m_position;
    qDebug() << "undo2:" << m_position << m_actions.size();
    return true;
}

bool VexilloraMacroSystem::redo()
{
    if (static_cast<size_t>(m_position) >= m_actions.size()) {
        qDebug() << "redo1:" << m_position << m_actions.size();
        return false;
    }
    ++m_position;
    qDebug() << "redo2:" << m_position << m_actions.size();
    return true;
}
