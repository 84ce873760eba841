// Decoding the value output of a generator program into each image mode,
// from hand-made read-back bytes (rows bottom-up, as GL delivers them).
#include "img_gen/genimagedecoder.h"
#include "model/fixedpalettes.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

// Read-back bytes of width x height pixels whose values come from value(x, row from the bottom).
template <typename Value> std::vector<unsigned char> readBack(int width, int height, Value value)
{
    // Each pixel is four bytes: value bits 16 to 23, 8 to 15 and 0 to 7, then 255. For example,
    // 65535 gives 0, 255, 255, 255. Rows are written from y 0 upward, so the first row is the
    // bottom one.
    std::vector<unsigned char> bytes;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned int v = value(x, y);
            bytes.insert(bytes.end(),
                { static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 8),
                    static_cast<unsigned char>(v), 255 });
        }
    }
    return bytes;
}

Palette<unsigned int> palette(int entries)
{
    Palette<unsigned int> result;
    // The red channel takes i modulo 256 in its high byte, so with 257 entries the last colour
    // repeats the first red value; all entries have alpha 0.
    for (int i = 0; i < entries; ++i)
        result.addColor(static_cast<unsigned int>(i % 256) << 8, 0x1200, 0xAB00, 0);
    return result;
}

std::unique_ptr<VXImage> decode(const std::vector<unsigned char>& bytes, int width, int height,
    VXImage::ImageMode mode, bool stretch, const Palette<unsigned int>& colours)
{
    // The raw pointer is wrapped so that each test owns the decoded image and frees it.
    return std::unique_ptr<VXImage>(decodeGenImage(bytes.data(), width, height, mode, stretch, colours));
}

TEST(GenImageDecoder, IndexOfValue)
{
    struct Row {
        const char* name;
        unsigned int value;
        unsigned int entries;
        unsigned int index;
    };
    // The expected indices match value × entries / 65536 rounded down and capped at entries − 1;
    // for example 12014 × 766 / 65536 is about 140.4, which gives 140, and 65536 or more gives the
    // last colour.
    const Row rows[] = {
        { "zero", 0, 256, 0 },
        { "half", 32768, 256, 128 },
        { "just below one", 65535, 256, 255 },
        { "one is the last colour", 65536, 256, 255 },
        { "red byte set", 0x010203, 256, 255 },
        { "one colour", 40000, 1, 0 },
        { "766 colours", 12014, 766, 140 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(genValueIndex(row.value, row.entries), row.index);
    }
}

TEST(GenImageDecoder, Indexed8PadsRowsAndPutsTheTopRowFirst)
{
    // 9 x 3: the bottom read-back row holds 0, the top one 65535.
    const auto bytes = readBack(9, 3, [](int, int y) { return y == 2 ? 65535u : y * 100u; });
    auto image = decode(bytes, 9, 3, VXImage::MODE_INDEXED_8BIT, false, createGrayscalePalette());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->mode, VXImage::MODE_INDEXED_8BIT);
    const QImage* picture = image->getQImage();
    ASSERT_EQ(picture->format(), QImage::Format_Indexed8);
    // Nine 8-bit indices take nine bytes, and Qt rounds each line up to a multiple of four, which
    // gives 12; the three pad bytes of every line must be zero.
    EXPECT_EQ(picture->bytesPerLine(), 12);
    // The top row (65535 → 255) must come out first at y 0, and the bottom row (0 → 0) last at y
    // 2.
    EXPECT_EQ(picture->pixelIndex(0, 0), 255);
    EXPECT_EQ(picture->pixelIndex(8, 2), 0);
    for (int y = 0; y < 3; ++y) {
        for (int pad = 9; pad < 12; ++pad)
            EXPECT_EQ(picture->constScanLine(y)[pad], 0) << y << " " << pad;
    }
}

TEST(GenImageDecoder, IndexedModeFollowsThePaletteLength)
{
    const auto bytes = readBack(9, 9, [](int x, int) { return x * 8000u; });
    struct Row {
        const char* name;
        int entries;
        VXImage::ImageMode mode;
    };
    // With 257 colours the decoder switches to 32-bit indices even though 8-bit indices were
    // requested.
    const Row rows[] = { { "256 colours", 256, VXImage::MODE_INDEXED_8BIT },
        { "257 colours", 257, VXImage::MODE_INDEXED_32BIT } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto image = decode(bytes, 9, 9, VXImage::MODE_INDEXED_8BIT, false, palette(row.entries));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->mode, row.mode);
        if (row.mode == VXImage::MODE_INDEXED_32BIT) {
            // Only the first row is checked because every row holds the same values.
            const auto* indices = static_cast<const unsigned int*>(image->data);
            for (int x = 0; x < 9; ++x)
                EXPECT_EQ(indices[x], genValueIndex(x * 8000u, 257));
        }
    }
}

TEST(GenImageDecoder, RgbIsOpaquePaletteColour)
{
    Palette<unsigned int> colours;
    colours.addColor(0x1234, 0x5678, 0x9ABC, 0); // alpha 0 must not reach the image
    colours.addColor(0xFF00, 0x0000, 0x7F00, 65535);
    // The value 100 picks the first colour and 60000 picks the second. Each pixel takes the high
    // byte of each 16-bit channel, with alpha forced opaque.
    const auto bytes = readBack(9, 2, [](int x, int) { return x < 5 ? 100u : 60000u; });
    auto image = decode(bytes, 9, 2, VXImage::MODE_RGB, false, colours);
    ASSERT_NE(image, nullptr);
    const QImage* picture = image->getQImage();
    EXPECT_EQ(picture->pixel(0, 0), 0xFF12569Au);
    EXPECT_EQ(picture->pixel(8, 1), 0xFFFF007Fu);
}

TEST(GenImageDecoder, ContinuousKeepsOrStretchesValues)
{
    // The values run from 1000 to 5000 in steps of 500. Kept values stay raw; stretched values map
    // 1000 to 0 and 5000 to 65536, so each step is 65536 / 8 = 8192.
    const auto bytes = readBack(9, 1, [](int x, int) { return 1000u + x * 500u; });
    auto plain = decode(bytes, 9, 1, VXImage::MODE_CONTINUOUS, false, createGrayscalePalette());
    auto stretched = decode(bytes, 9, 1, VXImage::MODE_CONTINUOUS, true, createGrayscalePalette());
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(stretched, nullptr);
    const auto* values = static_cast<const float*>(plain->data);
    const auto* spread = static_cast<const float*>(stretched->data);
    for (int x = 0; x < 9; ++x) {
        EXPECT_EQ(values[x], 1000.0f + x * 500.0f);
        EXPECT_FLOAT_EQ(spread[x], x * 8192.0f);
    }
    EXPECT_EQ(spread[8], 65536.0f);
}

TEST(GenImageDecoder, StretchOfOneValueGivesZeroNotNaN)
{
    // Every value is equal, so the stretch has a range of zero; the result must be zero everywhere
    // and a black pixel.
    const auto bytes = readBack(9, 9, [](int, int) { return 0u; });
    auto image = decode(bytes, 9, 9, VXImage::MODE_CONTINUOUS, true, createGrayscalePalette());
    ASSERT_NE(image, nullptr);
    const auto* values = static_cast<const float*>(image->data);
    for (int i = 0; i < 81; ++i)
        ASSERT_EQ(values[i], 0.0f) << i;
    EXPECT_EQ(image->getQImage()->pixel(4, 4), 0xFF000000u);
}

TEST(GenImageDecoder, NoImageWithoutPixels)
{
    const std::vector<unsigned char> bytes(4, 0);
    // A zero width and null data must each give a null image.
    EXPECT_EQ(
        decodeGenImage(bytes.data(), 0, 1, VXImage::MODE_RGB, false, createGrayscalePalette()), nullptr);
    EXPECT_EQ(decodeGenImage(nullptr, 1, 1, VXImage::MODE_RGB, false, createGrayscalePalette()), nullptr);
}

TEST(GenImageDecoder, EmptyPaletteGivesBlackNotACrash)
{
    const auto bytes = readBack(3, 3, [](int x, int) { return x * 30000u; });
    // With no colours in the palette, the decoder must still build an image, and its pixels come
    // out black.
    auto image = decode(bytes, 3, 3, VXImage::MODE_RGB, false, Palette<unsigned int>());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getQImage()->pixel(2, 2), 0xFF000000u);
}

} // namespace
