#pragma once

#include "utils/option.h"

/// A floating-point option, read as settings texts read decimals.
class Option_Double : public Option
{
public:
    /// Not set.
    Option_Double() = default;
    /// The given value, set and default.
    explicit Option_Double(double value);

    /// "double".
    std::string getTypeName() const override;
    /// Reads with parseDecimal (infinities included); throws "inconvertible" or
    /// "This option was already set.".
    void set(const std::string& text) override;
    /// Six significant digits.
    std::string getValueString() const override;

    /// The value (0 when not set).
    double getValue() const { return m_value; }

private:
    double m_value = 0.0;
};
