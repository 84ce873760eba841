/*
 * Reads and writes Photoshop ACO swatch files, which are built from 16-bit words: a version and a
 * count, then five words for each colour. Reading accepts only colour space 0, RGB, and skips the
 * swatch names of version 2. It fails when the stream runs out before the announced count. Writing
 * builds the whole version-1 file in memory and hands it to savePaletteFile in one piece.
 */
#include "formats/photoshoppalette.h"

#include "formats/formatsupport.h"
#include "utils/binarystreamio.h"
#include "utils/describedexception.h"

#include <sstream>

namespace
{

const char* const TITLE = "Error on parsing Photoshop palette";
// The count is one 16-bit word.
const std::size_t MAX_COLORS = 65535;

} // namespace

void readPhotoshopPalette(const std::string& fileName, Palette<unsigned int>& palette)
{
    std::ifstream in = openPaletteFile(fileName, TITLE);
    parsePhotoshopPalette(in, fileName, palette);
}

void parsePhotoshopPalette(std::istream& in, const std::string& fileName, Palette<unsigned int>& palette)
{
    // The version is not checked: any value other than 2 is read with the version-1 layout.
    const unsigned short version = BinaryStreamIO::readUInt16(in, true);
    const unsigned short count = BinaryStreamIO::readUInt16(in, true);
    // The loop stops as soon as the stream fails, and the check after the loop turns that failure
    // into an error.
    for (unsigned int i = 0; i < count && in; ++i) {
        const unsigned short space = BinaryStreamIO::readUInt16(in, true);
        const unsigned short w1 = BinaryStreamIO::readUInt16(in, true);
        const unsigned short w2 = BinaryStreamIO::readUInt16(in, true);
        const unsigned short w3 = BinaryStreamIO::readUInt16(in, true);
        // The fifth word of an RGB swatch carries nothing used here.
        BinaryStreamIO::readUInt16(in, true);
        if (!in)
            break;
        if (space != 0)
            throw DescribedException(TITLE,
                "Palette file\n'" + fileName
                    + "'\nuses an unsupported encoding.\nOnly RGB-palettes are supported.");
        // The 16-bit channels are kept as read, and alpha is always full at 65535.
        palette.addColor(w1, w2, w3, 65535);
        if (version == 2) {
            // Version 2 names each swatch: a 0 word, a length and that many UTF-16 units.
            BinaryStreamIO::readUInt16(in, true);
            const unsigned short length = BinaryStreamIO::readUInt16(in, true);
            // Each name unit is two bytes, so a length of 5 skips 10 bytes.
            in.ignore(2 * static_cast<std::streamsize>(length));
        }
    }
    // A file that ends before its announced entries is rejected rather than padded.
    if (!in)
        throw DescribedException(TITLE, couldNotReadMessage(fileName));
}

void writePhotoshopPalette(const std::string& fileName, const Palette<unsigned int>& palette)
{
    // The count is one 16-bit word, so 65536 colours would wrap to a count of 0.
    if (palette.colors.size() > MAX_COLORS)
        throw DescribedException(EXPORT_ERROR_TITLE, tooManyColorsMessage(MAX_COLORS, fileName));
    std::ostringstream out;
    BinaryStreamIO::writeUInt16(out, 1, true);
    BinaryStreamIO::writeUInt16(out, static_cast<unsigned short>(palette.colors.size()), true);
    for (const RGBAColor<unsigned int>& c : palette.colors) {
        BinaryStreamIO::writeUInt16(out, 0, true);
        // Each cast keeps the low 16 bits of its channel.
        BinaryStreamIO::writeUInt16(out, static_cast<unsigned short>(c.r), true);
        BinaryStreamIO::writeUInt16(out, static_cast<unsigned short>(c.g), true);
        BinaryStreamIO::writeUInt16(out, static_cast<unsigned short>(c.b), true);
        BinaryStreamIO::writeUInt16(out, 0, true);
    }
    // Nothing reaches the file until the whole buffer has been built.
    savePaletteFile(fileName, out.str());
}
