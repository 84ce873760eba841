/*
 * Reads and writes GIMP palette text files. Parsing requires the header on the first line, then
 * skips comment and "Columns:" lines, takes the name from a "Name:" line and adds every other line
 * as an RGB triplet, checking the colour limit after each one. Writing emits the header, the name,
 * a comment line and one line per colour with 8-bit components.
 */
#include "formats/gimppalette.h"

#include "formats/formatsupport.h"
#include "utils/describedexception.h"
#include "utils/stringutils.h"
#include "utils/textlinereader.h"

#include <cstdio>

namespace
{

const char* const TITLE = "Error on parsing GIMP palette";

} // namespace

void readGimpPalette(const std::string& fileName, Palette<unsigned int>& palette)
{
    std::ifstream in = openPaletteFile(fileName, TITLE);
    parseGimpPalette(in, fileName, palette);
}

void parseGimpPalette(
    std::istream& in, const std::string& fileName, Palette<unsigned int>& palette, std::size_t colorLimit)
{
    TextLineReader reader(in, fileName);
    if (!reader.good())
        throw DescribedException(TITLE, couldNotOpenMessage(fileName));
    // Only the first 12 characters are compared, so a longer first line that starts with the
    // header also passes.
    const std::string header = reader.readLine().substr(0, 12);
    if (header != "GIMP Palette")
        throw DescribedException(
            TITLE, inFileMessage("Found mismatching header '" + header + "' in", fileName));

    while (reader.hasMore()) {
        const std::string line = reader.readLine();
        if (!line.empty() && line[0] == '#')
            continue;
        // Only the start decides, and a long line is not copied for it.
        const std::string lower = toLowerCase(line.substr(0, 8));
        // The key test ignores case, so "NAME:" and "name:" both set the name.
        if (lower.compare(0, 5, "name:") == 0) {
            palette.setAttribute(ATTRIBUTE_NAME, trim(textAfter(line, ":")));
            continue;
        }
        if (lower.compare(0, 8, "columns:") == 0)
            continue;
        // A npos result means the line held fewer than three components.
        if (addRgbTriplet(line, TITLE, "Invalid number found in", fileName, palette) == std::string::npos)
            throw DescribedException(
                TITLE, inFileMessage("Broken entry (missing components) found in", fileName));
        // The limit is checked after each colour, so parsing stops as soon as the palette grows
        // past colorLimit.
        checkColorLimit(palette, colorLimit, TITLE, fileName);
    }
}

void writeGimpPalette(const std::string& fileName, const Palette<unsigned int>& palette)
{
    // A line break in the name would end the name line and break the file.
    std::string name = paletteDisplayName(palette);
    for (char& c : name)
        if (c == '\n' || c == '\r')
            c = ' ';
    std::string text = "GIMP Palette\nName: " + name + "\n#\n";
    char entry[40];
    for (const RGBAColor<unsigned int>& c : palette.colors) {
        // Components are right-aligned in widths 3, 4 and 4: 255, 0, 12 gives "255   0  12" before
        // the tab.
        std::snprintf(entry, sizeof entry, "%3u%4u%4u\tUntitled\n", (c.r >> 8) & 0xFF, (c.g >> 8) & 0xFF,
            (c.b >> 8) & 0xFF);
        text += entry;
    }
    savePaletteFile(fileName, text);
}
