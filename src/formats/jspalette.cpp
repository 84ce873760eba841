/*
 * Writes a palette as one JavaScript statement, var name=[...];. The name comes from the "js.name"
 * option after placeholder replacement and is reduced to a plain identifier, and "js.type" chooses
 * between quoted "#RRGGBB" strings and [r,g,b] arrays.
 */
#include "formats/jspalette.h"

#include "formats/formatsupport.h"
#include "formats/placeholders.h"
#include "utils/describedexception.h"

namespace
{

// The name becomes code: a palette name from someone else's file must not be able to add
// statements, so everything but letters, digits, '_' and '$' becomes '_' (and an empty
// name the default).
std::string identifier(const std::string& text)
{
    std::string result;
    for (const char c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
        const bool digit = c >= '0' && c <= '9';
        // A digit is kept only after the first character, since an identifier cannot start with
        // one: "3 colors" becomes "__colors".
        result += (letter || (digit && !result.empty())) ? c : '_';
    }
    return result.empty() ? "palette" : result;
}

} // namespace

void writeJsPalette(
    const std::string& fileName, const Palette<unsigned int>& palette, OptionContainer& options)
{
    // Placeholders are replaced before identifier() runs, so any text they bring in is reduced
    // too.
    const std::string name = identifier(
        replacePlaceholders(stringOptionOr(options, "js.name", "palette"), palette.getPlaceholderMap()));
    const std::string type = stringOptionOr(options, "js.type", "hex");
    const bool hex = type == "hex";
    if (!hex && type != "triplet")
        throw DescribedException(EXPORT_ERROR_TITLE,
            "'" + type
                + "' is not an allowed attribute for the 'js.type' option (exception should have "
                  "been checked before).");
    std::string text = "var " + name + "=[";
    bool first = true;
    for (const RGBAColor<unsigned int>& c : palette.colors) {
        if (!first)
            text += ",";
        first = false;
        // In the triplet form each 16-bit component gives its high byte, so 0xFF00 is written as
        // 255.
        if (hex)
            text += "\"#" + hex6(c) + "\"";
        else
            text += "[" + std::to_string((c.r >> 8) & 0xFF) + "," + std::to_string((c.g >> 8) & 0xFF) + ","
                + std::to_string((c.b >> 8) & 0xFF) + "]";
    }
    text += "];\n";
    savePaletteFile(fileName, text);
}
