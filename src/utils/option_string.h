#pragma once

#include "utils/option.h"

/// A text option.
class Option_String : public Option
{
public:
    /// Not set, empty.
    Option_String() = default;
    /// The given text, set and default.
    explicit Option_String(const std::string& value);

    /// "string".
    std::string getTypeName() const override;
    /// Stores the text as it is.
    void set(const std::string& text) override;
    /// The text.
    std::string getValueString() const override;

    /// The text.
    const std::string& getValue() const { return m_value; }

private:
    std::string m_value;
};
