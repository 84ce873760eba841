/*
 * Tests the quantiser on its own, over a collection of two palettes. Each test picks a palette
 * source, a dither method and a format, runs the quantiser on a tiny image with that image's own
 * colours, and checks the result's mode, indices or continuous values. The fixture records every
 * palette announced through paletteChanged, so tests clear `announced` first or read only its last
 * entry. The last test also reads getErrors for palette sources that yield no colours.
 */
#include "img_manip/imagequantisizer.h"
#include "model/fixedpalettes.h"
#include "model/palettedb.h"
#include "quantizetestsupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using qtest::gray;

// A quantiser on a small collection that records every announced palette.
class ImageQuantisizerTest : public ::testing::Test
{
protected:
    // The collection holds "test/rgb" (red, green, blue) and "test/empty" (no colours). The
    // connection is made here, before any test configures the quantiser, so every announcement is
    // caught.
    void SetUp() override
    {
        Palette<unsigned int> rgb = qtest::paletteOf({ 0xFF0000, 0x00FF00, 0x0000FF });
        rgb.setAttribute(ATTRIBUTE_NAME, "test/rgb");
        Palette<unsigned int> empty;
        empty.setAttribute(ATTRIBUTE_NAME, "test/empty");
        collection.push_back(rgb);
        collection.push_back(empty);
        QObject::connect(&quantisizer, &ImageQuantisizer::paletteChanged,
            [this](const Palette<unsigned int>& p) { announced.push_back(p); });
    }

    // quantisize with the image's own colours, as the dialog passes them
    std::unique_ptr<VXImage> run(VXImage* image)
    {
        // The colours are extracted from the image itself, so each call stands in for the second
        // argument the dialog passes. The caller owns the returned image, which the unique_ptr
        // takes over.
        Palette<unsigned int> colours;
        image->extractPalette(colours);
        return std::unique_ptr<VXImage>(quantisizer.quantisize(image, colours));
    }

    PaletteDB collection;
    // Declared after the collection, so it is destroyed first and never outlives the collection it
    // points to.
    ImageQuantisizer quantisizer { &collection };
    std::vector<Palette<unsigned int>> announced;
};

// The grayscale shortcut: nearest mapping with a grayscale palette maps by brightness.
TEST_F(ImageQuantisizerTest, GrayscaleShortcut)
{
    struct Case {
        const char* name;
        bool extended;
        int format;
        bool interpolate;
        VXImage::ImageMode mode;
        size_t paletteSize;
    };
    // Format 2 gives an indexed result and format 4 a continuous one. The 766-colour extended
    // palette cannot fit 8-bit indices, so its indexed case expects the 32-bit mode.
    const Case cases[] = {
        { "GrayIndexed", false, 2, false, VXImage::MODE_INDEXED_8BIT, 256 },
        { "GrayContinuous", false, 4, true, VXImage::MODE_CONTINUOUS, 766 },
        { "ExtendedIndexed", true, 2, false, VXImage::MODE_INDEXED_32BIT, 766 },
        { "ExtendedContinuous", true, 4, true, VXImage::MODE_CONTINUOUS, 766 },
    };
    auto image = qtest::rgbImage(3, 1, { 0xFF0000, 0x102030, 0xFFFFFF });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's quantiser is reused across cases, so each case must start with an empty
        // record to count exactly one announcement.
        announced.clear();
        if (c.extended)
            quantisizer.setExtendedGrayscale();
        else
            quantisizer.setGrayscale();
        quantisizer.setDitherMethod(0);
        quantisizer.setFormat(c.format, c.interpolate);
        auto result = run(image.get());
        ASSERT_TRUE(result);
        EXPECT_EQ(result->mode, c.mode);
        EXPECT_EQ(result->palette.colors.size(), c.paletteSize);
        ASSERT_EQ(announced.size(), 1u);
        EXPECT_EQ(announced[0].colors.size(), c.extended ? 766u : 256u);
        if (c.mode == VXImage::MODE_CONTINUOUS) {
            EXPECT_EQ(result->interpolate, c.interpolate);
        } else {
            // (r + g + b) / 3 on grays, r + g + b on extended grays
            const std::vector<unsigned int> expected = c.extended
                ? std::vector<unsigned int> { 255, 0x10 + 0x20 + 0x30, 765 }
                : std::vector<unsigned int> { 85, 0x20, 255 };
            // Worked examples: 0xFF0000 gives (255+0+0)/3 = 85 on grays but 255 on extended grays,
            // 0x102030 gives 96/3 = 0x20 or 96, and white gives 255 or 765.
            EXPECT_EQ(qtest::indices(*result), expected);
        }
    }
}

// Any dither method other than 0 sends the grayscale palettes through the
// lookup: ordered dithering of black shows the thresholds, not 0.
TEST_F(ImageQuantisizerTest, GrayscaleWithDitheringUsesTheLookup)
{
    auto black = qtest::rgbImage(2, 2, { 0, 0, 0, 0 });
    quantisizer.setGrayscale();
    quantisizer.setDitherMethod(9);
    quantisizer.setFormat(2, false);
    auto result = run(black.get());
    ASSERT_EQ(result->mode, VXImage::MODE_INDEXED_8BIT);
    // Bayer 2x2 with 256 colours: M / 4 * 255 / 16
    EXPECT_EQ(qtest::indices(*result), (std::vector<unsigned int> { 0, 7, 11, 3 }));
}

TEST_F(ImageQuantisizerTest, PaletteSizeChoosesTheIndexedMode)
{
    // The sizes 2, 256 and 257 straddle the 256 entries an 8-bit index can hold. The colour for i
    // puts i>>8 in red and i&0xFF in green, so every colour is distinct; for example, i = 256
    // gives 0x010000 and i = 257 gives 0x010100.
    for (unsigned int size : { 2u, 256u, 257u }) {
        SCOPED_TRACE(size);
        std::vector<unsigned int> colors;
        for (unsigned int i = 0; i < size; ++i)
            colors.push_back((i >> 8) << 16 | (i & 0xFF) << 8);
        quantisizer.setPalette(qtest::paletteOf(colors));
        quantisizer.setFormat(2, false);
        // The second and the last colour are taken straight from the palette, so exact matches
        // must come back as indices 1 and size-1.
        auto image = qtest::rgbImage(2, 1, { colors[1], colors[size - 1] });
        auto result = run(image.get());
        EXPECT_EQ(result->mode, size <= 256 ? VXImage::MODE_INDEXED_8BIT : VXImage::MODE_INDEXED_32BIT);
        EXPECT_EQ(qtest::indices(*result), (std::vector<unsigned int> { 1, size - 1 }));
    }
}

// Black and white: the nearer of black and 8-bit white, no threshold.
TEST_F(ImageQuantisizerTest, BlackAndWhite)
{
    quantisizer.setBlackWhite();
    // gray(127) and gray(128) sit on either side of the midpoint between 0 and 65280. 0xC80000 is
    // expected to map to black, even though one channel is bright.
    auto image = qtest::rgbImage(4, 1, { gray(127), gray(128), 0xC80000, 0xFFFFFF });
    auto result = run(image.get());
    ASSERT_EQ(announced.size(), 1u);
    ASSERT_EQ(announced[0].colors.size(), 2u);
    EXPECT_EQ(announced[0].colors[0], RGBAColor<unsigned int>(0, 0, 0, 65535));
    EXPECT_EQ(announced[0].colors[1], RGBAColor<unsigned int>(65280, 65280, 65280, 65535));
    EXPECT_EQ(qtest::indices(*result), (std::vector<unsigned int> { 0, 1, 0, 1 }));
}

// Continuous results of dithering hold index * 65536 / n and are not interpolated.
TEST_F(ImageQuantisizerTest, DitheredContinuousIsNotInterpolated)
{
    quantisizer.setPaletteFromDB("test/rgb");
    quantisizer.setFormat(4, true);
    auto image = qtest::rgbImage(3, 1, { 0xFF0000, 0x00FF00, 0x0000FF });
    auto result = run(image.get());
    ASSERT_EQ(result->mode, VXImage::MODE_CONTINUOUS);
    EXPECT_FALSE(result->interpolate);
    EXPECT_FLOAT_EQ(qtest::valueAt(*result, 0, 0), 0.0f);
    // Green is index 1 of three entries, so its value is 1 * 65536 / 3, about 21845.33.
    EXPECT_FLOAT_EQ(qtest::valueAt(*result, 1, 0), 65536.0f / 3);
    EXPECT_FLOAT_EQ(qtest::valueAt(*result, 2, 0), 2 * 65536.0f / 3);
}

// Indexed and continuous sources are dithered from their RGB rendering and stay unchanged.
TEST_F(ImageQuantisizerTest, NonRgbSourcesAreDitheredFromTheirColours)
{
    Palette<unsigned int> sourcePalette = qtest::paletteOf({ 0x0000FF, 0xFF0000 });
    // Indices 1, 0, 1 into {blue, red} render as red, blue, red. These map to entries 0, 2 and 0
    // of "test/rgb".
    auto source = qtest::indexed8Image(3, 1, { 1, 0, 1 }, sourcePalette);
    quantisizer.setPaletteFromDB("test/rgb");
    quantisizer.setDitherMethod(3);
    auto result = run(source.get());
    EXPECT_EQ(qtest::indices(*result), (std::vector<unsigned int> { 0, 2, 0 }));
    EXPECT_EQ(qtest::indices(*source), (std::vector<unsigned int> { 1, 0, 1 }));
    EXPECT_EQ(source->mode, VXImage::MODE_INDEXED_8BIT);
}

TEST_F(ImageQuantisizerTest, QuantizedAndImagePalettes)
{
    auto image = qtest::rgbImage(4, 1, { 0xFF0000, 0xFF0000, 0x00FF00, 0x0000FF });
    // Quantising to two colours: both the announced palette and the result's palette must have
    // exactly two entries.
    quantisizer.setQuantized(0, 2);
    auto quantised = run(image.get());
    ASSERT_EQ(announced.back().colors.size(), 2u);
    EXPECT_EQ(quantised->palette.colors.size(), 2u);

    quantisizer.setPaletteFromImage();
    auto fromImage = run(image.get());
    // the image's three distinct colours, in octree order
    EXPECT_EQ(
        qtest::colorsOf(announced.back()), (std::vector<unsigned int> { 0x0000FF, 0x00FF00, 0xFF0000 }));
    // In the announced order blue, green, red, the pixels red, red, green, blue become 2, 2, 1, 0.
    EXPECT_EQ(qtest::indices(*fromImage), (std::vector<unsigned int> { 2, 2, 1, 0 }));
    EXPECT_TRUE(quantisizer.getErrors().empty());
}

TEST_F(ImageQuantisizerTest, UnknownDitherMethodFallsBackToNearest)
{
    auto image = qtest::rgbImage(2, 2, { 0, 0, 0, 0 });
    for (int method : { -1, 13, 100 }) {
        SCOPED_TRACE(method);
        // The palette is set again on each pass, so every method is tried against the same three
        // colours.
        quantisizer.setPaletteFromDB("test/rgb");
        quantisizer.setDitherMethod(method);
        auto result = run(image.get());
        ASSERT_TRUE(result);
        EXPECT_EQ(
            qtest::indices(*result), (std::vector<unsigned int> { 2, 2, 2, 2 })); // black is nearest to blue
    }
}

// Palette sources that give no colours: an error, then the grayscale palette,
// so the lookup and the continuous values stay defined.
TEST_F(ImageQuantisizerTest, EmptyPalettesFallBackToGrayscale)
{
    struct Case {
        const char* name;
        std::function<void(ImageQuantisizer&)> configure;
        std::string text;
    };
    const Case cases[] = {
        { "CollectionPalette", [](ImageQuantisizer& q) { q.setPaletteFromDB("test/empty"); }, "test/empty" },
        { "GivenPalette", [](ImageQuantisizer& q) { q.setPalette(Palette<unsigned int>()); }, "" },
        { "ImageColours", [](ImageQuantisizer& q) { q.setPaletteFromImage(); }, "" },
        { "QuantizedEmptyImage", [](ImageQuantisizer& q) { q.setQuantized(1, 8); }, "" },
    };
    // A 0x0 image with no colours, so the image-based sources have nothing to build from either.
    // Each pass uses a fresh quantiser, so errors and announcements from earlier passes are not
    // counted.
    auto empty = qtest::rgbImage(0, 0, {});
    for (const Case& c : cases) {
        for (int format : { 2, 4 }) {
            SCOPED_TRACE(std::string(c.name) + (format == 4 ? "/continuous" : "/indexed"));
            ImageQuantisizer q(&collection);
            std::vector<Palette<unsigned int>> palettes;
            QObject::connect(&q, &ImageQuantisizer::paletteChanged,
                [&palettes](const Palette<unsigned int>& p) { palettes.push_back(p); });
            c.configure(q);
            q.setFormat(format, false);
            std::unique_ptr<VXImage> result(q.quantisize(empty.get(), Palette<unsigned int>()));
            ASSERT_TRUE(result);
            ASSERT_EQ(q.getErrors().size(), 1u);
            // The error text carries the palette's name only for the collection source; the other
            // three report an empty string.
            EXPECT_EQ(q.getErrors()[0], std::make_pair(static_cast<int>(ERROR_EMPTY_PALETTE), c.text));
            ASSERT_EQ(palettes.size(), 1u);
            EXPECT_EQ(palettes[0], createGrayscalePalette());
        }
    }
}

} // namespace
