#include "formats/htmlpalette.h"

#include "formats/formatsupport.h"

void writeHtmlPalette(const std::string& fileName, const Palette<unsigned int>& palette)
{
    const std::string n = std::to_string(palette.colors.size());
    const std::string span = std::to_string(palette.colors.size() + 1);
    // Name and comment go out as they are: the user's own text, not escaped.
    std::string text = "<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\" width=\"100%\"><tr><td colspan=\"" + span
        + "\">" + paletteDisplayName(palette) + " (" + n + " entries)</td></tr>\n<tr height=\"8\">";
    for (const RGBAColor<unsigned int>& c : palette.colors)
        text += "<td width=\"1\" bgcolor=\"#" + hex6(c) + "\"></td>";
    text += "<td></td></tr>\n";
    if (palette.hasAttribute(ATTRIBUTE_FILE_EXT))
        text += "<tr><td colspan=\"" + span + "\">file: " + palette.getAttribute(ATTRIBUTE_FILE_EXT) + "</td></tr>\n";
    if (palette.hasAttribute(ATTRIBUTE_COMMENT))
        text += "<tr><td colspan=\"" + span + "\">" + palette.getAttribute(ATTRIBUTE_COMMENT) + "</td></tr>\n";
    text += "</table>\n";
    savePaletteFile(fileName, text);
}
