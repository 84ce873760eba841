/*
 * Reads and writes palettes as GIF images through libgd. Reading checks the logical screen size
 * from the header, rewinds the stream, lets libgd decode it and copies libgd's colour table with
 * 8-bit components widened to 16 bits. Writing validates the options, lays out one filled cell per
 * colour in a grid, encodes the GIF into memory and saves those bytes as the file.
 */
#include "formats/gifpalette.h"

#include "formats/formatsupport.h"
#include "utils/describedexception.h"
#include "utils/optioncontainer.h"
#include "utils/pathutils.h"

#include <gd.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{

const char* const READ_TITLE = "Error on parsing GIF image";
const char* const WRITE_TITLE = "Error on writing GIF image";
// A GIF colour table holds 256 entries; its width and height are 16-bit fields.
const std::size_t MAX_COLORS = 256;
const long MAX_SIDE = 65535;
// libgd allocates the whole picture although only its colour table is wanted; a few bytes
// announcing 40000 x 40000 pixels would cost 1.6 GB. libgd refuses frames outside the
// logical screen, so bounding the screen bounds the allocation.
const long MAX_SCREEN_PIXELS = 1L << 26;
const char* const TOO_MANY_COLORS = "Too many colors.";

struct GdImageDeleter {
    void operator()(gdImagePtr image) const { gdImageDestroy(image); }
};
using GdImage = std::unique_ptr<gdImage, GdImageDeleter>;

struct GdDataDeleter {
    void operator()(void* data) const { gdFree(data); }
};

// Closes the file on every exit, including thrown exceptions.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

void readGifPalette(const std::string& fileName, Palette<unsigned int>& palette)
{
    // A path that is not a regular file is never opened and gets the same message as a failed
    // open.
    const std::unique_ptr<std::FILE, FileCloser> file(
        isRegularFile(fileName) ? std::fopen(fileName.c_str(), "rb") : nullptr);
    if (!file)
        throw DescribedException(READ_TITLE, couldNotOpenMessage(fileName));
    parseGifPalette(file.get(), fileName, palette);
}

void parseGifPalette(std::FILE* file, const std::string& fileName, Palette<unsigned int>& palette)
{
    // The start is remembered so the header peek can be undone, because libgd reads from wherever
    // the stream stands.
    const long start = std::ftell(file);
    unsigned char header[10] = {};
    const bool complete = std::fread(header, 1, sizeof header, file) == sizeof header;
    // Bytes 6 to 9 hold the screen width and height as little-endian 16-bit numbers. For example,
    // 8192 x 8192 is exactly 1 << 26 and passes, while 8193 x 8192 is refused.
    const long screenPixels = static_cast<long>(header[6] | header[7] << 8) * (header[8] | header[9] << 8);
    // A file shorter than the 10 header bytes, or a stream that cannot be measured or rewound, is
    // refused before libgd sees it.
    if (!complete || screenPixels > MAX_SCREEN_PIXELS || start < 0 || std::fseek(file, start, SEEK_SET) != 0)
        throw DescribedException(READ_TITLE, couldNotReadMessage(fileName));
    const GdImage image(gdImageCreateFromGif(file));
    if (!image)
        throw DescribedException(READ_TITLE, couldNotReadMessage(fileName));
    // Each 8-bit component is shifted into the high byte, so 255 becomes 65280; alpha is always
    // fully opaque.
    for (int i = 0; i < gdImageColorsTotal(image.get()); ++i)
        palette.addColor(static_cast<unsigned int>(gdImageRed(image.get(), i)) << 8,
            static_cast<unsigned int>(gdImageGreen(image.get(), i)) << 8,
            static_cast<unsigned int>(gdImageBlue(image.get(), i)) << 8, 65535);
}

void writeGifPalette(
    const std::string& fileName, const Palette<unsigned int>& palette, OptionContainer& options)
{
    const std::size_t count = palette.colors.size();
    // By default all colours sit in one row, at most 256 cells wide.
    const int columns = intOptionOr(options, "columns", static_cast<int>(std::min(count, MAX_COLORS)));
    const int cellWidth = intOptionOr(options, "cell-width", 16);
    const int cellHeight = intOptionOr(options, "cell-height", 16);

    // Everything is checked before the image exists, so no path leaves it behind and no
    // layout divides by zero.
    if (count == 0)
        throw DescribedException(WRITE_TITLE, "The palette has no colors.");
    if (count > MAX_COLORS)
        throw DescribedException(WRITE_TITLE, TOO_MANY_COLORS);
    if (columns < 1)
        throw DescribedException(WRITE_TITLE, "The number of columns must be at least 1.");
    if (cellWidth < 1 || cellHeight < 1)
        throw DescribedException(WRITE_TITLE, "The cell width and height must be at least 1.");
    // rows rounds up: 10 colours in 4 columns give 3 rows.
    const long rows = static_cast<long>(std::ceil(static_cast<float>(count) / static_cast<float>(columns)));
    // The sizes are multiplied as long values before the 16-bit check; 256 columns of 16 pixels
    // give 4096.
    const long width = static_cast<long>(cellWidth) * columns;
    const long height = static_cast<long>(cellHeight) * rows;
    if (width > MAX_SIDE || height > MAX_SIDE)
        throw DescribedException(WRITE_TITLE,
            "The image of " + std::to_string(width) + " x " + std::to_string(height)
                + " pixels is too large for a GIF file.");

    const GdImage image(gdImageCreate(static_cast<int>(width), static_cast<int>(height)));
    if (!image)
        throw DescribedException(WRITE_TITLE, "The image could not be created.");
    // Cell i sits at column i % columns and row i / columns: with 4 columns of 16 x 16, cell 5
    // starts at (16, 16).
    for (std::size_t i = 0; i < count; ++i) {
        const RGBAColor<unsigned int>& c = palette.colors[i];
        // Every cell takes a slot of its own, also when colours repeat.
        const int slot = gdImageColorAllocate(image.get(), static_cast<int>((c.r >> 8) & 0xFF),
            static_cast<int>((c.g >> 8) & 0xFF), static_cast<int>((c.b >> 8) & 0xFF));
        // A negative slot means libgd had no free colour slot left.
        if (slot < 0)
            throw DescribedException(WRITE_TITLE, TOO_MANY_COLORS);
        const int x = static_cast<int>(i % static_cast<std::size_t>(columns)) * cellWidth;
        const int y = static_cast<int>(i / static_cast<std::size_t>(columns)) * cellHeight;
        gdImageFilledRectangle(image.get(), x, y, x + cellWidth - 1, y + cellHeight - 1, slot);
    }

    int size = 0;
    // gdImageGifPtr encodes into memory that gdFree releases; size receives its length in bytes.
    const std::unique_ptr<void, GdDataDeleter> data(gdImageGifPtr(image.get(), &size));
    std::string reason;
    // A failed encoding and a failed save both give the open error, with the save's reason when
    // there is one.
    if (!data || size <= 0
        || !saveFileContents(fileName,
            std::string(static_cast<const char*>(data.get()), static_cast<std::size_t>(size)), &reason))
        throw DescribedException(WRITE_TITLE, withReason(couldNotOpenMessage(fileName), reason));
}
