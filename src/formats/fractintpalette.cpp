#include "formats/fractintpalette.h"

#include "formats/formatsupport.h"
#include "utils/describedexception.h"
#include "utils/emptydata.h"
#include "utils/numberformatexception.h"
#include "utils/numberutils.h"
#include "utils/textlinereader.h"
#include "utils/texttokenizer.h"

#include <climits>
#include <cstdio>

namespace
{

const char* const TITLE = "Error on parsing Fractint palette";

} // namespace

void readFractintPalette(const std::string& fileName, Palette<unsigned int>& palette)
{
    std::ifstream in = openPaletteFile(fileName, TITLE);
    parseFractintPalette(in, fileName, palette);
}

void parseFractintPalette(std::istream& in, const std::string& fileName, Palette<unsigned int>& palette)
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
        const TextTokenizer words(line.substr(0, line.find('#')), 1);
        if (words.size() < 3)
            continue;
        int rgb[3];
        try {
            for (int i = 0; i < 3; ++i)
                rgb[i] = parseInt(words.get(i).c_str(), INT_MAX);
        } catch (const EmptyData&) {
            throw DescribedException(
                TITLE, inFileMessage("A component in a RGB-triplet is not numeric in", fileName));
        } catch (const NumberFormatException&) {
            throw DescribedException(
                TITLE, inFileMessage("A component in a RGB-triplet is not numeric in", fileName));
        }
        bool warned = false;
        const unsigned int r = clampComponent(rgb[0], warned);
        const unsigned int g = clampComponent(rgb[1], warned);
        const unsigned int b = clampComponent(rgb[2], warned);
        palette.addColor(r << 8, g << 8, b << 8, 65535);
        for (int i = 3; i < words.size(); ++i) {
            comment += ' ';
            comment += words.get(i);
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
        std::snprintf(
            entry, sizeof entry, "%3u%4u%4u\n", (c.r >> 8) & 0xFF, (c.g >> 8) & 0xFF, (c.b >> 8) & 0xFF);
        text += entry;
    }
    savePaletteFile(fileName, text);
}
