/*
 * Turns the RGBA bytes a generator program rendered into a VXImage buffer. Each pixel's R, G, B
 * bytes form one value up to GEN_VALUE_ONE. For each mode, decodeGenImage picks a decoder. Indexed
 * and RGB images first build a table over every possible value, then map each pixel through it.
 * Continuous images keep the raw value or stretch it over the seen range. Every decoder writes
 * rows top-down from the bottom-up read-back into one buffer from allocateLargeBuffer, which is
 * then handed to the image.
 */
#include "img_gen/genimagedecoder.h"

#include "utils/largebufferallocator.h"

#include <QImage>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace
{

// Value of one read-back pixel: its bytes R, G, B read as one big-endian
// number, A shifted out.
inline unsigned int pixelValue(const unsigned char* pixel)
{
    // The 32-bit read takes R as the top byte, so the shift leaves R * 65536 + G * 256 + B; for
    // example R = 1, G = 0, B = 0 gives 65536, exactly GEN_VALUE_ONE.
    return qFromBigEndian<quint32>(pixel) >> 8;
}

inline unsigned int clampedValue(const unsigned char* pixel)
{
    // Clamping keeps every table lookup in range: the tables have GEN_VALUE_ONE + 1 slots, while a
    // pixel can carry up to 2^24 - 1.
    return std::min(pixelValue(pixel), GEN_VALUE_ONE);
}

// Every value a pixel can carry maps to one output element; a table over
// 0..GEN_VALUE_ONE replaces the per-pixel double arithmetic.
template <typename Element, typename Of> std::vector<Element> tableOf(Of of)
{
    std::vector<Element> table(GEN_VALUE_ONE + 1);
    for (unsigned int v = 0; v <= GEN_VALUE_ONE; ++v)
        table[v] = of(v);
    return table;
}

// Fills rows top-down from the bottom-up read-back, one element per pixel.
template <typename Element, typename Map>
void decodeRows(const unsigned char* rgba, int width, int height, size_t rowElements, Element* out, Map map)
{
    // The source rows are packed at four bytes per pixel, so row y of the output is read from
    // source row height - 1 - y; output row 0 comes from the last row read back.
    const size_t sourceRow = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        const unsigned char* __restrict in = rgba + sourceRow * static_cast<size_t>(height - 1 - y);
        Element* __restrict row = out + rowElements * static_cast<size_t>(y);
        for (int x = 0; x < width; ++x)
            row[x] = map(in + 4 * x);
    }
}

void* allocateOutput(size_t rowBytes, int height)
{
    // A request is never for zero bytes, so a null return here means allocation failed.
    return allocateLargeBuffer(std::max<size_t>(rowBytes * static_cast<size_t>(height), 1));
}

void* decodeIndexed8(const unsigned char* rgba, int width, int height, unsigned int entries)
{
    // Rows are rounded up to a multiple of four bytes: width 10 gives 12-byte rows.
    const size_t rowBytes = (static_cast<size_t>(width) + 3) & ~size_t(3);
    auto* out = static_cast<unsigned char*>(allocateOutput(rowBytes, height));
    if (out == nullptr)
        return nullptr;
    const std::vector<unsigned char> table = tableOf<unsigned char>(
        [entries](unsigned int v) { return static_cast<unsigned char>(genValueIndex(v, entries)); });
    const unsigned char* lookUp = table.data();
    decodeRows(rgba, width, height, rowBytes, out,
        [lookUp](const unsigned char* pixel) { return lookUp[clampedValue(pixel)]; });
    // The padding bytes after each row's width pixels are zeroed so they hold defined values.
    for (int y = 0; y < height; ++y)
        std::memset(
            out + rowBytes * static_cast<size_t>(y) + width, 0, rowBytes - static_cast<size_t>(width));
    return out;
}

void* decodeWords(const unsigned char* rgba, int width, int height, const std::vector<unsigned int>& table)
{
    // One 32-bit word per pixel, so rows are width * 4 bytes and need no padding.
    auto* out = static_cast<unsigned int*>(allocateOutput(static_cast<size_t>(width) * 4, height));
    if (out == nullptr)
        return nullptr;
    const unsigned int* lookUp = table.data();
    decodeRows(rgba, width, height, static_cast<size_t>(width), out,
        [lookUp](const unsigned char* pixel) { return lookUp[clampedValue(pixel)]; });
    return out;
}

void* decodeContinuous(const unsigned char* rgba, int width, int height, bool stretch)
{
    auto* out = static_cast<float*>(allocateOutput(static_cast<size_t>(width) * 4, height));
    if (out == nullptr)
        return nullptr;
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (!stretch) {
        // Without stretch the raw value is stored as a float, unclamped, so it may exceed
        // GEN_VALUE_ONE.
        decodeRows(rgba, width, height, static_cast<size_t>(width), out,
            [](const unsigned char* pixel) { return static_cast<float>(pixelValue(pixel)); });
        return out;
    }
    unsigned int minimum = std::numeric_limits<unsigned int>::max();
    unsigned int maximum = 0;
    // A first pass over all pixels finds the value range; row order does not matter for the
    // extremes.
    for (size_t i = 0; i < pixels; ++i) {
        const unsigned int v = pixelValue(rgba + 4 * i);
        minimum = std::min(minimum, v);
        maximum = std::max(maximum, v);
    }
    const float low = static_cast<float>(minimum);
    const float difference = static_cast<float>(maximum) - low;
    // An image of one value has no range to stretch: it maps to 0 rather
    // than dividing by zero.
    const float factor
        = difference > 0.0f ? static_cast<float>(65536.0 / static_cast<double>(difference)) : 0.0f;
    // Example: minimum 1000 and maximum 3000 give factor 65536 / 2000 = 32.768, so a pixel worth
    // 2000 becomes 32768.
    decodeRows(
        rgba, width, height, static_cast<size_t>(width), out, [low, factor](const unsigned char* pixel) {
            return (static_cast<float>(pixelValue(pixel)) - low) * factor;
        });
    return out;
}

} // namespace

unsigned int genValueIndex(unsigned int value, unsigned int entries)
{
    // The constant is the header's 2^-16 factor: value 32768 among 256 entries gives 128, and
    // value 65536 gives 256, which is cut to entries - 1 = 255.
    const double position = static_cast<double>(std::min(value, GEN_VALUE_ONE)) * 1.52587890625e-05
        * static_cast<double>(entries);
    return static_cast<unsigned int>(std::min(static_cast<double>(entries - 1), position));
}

VXImage* decodeGenImage(const unsigned char* rgba, int width, int height, VXImage::ImageMode mode,
    bool stretch, const Palette<unsigned int>& palette)
{
    if (width < 1 || height < 1 || rgba == nullptr)
        return nullptr;
    // An empty palette still counts as one entry, so genValueIndex never sees zero entries and
    // entries - 1 cannot wrap.
    const auto entries = static_cast<unsigned int>(std::max<size_t>(palette.colors.size(), 1));
    if (mode == VXImage::MODE_INDEXED_8BIT && entries > 256)
        mode = VXImage::MODE_INDEXED_32BIT;

    void* data = nullptr;
    switch (mode) {
    case VXImage::MODE_INDEXED_8BIT:
        data = decodeIndexed8(rgba, width, height, entries);
        break;
    case VXImage::MODE_INDEXED_32BIT:
        data = decodeWords(rgba, width, height,
            tableOf<unsigned int>([entries](unsigned int v) { return genValueIndex(v, entries); }));
        break;
    case VXImage::MODE_RGB: {
        // Every slot starts as opaque black; with an empty palette the single entry keeps that
        // colour.
        std::vector<unsigned int> colors(entries, 0xFF000000u);
        for (size_t i = 0; i < palette.colors.size(); ++i) {
            const RGBAColor<unsigned int>& c = palette.colors[i];
            // Palette channels are 16-bit, so the top byte of each is packed as 0xAARRGGBB with
            // alpha forced opaque.
            colors[i]
                = 0xFF000000u | ((c.r >> 8) & 0xFF) << 16 | ((c.g >> 8) & 0xFF) << 8 | ((c.b >> 8) & 0xFF);
        }
        data = decodeWords(rgba, width, height,
            tableOf<unsigned int>([&](unsigned int v) { return colors[genValueIndex(v, entries)]; }));
        break;
    }
    case VXImage::MODE_CONTINUOUS:
        data = decodeContinuous(rgba, width, height, stretch);
        break;
    }
    // A mode not handled by the switch also leaves data null and yields no image.
    if (data == nullptr)
        return nullptr;
    auto* image = new VXImage(width, height, mode, data, palette);
    // An image whose QImage cannot be built is discarded, so the caller sees the same null as for
    // a memory failure.
    if (image->getQImage() == nullptr || image->getQImage()->isNull()) {
        delete image;
        return nullptr;
    }
    return image;
}
