#include "formats/hexpalette.h"

#include "formats/formatsupport.h"
#include "utils/describedexception.h"
#include "utils/numberutils.h"
#include "utils/stringutils.h"
#include "utils/textlinereader.h"

#include <algorithm>

namespace
{

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

bool appendHexColor(const std::string& text, std::size_t pos, Palette<unsigned int>& palette)
{
    // hexPairToByte takes any letter as a digit up to 35; only true hexadecimal digits
    // make a colour.
    for (std::size_t i = pos; i < pos + 6; ++i)
        if (i >= text.size() || !isHexDigit(text[i]))
            return false;
    const unsigned int r = hexPairToByte(text[pos], text[pos + 1]);
    const unsigned int g = hexPairToByte(text[pos + 2], text[pos + 3]);
    const unsigned int b = hexPairToByte(text[pos + 4], text[pos + 5]);
    palette.addColor(r << 8, g << 8, b << 8, 65535);
    return true;
}

std::string notHexadecimalMessage(const std::string& fileName)
{
    return inFileMessage("A component in a RGB-triplet is not hexadecimal in", fileName);
}

void readHexPalette(const std::string& fileName, Palette<unsigned int>& palette)
{
    std::ifstream in = openPaletteFile(fileName, HEX_READ_ERROR_TITLE);
    parseHexPalette(in, fileName, palette);
}

void parseHexPalette(
    std::istream& in, const std::string& fileName, Palette<unsigned int>& palette, std::size_t colorLimit)
{
    TextLineReader reader(in, fileName);
    if (!reader.good())
        throw DescribedException(HEX_READ_ERROR_TITLE, couldNotOpenMessage(fileName));
    while (reader.hasMore()) {
        const std::string line = trim(reader.readLine());
        // One line may hold a whole palette; grow once for it, geometrically across lines.
        const std::size_t needed = palette.colors.size() + line.size() / 6;
        if (needed > palette.colors.capacity())
            palette.colors.reserve(std::max(needed, 2 * palette.colors.capacity()));
        for (std::size_t pos = 0; pos < line.size(); pos += 6) {
            if (!appendHexColor(line, pos, palette))
                throw DescribedException(HEX_READ_ERROR_TITLE, notHexadecimalMessage(fileName));
            checkColorLimit(palette, colorLimit, HEX_READ_ERROR_TITLE, fileName);
        }
    }
}

void writeHexPalette(const std::string& fileName, const Palette<unsigned int>& palette)
{
    // The reader refuses a line longer than its line bound, so a palette past that many groups
    // goes on in further lines.
    constexpr std::size_t groupsPerLine = TextLineReader::MAX_LINE_BYTES / 6;
    const std::size_t count = palette.colors.size();
    std::string text;
    text.reserve(count * 6 + count / groupsPerLine + 1);
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0 && i % groupsPerLine == 0)
            text += '\n';
        text += hex6(palette.colors[i]);
    }
    text += '\n';
    savePaletteFile(fileName, text);
}
