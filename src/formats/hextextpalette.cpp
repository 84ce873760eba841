/*
 * Reads and writes palettes with one six-digit hexadecimal colour per line, where '#' starts a
 * comment. Reading goes line by line through TextLineReader and shares appendHexColor and the
 * error texts with the hex format; writing builds the whole text before one savePaletteFile call.
 */
#include "formats/hextextpalette.h"

#include "formats/formatsupport.h"
#include "formats/hexpalette.h"
#include "utils/describedexception.h"
#include "utils/stringutils.h"
#include "utils/textlinereader.h"

void readHexTextPalette(const std::string& fileName, Palette<unsigned int>& palette)
{
    std::ifstream in = openPaletteFile(fileName, HEX_READ_ERROR_TITLE);
    parseHexTextPalette(in, fileName, palette);
}

void parseHexTextPalette(
    std::istream& in, const std::string& fileName, Palette<unsigned int>& palette, std::size_t colorLimit)
{
    TextLineReader reader(in, fileName);
    if (!reader.good())
        throw DescribedException(HEX_READ_ERROR_TITLE, couldNotOpenMessage(fileName));
    while (reader.hasMore()) {
        const std::string raw = reader.readLine();
        // Everything from the first '#' on is dropped before trimming, so an entry that trims to
        // anything other than six characters is refused, an empty one included.
        const std::string entry = trim(raw.substr(0, raw.find('#')));
        if (entry.size() != 6)
            throw DescribedException(HEX_READ_ERROR_TITLE,
                inFileMessage("An entry that does not have a three-byte entry occured in", fileName));
        if (!appendHexColor(entry, 0, palette))
            throw DescribedException(HEX_READ_ERROR_TITLE, notHexadecimalMessage(fileName));
        checkColorLimit(palette, colorLimit, HEX_READ_ERROR_TITLE, fileName);
    }
}

void writeHexTextPalette(const std::string& fileName, const Palette<unsigned int>& palette)
{
    std::string text;
    // Six digits and a newline per colour.
    text.reserve(palette.colors.size() * 7);
    for (const RGBAColor<unsigned int>& c : palette.colors) {
        text += hex6(c);
        text += '\n';
    }
    savePaletteFile(fileName, text);
}
