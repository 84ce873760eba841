#pragma once

#include "utils/option.h"

/// A yes/no option; it always holds a value (false unless given).
class Option_Bool : public Option
{
public:
    /// False, set and default.
    Option_Bool();
    /// The given value, set and default.
    explicit Option_Bool(bool value);

    /// "bool".
    std::string getTypeName() const override;
    /// Accepts t, true, 1, f, false, 0 in any case.
    void set(const std::string& text) override;
    /// "true" or "false".
    std::string getValueString() const override;

    /// The value.
    bool getValue() const { return m_value; }

private:
    bool m_value = false;
};
