#pragma once

#include <string>

/// A named, typed setting of an OptionContainer that can be set once from text.
class Option
{
public:
    /// Not set, not default, may be set.
    Option() = default;
    /// Copies the flags only; description and hint stay empty.
    Option(const Option& other);
    /// Copies the flags only; description and hint are kept.
    Option& operator=(const Option& other);
    virtual ~Option() = default;

    /// The type name shown in listings ("bool", "int", ...).
    virtual std::string getTypeName() const = 0;
    /// Whether the value names a file.
    virtual bool isFileName() const;
    /// Converts the text and stores it; throws "inconvertible" or "This option was already set.".
    virtual void set(const std::string& text) = 0;
    /// The value as text.
    virtual std::string getValueString() const = 0;

    /// Whether the option holds a value.
    bool isSet() const { return m_set; }
    /// Whether the value is the constructor's default.
    bool isDefault() const { return m_default; }
    /// Whether the option may still be set from text.
    bool maySet() const { return m_maySet; }

    /// The help text.
    const std::string& getDescription() const { return m_description; }
    /// The text shown after the option's names in the help listing.
    const std::string& getArgumentHint() const { return m_argumentHint; }
    /// Sets the help text and the argument hint.
    void setDescription(const std::string& description, const std::string& argumentHint);

protected:
    /// Marks a value given by a constructor.
    void markDefault();
    /// Throws when the option was already set from text.
    void checkMaySet() const;
    /// Marks a value set from text: it may not be set again.
    void markSetFromText();

private:
    bool m_maySet = true; ///< false once set from text
    bool m_set = false; ///< holds a value
    bool m_default = false; ///< the value came from the constructor
    std::string m_description; ///< help text
    std::string m_argumentHint; ///< placeholder shown in the help listing
};
