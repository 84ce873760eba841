/*
 * Writes a palette as an HTML table: a caption row, one narrow coloured cell per colour, then
 * optional rows for the file attribute and the comment. The whole page is built as one string and
 * saved in one call.
 */
#include "formats/htmlpalette.h"

#include "formats/formatsupport.h"

namespace
{

// Names and comments come from palette files of others; escaped, they cannot add markup or
// scripts to the page.
std::string escaped(const std::string& text)
{
    // Each of the four characters becomes its entity and every other character passes unchanged;
    // the attribute values on this page are double-quoted, which is why '"' is among them.
    std::string result;
    for (const char c : text) {
        switch (c) {
        case '&':
            result += "&amp;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        case '"':
            result += "&quot;";
            break;
        default:
            result += c;
        }
    }
    return result;
}

} // namespace

void writeHtmlPalette(const std::string& fileName, const Palette<unsigned int>& palette)
{
    const std::string n = std::to_string(palette.colors.size());
    // The colour row holds one cell per colour plus a trailing empty cell that takes the rest of
    // the width, so the caption and info rows span count + 1 columns; for 3 colours, colspan is 4.
    const std::string span = std::to_string(palette.colors.size() + 1);
    std::string text
        = "<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\" width=\"100%\"><tr><td colspan=\"" + span
        + "\">" + escaped(paletteDisplayName(palette)) + " (" + n + " entries)</td></tr>\n<tr height=\"8\">";
    for (const RGBAColor<unsigned int>& c : palette.colors)
        text += "<td width=\"1\" bgcolor=\"#" + hex6(c) + "\"></td>";
    text += "<td></td></tr>\n";
    if (palette.hasAttribute(ATTRIBUTE_FILE_EXT))
        text += "<tr><td colspan=\"" + span + "\">file: " + escaped(palette.getAttribute(ATTRIBUTE_FILE_EXT))
            + "</td></tr>\n";
    if (palette.hasAttribute(ATTRIBUTE_COMMENT))
        text += "<tr><td colspan=\"" + span + "\">" + escaped(palette.getAttribute(ATTRIBUTE_COMMENT))
            + "</td></tr>\n";
    text += "</table>\n";
    savePaletteFile(fileName, text);
}
