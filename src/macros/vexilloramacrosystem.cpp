#include "macros/vexilloramacrosystem.h"

#include "macros/vexilloramacroaction.h"

// Defined here, where the steps the history deletes are complete.
VexilloraMacroSystem::VexilloraMacroSystem() = default;

VexilloraMacroSystem::~VexilloraMacroSystem() = default;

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
    m_history.append(action);
}

// A recorded step is only moved over: nothing replays it.
bool VexilloraMacroSystem::undo()
{
    return m_history.back([](VexilloraMacroAction*) { return true; });
}

bool VexilloraMacroSystem::redo()
{
    return m_history.forward([](VexilloraMacroAction*) { return true; });
}
