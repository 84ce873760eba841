/*
 * Reads a floating-point option through parseDecimal and prints it with ostream's default
 * formatting.
 */
#include "utils/option_double.h"

#include "utils/numberutils.h"

#include <sstream>
#include <stdexcept>

Option_Double::Option_Double(double value)
    : m_value(value)
{
    markDefault();
}

std::string Option_Double::getTypeName() const
{
    return "double";
}

void Option_Double::set(const std::string& text)
{
    double value = 0.0;
    if (!parseDecimal(text, &value))
        throw std::runtime_error("inconvertible");
    // Only text that parsed reaches this check, and a failure here leaves the value as it was.
    checkMaySet();
    m_value = value;
    markSetFromText();
}

std::string Option_Double::getValueString() const
{
    std::ostringstream out;
    out << m_value;
    return out.str();
}
