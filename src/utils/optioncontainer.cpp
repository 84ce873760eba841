/*
 * Keeps options under one or more names, owns them in registration order and records the section
 * that was current when each one was first added. addOption takes ownership of a new pointer;
 * passing a pointer it already owns only adds a name, which is how the abbreviation overload
 * shares one option between two keys. All lookups go through m_names. The typed getters use
 * dynamic_cast and refuse unset options. printHelp walks the owned list in registration order,
 * while operator<< walks the name map in name order.
 */
#include "utils/optioncontainer.h"

#include "utils/option.h"
#include "utils/option_bool.h"
#include "utils/option_double.h"
#include "utils/option_integer.h"
#include "utils/option_string.h"

#include <algorithm>
#include <stdexcept>

OptionContainer::~OptionContainer() = default;

void OptionContainer::addOption(const std::string& name, Option* option)
{
    // Whether the pointer is already owned decides between adding one more name for it and taking
    // ownership of a new option.
    const bool owned = std::any_of(m_options.begin(), m_options.end(),
        [option](const std::unique_ptr<Option>& o) { return o.get() == option; });
    // A taken name throws even when it already names this same option.
    if (m_names.count(name)) {
        // The caller handed the option over; a refused new one must not leak.
        if (!owned)
            delete option;
        throw std::exception();
    }
    // Only a first registration takes ownership and records a section, so later names never change
    // the section an option was given.
    if (!owned) {
        m_options.emplace_back(option);
        m_sections[option] = m_currentSection;
    }
    m_names[name] = option;
}

void OptionContainer::addOption(const std::string& name, char abbreviation, Option* option)
{
    addOption(name, option);
    // The one-letter name goes through the same check; if it is taken, the throw reaches the
    // caller and the option stays registered and owned under name.
    addOption(std::string(1, abbreviation), option);
}

void OptionContainer::addOption(char abbreviation, Option* option)
{
    addOption(std::string(1, abbreviation), option);
}

void OptionContainer::addSynonym(const std::string& name1, const std::string& name2)
{
    Option* first = findOption(name1);
    Option* second = findOption(name2);
    // Exactly one of the two names must be known; two known names or two unknown names throw.
    if ((first == nullptr) == (second == nullptr))
        throw std::exception();
    // The unknown name becomes one more key for the known name's option, so either argument order
    // works.
    if (first)
        m_names[name2] = first;
    else
        m_names[name1] = second;
}

void OptionContainer::setCurrentSection(const std::string& section)
{
    m_currentSection = section;
}

void OptionContainer::setDescription(
    const std::string& name, const std::string& description, const std::string& argumentHint)
{
    // getOption throws for an unknown name before anything is changed.
    getOption(name)->setDescription(description, argumentHint);
}

void OptionContainer::setHelpTexts(const std::string& head, const std::string& tail)
{
    m_helpHead = head;
    m_helpTail = tail;
}

Option* OptionContainer::getOption(const std::string& name) const
{
    Option* option = findOption(name);
    if (!option)
        throw std::runtime_error("The option '" + name + "' is not known.");
    return option;
}

Option* OptionContainer::findOption(const std::string& name) const
{
    const auto it = m_names.find(name);
    return it == m_names.end() ? nullptr : it->second;
}

bool OptionContainer::isSet(const std::string& name) const
{
    return getOption(name)->isSet();
}

bool OptionContainer::isBool(const std::string& name) const
{
    // findOption gives null for an unknown name and dynamic_cast of null is null, so an unknown
    // name gives false rather than throwing.
    return dynamic_cast<const Option_Bool*>(findOption(name)) != nullptr;
}

namespace
{

// The option of name as type T, set; the texts name the expected type.
template <typename T>
const T& typedOption(const OptionContainer& container, const std::string& name, const char* typeError)
{
    // An unknown name and a name of another type both fail the cast and so both get the type error
    // text.
    const T* option = dynamic_cast<const T*>(container.findOption(name));
    if (!option)
        throw std::runtime_error(typeError);
    if (!option->isSet())
        throw std::runtime_error("The option is not set!");
    return *option;
}

} // namespace

bool OptionContainer::getBool(const std::string& name) const
{
    return typedOption<Option_Bool>(*this, name, "This is not a bool option!").getValue();
}

int OptionContainer::getInt(const std::string& name) const
{
    return typedOption<Option_Integer>(*this, name, "This is not an integer option!").getValue();
}

double OptionContainer::getDouble(const std::string& name) const
{
    return typedOption<Option_Double>(*this, name, "This is not a double option!").getValue();
}

std::string OptionContainer::getString(const std::string& name) const
{
    // Option_FileName derives from Option_String, so both pass.
    return typedOption<Option_String>(*this, name, "This is not a string option!").getValue();
}

void OptionContainer::set(const std::string& name, const std::string& text)
{
    // Passes the text to the option's own set, so conversion and may-set errors come from the
    // option type.
    getOption(name)->set(text);
}

std::vector<std::string> OptionContainer::getSynonyms(const Option* option) const
{
    std::vector<std::string> names;
    // m_names is a std::map, so names come out sorted.
    for (const auto& entry : m_names)
        if (entry.second == option)
            names.push_back(entry.first);
    return names;
}

std::vector<std::string> OptionContainer::getSynonyms(const std::string& name) const
{
    return getSynonyms(getOption(name));
}

std::string OptionContainer::getSynonymsText(const Option* option) const
{
    std::vector<std::string> names = getSynonyms(option);
    // stable_sort by length keeps names of equal length in their sorted order; e.g. names "loud",
    // "v" and "verbose" give "-v, --loud, --verbose".
    std::stable_sort(names.begin(), names.end(),
        [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty())
            text += ", ";
        text += (name.size() == 1 ? "-" : "--") + name;
    }
    if (!option->getArgumentHint().empty())
        text += " " + option->getArgumentHint();
    return text;
}

void OptionContainer::printHelp(
    std::ostream& out, int textWidth, int optionIndent, int gap, int sectionIndent) const
{
    // The widest names text over all options fixes one description column for the whole listing.
    std::size_t width = 0;
    for (const auto& option : m_options)
        width = std::max(width, getSynonymsText(option.get()).size());
    const int descriptionColumn = optionIndent + static_cast<int>(width) + gap;

    if (!m_helpHead.empty())
        out << m_helpHead << '\n';
    std::string previousSection;
    for (const auto& option : m_options) {
        // at() finds every owned option, since each one got a section when it was first
        // registered.
        const std::string& section = m_sections.at(option.get());
        // A heading is printed only where the section differs from the previous option's, and
        // previousSection starts empty, so leading options without a section get no heading line.
        if (section != previousSection)
            out << std::string(std::max(sectionIndent, 0), ' ') << section << '\n';
        previousSection = section;

        const std::string names = getSynonymsText(option.get());
        out << std::string(std::max(optionIndent, 0), ' ') << names
            << std::string(std::max(static_cast<int>(width - names.size()) + gap, 0), ' ');
        std::string rest = option->getDescription();
        int column = descriptionColumn;
        for (;;) {
            // room is what is left of textWidth from the current column, never negative; e.g.
            // textWidth 30 and column 20 give 10.
            const int room = std::max(textWidth - column, 0);
            if (static_cast<int>(rest.size()) <= room) {
                out << rest << '\n';
                break;
            }
            // Cut at the last blank that fits; a word longer than the room runs over to its
            // own end. The search starts after position 0 because a continued line begins
            // with the blank it was cut at.
            std::size_t cut = rest.rfind(' ', static_cast<std::size_t>(room));
            // With room 10 and "alpha beta gamma" the blank at position 10 is found, "alpha beta"
            // is printed and " gamma" is carried over.
            if (cut == std::string::npos || cut == 0)
                cut = rest.find(' ', 1);
            // No blank is left after the first word, so the rest goes out whole on this line.
            if (cut == std::string::npos) {
                out << rest << '\n';
                break;
            }
            out << rest.substr(0, cut) << '\n';
            // The blank at the cut is kept at the front of rest, which is why the search above
            // skips position 0.
            rest.erase(0, cut);
            // Continued lines start one column past descriptionColumn, so their room is one
            // smaller.
            column = descriptionColumn + 1;
            out << std::string(static_cast<std::size_t>(std::max(column, 0)), ' ');
        }
    }
    if (!m_helpTail.empty())
        out << m_helpTail << '\n';
}

std::ostream& operator<<(std::ostream& out, const OptionContainer& container)
{
    std::vector<const Option*> listed;
    // The walk is in name order and listed skips repeats, so each set option appears once, under
    // its alphabetically first name, with its other names in brackets.
    for (const auto& entry : container.m_names) {
        const Option* option = entry.second;
        if (!option->isSet() || std::find(listed.begin(), listed.end(), option) != listed.end())
            continue;
        listed.push_back(option);
        const std::vector<std::string> names = container.getSynonyms(option);
        out << names.front();
        if (names.size() > 1) {
            out << " (";
            for (std::size_t i = 1; i < names.size(); ++i)
                out << (i > 1 ? ", " : "") << names[i];
            out << ")";
        }
        out << ": " << option->getValueString();
        // isDefault marks a value that came from a constructor rather than from set.
        if (option->isDefault())
            out << " (default)";
        out << '\n';
    }
    return out;
}
