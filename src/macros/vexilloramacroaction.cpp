/*
 * Stores a recorded macro step's owning window, name, parameter and question; the question is
 * moved in and the other strings are copied.
 */
#include "macros/vexilloramacroaction.h"

#include <utility>

VexilloraMacroAction::VexilloraMacroAction(
    VexilloraMainWindow* owner, const QString& name, const QString& parameter, QString question)
    : m_owner(owner)
    , m_name(name)
    , m_parameter(parameter)
    , m_question(std::move(question))
{
}

VexilloraMacroAction::~VexilloraMacroAction() = default;
