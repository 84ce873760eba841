#include "formats/csspalette.h"

#include "formats/formatsupport.h"
#include "formats/placeholders.h"

namespace
{

// Names come from palette files of others; inside a selector only letters, digits, '-' and
// '_' of them survive, so a name cannot close the rule and add its own.
std::string selectorText(const std::string& text)
{
    std::string result;
    for (const char c : text) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || c == '-' || c == '_';
        result += keep ? c : '_';
    }
    return result;
}

} // namespace

void writeCssPalette(
    const std::string& fileName, const Palette<unsigned int>& palette, OptionContainer& options)
{
    std::map<char, std::string> map = palette.getPlaceholderMap();
    for (auto& entry : map)
        entry.second = selectorText(entry.second);
    const std::string nameTemplate = stringOptionOr(options, "css.name", ".color%i");
    const std::string attribute = stringOptionOr(options, "css.attribute", "background-color");
    std::string text;
    for (std::size_t i = 0; i < palette.colors.size(); ++i) {
        map['i'] = std::to_string(i);
        text += replacePlaceholders(nameTemplate, map) + " { " + attribute + ": #" + hex6(palette.colors[i])
            + "; }\n";
    }
    savePaletteFile(fileName, text);
}
