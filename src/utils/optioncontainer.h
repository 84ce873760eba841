#pragma once

#include "utils/option.h"

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

/// Named, typed options with synonyms and one-letter forms, grouped in sections for a help listing.
class OptionContainer
{
public:
    OptionContainer() = default;
    OptionContainer(const OptionContainer&) = delete;
    OptionContainer& operator=(const OptionContainer&) = delete;
    ~OptionContainer();

    /// Registers option (owned from now on) under name; a taken name throws std::exception.
    void addOption(const std::string& name, Option* option);
    /// Registers option under name and the one-letter abbreviation.
    void addOption(const std::string& name, char abbreviation, Option* option);
    /// Registers option under the one-letter abbreviation only.
    void addOption(char abbreviation, Option* option);
    /// Makes the unregistered one of two names a name of the other's option; else std::exception.
    void addSynonym(const std::string& name1, const std::string& name2);
    /// The section recorded for options added afterwards.
    void setCurrentSection(const std::string& section);
    /// Sets the help text and argument hint of a registered option.
    void setDescription(
        const std::string& name, const std::string& description, const std::string& argumentHint);
    /// The texts printed before and after the help listing.
    void setHelpTexts(const std::string& head, const std::string& tail);

    /// The option of a name; an unknown name throws std::runtime_error.
    Option* getOption(const std::string& name) const;
    /// The option of a name, or null.
    Option* findOption(const std::string& name) const;
    /// Whether the option of a known name holds a value.
    bool isSet(const std::string& name) const;
    /// Whether name is a bool option (false when unknown).
    bool isBool(const std::string& name) const;

    /// The value of a set bool option.
    bool getBool(const std::string& name) const;
    /// The value of a set integer option.
    int getInt(const std::string& name) const;
    /// The value of a set double option.
    double getDouble(const std::string& name) const;
    /// The value of a set string or file-name option.
    std::string getString(const std::string& name) const;
    /// Sets the option of name from text.
    void set(const std::string& name, const std::string& text);

    /// Every name of the option, in name order.
    std::vector<std::string> getSynonyms(const Option* option) const;
    /// Every name of the option of a known name, in name order.
    std::vector<std::string> getSynonyms(const std::string& name) const;
    /// The names shortest first with "-" or "--", joined by ", ", then the argument hint.
    std::string getSynonymsText(const Option* option) const;

    /// Writes the help listing: head, options by section with word-wrapped descriptions, tail.
    void printHelp(std::ostream& out, int textWidth, int optionIndent, int gap, int sectionIndent) const;

    /// Writes one line per set option.
    friend std::ostream& operator<<(std::ostream& out, const OptionContainer& container);

private:
    std::map<std::string, Option*> m_names; ///< every name and synonym; options lent from m_options
    std::vector<std::unique_ptr<Option>> m_options; ///< owned, in registration order
    std::map<const Option*, std::string> m_sections; ///< section of each option
    std::string m_currentSection;
    std::string m_helpHead;
    std::string m_helpTail;
};

/// Writes one line per set option: names, value and " (default)" for defaults.
std::ostream& operator<<(std::ostream& out, const OptionContainer& container);
