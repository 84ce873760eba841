/*
 * Holds a text option: the text is stored as given after the may-set check and returned unchanged
 * as the value string.
 */
#include "utils/option_string.h"

Option_String::Option_String(const std::string& value)
    : m_value(value)
{
    markDefault();
}

std::string Option_String::getTypeName() const
{
    return "string";
}

void Option_String::set(const std::string& text)
{
    checkMaySet();
    m_value = text;
    markSetFromText();
}

std::string Option_String::getValueString() const
{
    return m_value;
}
