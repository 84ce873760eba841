/*
 * Holds an integer option. Text is converted with stringToInt and stored only after the may-set
 * check. The value is printed back in decimal.
 */
#include "utils/option_integer.h"

#include "utils/numberutils.h"

#include <sstream>

Option_Integer::Option_Integer(int value)
    : m_value(value)
{
    markDefault();
}

std::string Option_Integer::getTypeName() const
{
    return "int";
}

void Option_Integer::set(const std::string& text)
{
    // The conversion comes first, so text that cannot be converted throws before the may-set
    // check, and m_value keeps its old value.
    const int value = static_cast<int>(stringToInt(text));
    checkMaySet();
    m_value = value;
    markSetFromText();
}

std::string Option_Integer::getValueString() const
{
    std::ostringstream out;
    out << m_value;
    return out.str();
}
