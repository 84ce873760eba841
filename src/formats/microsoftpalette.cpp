/*
 * Reads and writes Microsoft RIFF palettes: a "RIFF" header, then a "PAL " form with one "data"
 * chunk holding a version word, a count and four bytes per colour (red, green, blue, and a fourth
 * byte that is ignored on reading and written as zero). Reading checks the chunk size against the
 * count and fails on a short file. Writing builds the file in memory and saves it in one call.
 */
#include "formats/microsoftpalette.h"

#include "formats/formatsupport.h"
#include "utils/binarystreamio.h"
#include "utils/describedexception.h"

#include <cstdint>
#include <sstream>

namespace
{

const char* const TITLE = "Error on parsing Microsoft palette";
// The count is read back as a signed 16-bit number.
const std::size_t MAX_COLORS = 32767;

bool readTag(std::istream& in, const char* tag)
{
    // The zeros stay when the stream has fewer than four bytes left, so a short read fails the
    // comparison with these tags.
    char bytes[4] = { 0, 0, 0, 0 };
    in.read(bytes, 4);
    return bytes[0] == tag[0] && bytes[1] == tag[1] && bytes[2] == tag[2] && bytes[3] == tag[3];
}

} // namespace

void readMicrosoftPalette(const std::string& fileName, Palette<unsigned int>& palette)
{
    std::ifstream in = openPaletteFile(fileName, TITLE);
    parseMicrosoftPalette(in, fileName, palette);
}

void parseMicrosoftPalette(std::istream& in, const std::string& fileName, Palette<unsigned int>& palette)
{
    if (!readTag(in, "RIFF"))
        throw DescribedException(TITLE, inFileMessage("False header in ", fileName));
    // The RIFF size is read past and not checked.
    BinaryStreamIO::readUInt32(in, false);
    if (!readTag(in, "PAL "))
        throw DescribedException(TITLE, inFileMessage("First entry is not a palette in ", fileName));
    if (!readTag(in, "data"))
        throw DescribedException(TITLE, inFileMessage("False data chunk in ", fileName));
    const std::uint32_t chunkSize = BinaryStreamIO::readUInt32(in, false);
    const unsigned short version = BinaryStreamIO::readUInt16(in, false);
    const auto count = static_cast<std::int16_t>(BinaryStreamIO::readUInt16(in, false));
    if (version != 0x0300)
        throw DescribedException(TITLE, inFileMessage("Unsupported palette version in ", fileName));
    // The data chunk holds the two 16-bit fields plus four bytes per colour, so 16 colours need a
    // chunk size of 68.
    if (static_cast<std::int64_t>(chunkSize) != static_cast<std::int64_t>(count) * 4 + 4)
        throw DescribedException(TITLE, inFileMessage("Mismatching length in ", fileName));
    for (int i = 0; i < count; ++i) {
        unsigned char entry[4] = { 0, 0, 0, 0 };
        in.read(reinterpret_cast<char*>(entry), 4);
        if (!in)
            break;
        // Each 8-bit component becomes the high byte of a 16-bit one (255 gives 65280), and alpha
        // is always full.
        palette.addColor(entry[0] << 8u, entry[1] << 8u, entry[2] << 8u, 65535);
    }
    // A file that ends before its announced entries is rejected rather than padded.
    if (!in)
        throw DescribedException(TITLE, couldNotReadMessage(fileName));
}

void writeMicrosoftPalette(const std::string& fileName, const Palette<unsigned int>& palette)
{
    const std::size_t count = palette.colors.size();
    if (count > MAX_COLORS)
        throw DescribedException(EXPORT_ERROR_TITLE, tooManyColorsMessage(MAX_COLORS, fileName));
    std::ostringstream out;
    out.write("RIFF", 4);
    // The RIFF size covers "PAL ", the data chunk header and the chunk itself: for 16 colours it
    // is 16 + 64 = 80.
    BinaryStreamIO::writeUInt32(out, static_cast<std::uint32_t>(count * 4 + 16), false);
    out.write("PAL data", 8);
    BinaryStreamIO::writeUInt32(out, static_cast<std::uint32_t>(count * 4 + 4), false);
    BinaryStreamIO::writeUInt16(out, 0x0300, false);
    BinaryStreamIO::writeUInt16(out, static_cast<unsigned short>(count), false);
    for (const RGBAColor<unsigned int>& c : palette.colors) {
        BinaryStreamIO::writeByte(out, static_cast<unsigned char>(c.r >> 8));
        BinaryStreamIO::writeByte(out, static_cast<unsigned char>(c.g >> 8));
        BinaryStreamIO::writeByte(out, static_cast<unsigned char>(c.b >> 8));
        BinaryStreamIO::writeByte(out, 0);
    }
    savePaletteFile(fileName, out.str());
}
