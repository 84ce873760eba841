#pragma once

#include "utils/option.h"

/// An integer option (decimal, 0x hexadecimal or leading-0 octal text).
class Option_Integer : public Option
{
public:
    /// Not set.
    Option_Integer() = default;
    /// The given value, set and default.
    explicit Option_Integer(int value);

    /// "int".
    std::string getTypeName() const override;
    /// Converts with stringToInt; throws "inconvertible" or "This option was already set.".
    void set(const std::string& text) override;
    /// The value in decimal.
    std::string getValueString() const override;

    /// The value (0 when not set).
    int getValue() const { return m_value; }

private:
    int m_value = 0;
};
