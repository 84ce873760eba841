/*
 * Keeps the flags every option shares: a constructor default marks it set and default, and a set
 * from text marks it set and closes it to more text.
 */
#include "utils/option.h"

#include <stdexcept>

Option::Option(const Option& other)
    : m_maySet(other.m_maySet)
    , m_set(other.m_set)
    , m_default(other.m_default)
{
}

Option& Option::operator=(const Option& other)
{
    m_maySet = other.m_maySet;
    m_set = other.m_set;
    m_default = other.m_default;
    return *this;
}

bool Option::isFileName() const
{
    return false;
}

void Option::setDescription(const std::string& description, const std::string& argumentHint)
{
    m_description = description;
    m_argumentHint = argumentHint;
}

void Option::markDefault()
{
    m_set = true;
    m_default = true;
}

void Option::checkMaySet() const
{
    if (!m_maySet)
        throw std::runtime_error("This option was already set.");
}

void Option::markSetFromText()
{
    // Clearing the default flag makes isDefault false once text has given a value.
    m_maySet = false;
    m_default = false;
    m_set = true;
}
