/*
 * Reads and writes Fractint text palettes: one colour per line as three decimal 8-bit components,
 * with any text after them kept as the palette comment. readFractintPalette opens the file and
 * hands the stream to parseFractintPalette, which works on any stream.
 */
#include "formats/fractintpalette.h"

#include "formats/formatsupport.h"
#include "utils/describedexception.h"
#include "utils/textlinereader.h"

#include <cstdio>
#include <string_view>

namespace
{

const char* const TITLE = "Error on parsing Fractint palette";

} // namespace

void readFractintPalette(const std::string& fileName, Palette<unsigned int>& palette)
{
    std::ifstream in = openPaletteFile(fileName, TITLE);
    parseFractintPalette(in, fileName, palette);
}

void parseFractintPalette(
    std::istream& in, const std::string& fileName, Palette<unsigned int>& palette, std::size_t colorLimit)
{
    TextLineReader reader(in, fileName);
    if (!reader.good())
        throw DescribedException(TITLE, couldNotOpenMessage(fileName));
    // The comment is gathered here and stored once: appending to the attribute per line
    // would copy the growing text every time.
    bool hasComment = palette.hasAttribute(ATTRIBUTE_COMMENT);
    std::string comment = palette.getAttribute(ATTRIBUTE_COMMENT);
    while (reader.hasMore()) {
        const std::string line = reader.readLine();
        // Everything from '#' on is dropped; a line with fewer than three words before it, a blank
        // one included, adds no colour and is skipped.
        const std::string_view entry = std::string_view(line).substr(0, line.find('#'));
        std::size_t pos = addRgbTriplet(
            entry, TITLE, "A component in a RGB-triplet is not numeric in", fileName, palette);
        if (pos == std::string::npos)
            continue;
        // Checked after every colour, so reading stops at the first colour past the limit.
        checkColorLimit(palette, colorLimit, TITLE, fileName);
        // Room for the rest of the line at once: a long one is not grown into by doubling.
        comment.reserve(comment.size() + (entry.size() - pos));
        // Each leftover word is added with a space before it: "255 0 0 red sky" adds red and " red
        // sky".
        for (std::string_view word = nextWord(entry, pos); !word.empty(); word = nextWord(entry, pos)) {
            comment += ' ';
            comment += word;
            hasComment = true;
        }
    }
    if (hasComment)
        palette.setAttribute(ATTRIBUTE_COMMENT, comment);
}

void writeFractintPalette(const std::string& fileName, const Palette<unsigned int>& palette)
{
    std::string text;
    char entry[16];
    for (const RGBAColor<unsigned int>& c : palette.colors) {
        // Widths 3, 4 and 4 right-align the columns: 255, 0 and 16 give "255   0  16"; at most 12
        // characters plus the terminator fit in the buffer.
        std::snprintf(
            entry, sizeof entry, "%3u%4u%4u\n", (c.r >> 8) & 0xFF, (c.g >> 8) & 0xFF, (c.b >> 8) & 0xFF);
        text += entry;
    }
    savePaletteFile(fileName, text);
}
