/*
 * Tests how ImageConverter picks the result mode, palette size and interpolate flag, and how it
 * maps pixels to indices. Each case sets a palette and a mode on a fresh converter, converts a
 * small RGB image with an empty palette argument, and checks the resulting VXImage. Indices are
 * expected to follow pixel brightness, not the palette's colours. A small palette shows its last
 * entry for indices past its end. An empty palette is reported as an error and replaced by the
 * grayscale palette.
 */
#include "img_manip/imageconverter.h"
#include "model/fixedpalettes.h"
#include "model/palettedb.h"
#include "quantizetestsupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using qtest::gray;

// Builds a palette of size colours whose green byte is the low byte of i and whose red byte is i
// shifted right by 8, each XORed with tint; with tint 0, entry 3 is 0x000300 and entry 256 is
// 0x010000.
Palette<unsigned int> ramp(unsigned int size, unsigned int tint)
{
    std::vector<unsigned int> colors;
    for (unsigned int i = 0; i < size; ++i)
        colors.push_back(((i >> 8) << 16 | (i & 0xFF) << 8) ^ tint);
    return qtest::paletteOf(colors);
}

TEST(ImageConverter, ModeAndPaletteSizeChooseTheResult)
{
    // One row per case; palette is applied before setMode, and paletteSize is the expected colour
    // count of the result.
    struct Case {
        const char* name;
        std::function<void(ImageConverter&)> palette;
        int mode;
        bool interpolate;
        VXImage::ImageMode expected;
        size_t paletteSize;
    };
    // Up to 256 colours gives MODE_INDEXED_8BIT and 257 gives MODE_INDEXED_32BIT under mode 2,
    // while modes 4 and 3 both give MODE_CONTINUOUS whatever the palette size.
    const Case cases[] = {
        { "Grayscale", [](ImageConverter& c) { c.setGrayscale(); }, 2, true, VXImage::MODE_INDEXED_8BIT,
            256 },
        { "ExtendedGrayscale", [](ImageConverter& c) { c.setExtendedGrayscale(); }, 2, false,
            VXImage::MODE_INDEXED_32BIT, 766 },
        { "Exactly256", [](ImageConverter& c) { c.setPalette(ramp(256, 0)); }, 2, false,
            VXImage::MODE_INDEXED_8BIT, 256 },
        { "Colours257", [](ImageConverter& c) { c.setPalette(ramp(257, 0)); }, 2, false,
            VXImage::MODE_INDEXED_32BIT, 257 },
        { "Continuous", [](ImageConverter& c) { c.setPalette(ramp(16, 0)); }, 4, false,
            VXImage::MODE_CONTINUOUS, 16 },
        { "ContinuousInterpolated", [](ImageConverter& c) { c.setExtendedGrayscale(); }, 4, true,
            VXImage::MODE_CONTINUOUS, 766 },
        { "OtherModeIsContinuous", [](ImageConverter& c) { c.setGrayscale(); }, 3, true,
            VXImage::MODE_CONTINUOUS, 256 },
    };
    auto image = qtest::rgbImage(2, 2, { 0x000000, 0x102030, 0xFFFFFF, 0x808080 });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageConverter converter(nullptr);
        // Counts paletteChanged emissions to check that each convert call announces the palette
        // exactly once.
        int announced = 0;
        QObject::connect(&converter, &ImageConverter::paletteChanged,
            [&announced](const Palette<unsigned int>&) { ++announced; });
        c.palette(converter);
        converter.setMode(c.mode, c.interpolate);
        std::unique_ptr<VXImage> result(converter.convert(image.get(), Palette<unsigned int>()));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->mode, c.expected);
        EXPECT_EQ(result->palette.colors.size(), c.paletteSize);
        // The interpolate flag survives only in continuous results: the Grayscale case asks for it
        // under mode 2 and expects false.
        EXPECT_EQ(result->interpolate, c.expected == VXImage::MODE_CONTINUOUS && c.interpolate);
        EXPECT_EQ(announced, 1);
        // the same palette again is announced again
        std::unique_ptr<VXImage> again(converter.convert(image.get(), Palette<unsigned int>()));
        EXPECT_EQ(announced, 2);
    }
}

// Indices follow brightness, not colour: two palettes of one size give the same indices.
TEST(ImageConverter, IndicesFollowBrightnessWhateverTheColours)
{
    auto image = qtest::rgbImage(3, 1, { 0x000000, 0x306090, 0xFFFFFF });
    std::vector<std::vector<unsigned int>> results;
    // The second tint XORs every entry, so the colours differ while the palette size stays 256.
    for (unsigned int tint : { 0x000000u, 0xA05010u }) {
        ImageConverter converter(nullptr);
        converter.setPalette(ramp(256, tint));
        std::unique_ptr<VXImage> result(converter.convert(image.get(), Palette<unsigned int>()));
        results.push_back(qtest::indices(*result));
    }
    // The middle pixel 0x306090 is expected at index 0x60 under both tints.
    EXPECT_EQ(results[0], (std::vector<unsigned int> { 0, 0x60, 255 }));
    EXPECT_EQ(results[0], results[1]);
}

// Indices follow brightness past a small palette's end; those pixels show its last entry.
TEST(ImageConverter, SmallPalettesShowBrightnessPastTheirEndWithTheLastEntry)
{
    auto image = qtest::rgbImage(4, 1, { gray(3), gray(15), gray(16), 0xFFFFFF });
    ImageConverter converter(nullptr);
    // Sixteen entries, so valid indices run 0 to 15, and the last entry is 0x000F00.
    converter.setPalette(ramp(16, 0));
    converter.setMode(2, false);
    std::unique_ptr<VXImage> result(converter.convert(image.get(), Palette<unsigned int>()));
    ASSERT_EQ(result->mode, VXImage::MODE_INDEXED_8BIT);
    // Indices 16 and 255 lie past the palette's end but are still stored as brightness would give
    // them.
    EXPECT_EQ(qtest::indices(*result), (std::vector<unsigned int> { 3, 15, 16, 255 }));
    const QImage* picture = result->getQImage();
    // Index 3 shows ramp entry 3 with full alpha; the loop below expects index 15 and both
    // out-of-range indices to show entry 15.
    EXPECT_EQ(picture->pixel(0, 0), 0xFF000300u);
    for (int x = 1; x < 4; ++x)
        EXPECT_EQ(picture->pixel(x, 0), 0xFF000F00u) << x;
}

TEST(ImageConverter, EmptyPaletteFallsBackToGrayscale)
{
    ImageConverter converter(nullptr);
    converter.setPalette(Palette<unsigned int>());
    // The error is recorded as soon as the empty palette is set, with empty text, before any
    // conversion runs.
    EXPECT_EQ(converter.getErrors(), (PaletteSourceErrors { { ERROR_EMPTY_PALETTE, "" } }));
    // Continuous mode is chosen so the fallback palette is checked where no 8-bit indexing limits
    // it.
    converter.setMode(4, false);
    auto image = qtest::rgbImage(1, 1, { 0xFFFFFF });
    std::unique_ptr<VXImage> result(converter.convert(image.get(), Palette<unsigned int>()));
    EXPECT_EQ(result->palette, createGrayscalePalette());
}

} // namespace
