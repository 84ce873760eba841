#include "formats/csspalette.h"

#include "formats/formatsupport.h"
#include "formats/placeholders.h"

void writeCssPalette(const std::string& fileName, const Palette<unsigned int>& palette, OptionContainer& options)
{
    std::map<char, std::string> map = getPlaceholderMap(palette);
    const std::string nameTemplate = stringOptionOr(options, "css.name", ".color%i");
    const std::string attribute = stringOptionOr(options, "css.attribute", "background-color");
    std::string text;
    for (std::size_t i = 0; i < palette.colors.size(); ++i) {
        map['i'] = std::to_string(i);
        text += replacePlaceholders(nameTemplate, map) + " { " + attribute + ": #" + hex6(palette.colors[i]) + "; }\n";
    }
    savePaletteFile(fileName, text);
}
