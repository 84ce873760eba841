/*
 * Reads a yes/no option from text; it always holds a value, false or the one given.
 */
#include "utils/option_bool.h"

#include "utils/stringutils.h"

#include <stdexcept>

Option_Bool::Option_Bool()
{
    markDefault();
}

Option_Bool::Option_Bool(bool value)
    : m_value(value)
{
    markDefault();
}

std::string Option_Bool::getTypeName() const
{
    return "bool";
}

void Option_Bool::set(const std::string& text)
{
    const std::string lower = toLowerCase(text);
    bool value;
    if (lower == "t" || lower == "true" || lower == "1")
        value = true;
    else if (lower == "f" || lower == "false" || lower == "0")
        value = false;
    else
        throw std::runtime_error("inconvertible");
    // Checked only after conversion, so unrecognised text throws inconvertible even when the
    // option is already set; either failure leaves the value unchanged.
    checkMaySet();
    m_value = value;
    markSetFromText();
}

std::string Option_Bool::getValueString() const
{
    return m_value ? "true" : "false";
}
