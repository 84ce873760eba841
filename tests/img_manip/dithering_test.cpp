#include "img_manip/colorindexlookup.h"
#include "img_manip/dithering_errordiffusion.h"
#include "img_manip/dithering_nearest.h"
#include "img_manip/dithering_ordered.h"
#include "quantizetestsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{

using qtest::gray;

// A lookup holding the palette's colours at their positions.
std::unique_ptr<ColorIndexLookup> lookupOf(const Palette<unsigned int>& palette)
{
    auto lookup = std::make_unique<ColorIndexLookup>();
    const std::vector<unsigned int> colors = palette.toRGBList();
    for (size_t i = 0; i < colors.size(); ++i)
        lookup->insert(colors[i], static_cast<int>(i));
    return lookup;
}

// Grays first..last, one entry each.
Palette<unsigned int> grays(unsigned int first, unsigned int last)
{
    std::vector<unsigned int> colors;
    for (unsigned int level = first; level <= last; ++level)
        colors.push_back(gray(level));
    return qtest::paletteOf(colors);
}

using DithererFactory = std::function<std::unique_ptr<Dithering>(ColorIndexLookup*, int paletteSize)>;

struct DithererKind {
    const char* name;
    DithererFactory make;
};

const DithererKind DITHERERS[] = {
    { "Nearest", [](ColorIndexLookup* l, int) { return std::make_unique<Dithering_Nearest>(l); } },
    { "FloydSteinberg",
        [](ColorIndexLookup* l, int) { return std::make_unique<Dithering_ErrorDiffusion>(l, 3); } },
    { "Bayer4", [](ColorIndexLookup* l, int n) { return std::make_unique<Dithering_Ordered>(l, 11, n); } },
};

// Colours that all stand in the palette, at most 256 or more than 256
// entries, indexed or continuous: the destination mode and the indices.
TEST(Dithering, ResultModeFollowsFormatAndPaletteSize)
{
    struct Case {
        const char* name;
        unsigned int paletteSize;
        int format;
        VXImage::ImageMode mode;
    };
    const Case cases[] = {
        { "Colours256Indexed", 256, 2, VXImage::MODE_INDEXED_8BIT },
        { "Colours257Indexed", 257, 2, VXImage::MODE_INDEXED_32BIT },
        { "Colours257OtherFormat", 257, 3, VXImage::MODE_INDEXED_32BIT },
        { "Colours4Continuous", 4, 4, VXImage::MODE_CONTINUOUS },
    };
    for (const DithererKind& kind : DITHERERS) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + "/" + c.name);
            std::vector<unsigned int> colors;
            for (unsigned int i = 0; i < c.paletteSize; ++i)
                colors.push_back((i >> 8) << 16 | (i & 0xFFu) << 8);
            Palette<unsigned int> palette = qtest::paletteOf(colors);
            auto lookup = lookupOf(palette);
            auto ditherer = kind.make(lookup.get(), static_cast<int>(c.paletteSize));

            const std::vector<unsigned int> pixels
                = { colors[0], colors[1], colors[3], colors[c.paletteSize - 1], colors[2], colors[0] };
            auto image = qtest::rgbImage(3, 2, pixels);
            std::unique_ptr<VXImage> result(ditherer->dither(image.get(), &palette, c.format));
            ASSERT_TRUE(result);
            EXPECT_EQ(result->mode, c.mode);
            EXPECT_EQ(result->width, 3);
            EXPECT_EQ(result->height, 2);
            // the ordered ditherer's thresholds move pixels off their colours
            const bool exact = kind.name != std::string("Bayer4");
            const std::vector<unsigned int> expected = { 0, 1, 3, c.paletteSize - 1, 2, 0 };
            if (exact && c.mode == VXImage::MODE_CONTINUOUS) {
                // index * 65536 / n: 4 colours give 0, 16384, 32768, 49152
                for (int i = 0; i < 6; ++i)
                    EXPECT_EQ(qtest::valueAt(*result, i % 3, i / 3), expected[i] * 65536.0f / c.paletteSize);
            } else if (exact) {
                EXPECT_EQ(qtest::indices(*result), expected);
            }
            EXPECT_EQ(result->palette.colors.size(), c.paletteSize);
            EXPECT_FALSE(result->interpolate);
        }
    }
}

TEST(Dithering, EightBitResultHasTheColourTablePalette)
{
    Palette<unsigned int> palette;
    palette.addColor(0x12FF, 0x3400, 0x56AB, 0);
    palette.addColor(0xFFFF, 0xFFFF, 0xFFFF, 65535);
    auto lookup = lookupOf(palette);
    Dithering_Nearest nearest(lookup.get());
    auto image = qtest::rgbImage(1, 1, { 0x123456 });
    std::unique_ptr<VXImage> result(nearest.dither(image.get(), &palette, 2));
    ASSERT_EQ(result->palette.colors.size(), 2u);
    EXPECT_EQ(result->palette.colors[0], RGBAColor<unsigned int>(0x1200, 0x3400, 0x5600, 65535));
    EXPECT_EQ(result->palette.colors[1], RGBAColor<unsigned int>(0xFF00, 0xFF00, 0xFF00, 65535));
}

// A colour the palette holds twice maps to its later index, and the 8-bit
// result keeps that index rather than the first matching table entry.
TEST(Dithering, RepeatedPaletteColoursKeepTheChosenIndex)
{
    Palette<unsigned int> palette = qtest::paletteOf({ 0xFF0000, 0x00FF00, 0xFF0000 });
    auto lookup = lookupOf(palette);
    Dithering_Nearest nearest(lookup.get());
    auto image = qtest::rgbImage(2, 1, { 0xFF0000, 0x00FF00 });
    std::unique_ptr<VXImage> result(nearest.dither(image.get(), &palette, 2));
    ASSERT_EQ(result->mode, VXImage::MODE_INDEXED_8BIT);
    EXPECT_EQ(qtest::indices(*result), (std::vector<unsigned int> { 2, 1 }));
}

struct BayerCase {
    const char* name;
    int method;
    int side;
    std::vector<int> matrix; // row by row
};

class BayerTest : public ::testing::TestWithParam<BayerCase>
{
};

// On black with all 256 grays in the palette, every pixel's index is its
// truncated threshold, which reveals the matrix: M / n * 255 / s with s = 2
// for palettes of four colours or fewer, and s = 16 for 256 colours.
TEST_P(BayerTest, ThresholdsFollowTheMatrix)
{
    const BayerCase& c = GetParam();
    Palette<unsigned int> palette = grays(0, 255);
    auto lookup = lookupOf(palette);
    const int width = 2 * c.side + 1;
    auto black = qtest::rgbImage(width, width, std::vector<unsigned int>(width * width, 0));
    const int n = c.side * c.side;
    for (int paletteSize : { 4, 256 }) {
        SCOPED_TRACE(paletteSize);
        const double s = paletteSize == 4 ? 2.0 : 16.0;
        Dithering_Ordered ordered(lookup.get(), c.method, paletteSize);
        std::unique_ptr<VXImage> result(ordered.dither(black.get(), &palette, 2));
        for (int y = 0; y < width; ++y) {
            for (int x = 0; x < width; ++x) {
                const int m = c.matrix[(y % c.side) * c.side + x % c.side];
                const float threshold = static_cast<float>(static_cast<double>(m) / n * 255.0 / s);
                ASSERT_EQ(qtest::indexAt(*result, x, y), static_cast<unsigned int>(threshold))
                    << "x " << x << " y " << y;
                EXPECT_LT(threshold, 255.0 / s);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Matrices, BayerTest,
    ::testing::Values(BayerCase { "Bayer2", 9, 2, { 0, 2, 3, 1 } },
        BayerCase { "Bayer3", 10, 3, { 0, 7, 3, 6, 5, 2, 4, 1, 8 } },
        BayerCase { "Bayer4", 11, 4, { 0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5 } },
        BayerCase { "Bayer8", 12, 8,
            { 0, 48, 12, 60, 3, 51, 15, 63, 32, 16, 44, 28, 35, 19, 47, 31, 8, 56, 4, 52, 11, 59, 7, 55, 40,
                24, 36, 20, 43, 27, 39, 23, 2, 50, 14, 62, 1, 49, 13, 61, 34, 18, 46, 30, 33, 17, 45, 29, 10,
                58, 6, 54, 9, 57, 5, 53, 42, 26, 38, 22, 41, 25, 37, 21 } }),
    [](const ::testing::TestParamInfo<BayerCase>& info) { return std::string(info.param.name); });

TEST(Dithering_Ordered, OnlyAddsSoAnExactColourCanMoveUp)
{
    Palette<unsigned int> palette = qtest::paletteOf({ gray(0), gray(100), gray(160) });
    auto lookup = lookupOf(palette);
    Dithering_Ordered ordered(lookup.get(), 9, 3); // thresholds 0, 63.75, 95.6, 31.9
    auto image = qtest::rgbImage(2, 2, { gray(100), gray(100), gray(100), gray(100) });
    std::unique_ptr<VXImage> result(ordered.dither(image.get(), &palette, 2));
    // (0,0) adds nothing and stays on 100; (0,1) adds 95: 195 is nearer 160
    EXPECT_EQ(qtest::indexAt(*result, 0, 0), 1u);
    EXPECT_EQ(qtest::indexAt(*result, 0, 1), 2u);
}

TEST(Dithering_Ordered, UnknownMethodAddsNothing)
{
    Palette<unsigned int> palette = grays(0, 255);
    auto lookup = lookupOf(palette);
    Dithering_Ordered ordered(lookup.get(), 3, 4);
    auto image = qtest::rgbImage(2, 1, { gray(7), gray(200) });
    std::unique_ptr<VXImage> result(ordered.dither(image.get(), &palette, 2));
    EXPECT_EQ(qtest::indices(*result), (std::vector<unsigned int> { 7, 200 }));
}

struct KernelCase {
    const char* name;
    int method;
    int width, height, origin;
    std::vector<int> weights; // row by row
    int normaliser;
    bool shift; // else divisor
};

class KernelTest : public ::testing::TestWithParam<KernelCase>
{
};

// Shares round to nearest, halves away from zero, so positive and negative
// errors spread alike and nothing drifts darker.
int expectedShare(const KernelCase& k, int weight, int error)
{
    const double normaliser = k.shift ? (1 << k.normaliser) : k.normaliser;
    return static_cast<int>(std::round(weight * error / normaliser));
}

// One pixel with an error of +155 or -155 among pixels without error: its
// neighbours' indices show exactly what the kernel gave them. The palettes
// hold every gray the neighbours can reach, so they add no error of their own.
TEST_P(KernelTest, SpreadsOnePixelsError)
{
    const KernelCase& k = GetParam();
    const int width = 7, height = 4, sx = 2;
    for (int sign : { +1, -1 }) {
        SCOPED_TRACE(sign > 0 ? "positive" : "negative");
        // +: white on black with grays 0..100 (white maps to 100);
        // -: black on white with grays 155..255 (black maps to 155)
        const unsigned int base = sign > 0 ? 0 : 255;
        const unsigned int first = sign > 0 ? 0 : 155;
        Palette<unsigned int> palette = sign > 0 ? grays(0, 100) : grays(155, 255);
        std::vector<unsigned int> pixels(width * height, gray(base));
        pixels[sx] = gray(255 - base);
        auto image = qtest::rgbImage(width, height, pixels);
        auto lookup = lookupOf(palette);
        Dithering_ErrorDiffusion diffusion(lookup.get(), k.method);
        std::unique_ptr<VXImage> result(diffusion.dither(image.get(), &palette, 2));

        std::vector<int> expected(width * height, static_cast<int>(base));
        expected[sx] = sign > 0 ? 100 : 155;
        for (int ky = 0; ky < k.height; ++ky)
            for (int kx = 0; kx < k.width; ++kx)
                if (k.weights[ky * k.width + kx])
                    expected[ky * width + sx + kx - k.origin]
                        += expectedShare(k, k.weights[ky * k.width + kx], sign * 155);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(static_cast<int>(qtest::indexAt(*result, x, y)),
                    expected[y * width + x] - static_cast<int>(first))
                    << "x " << x << " y " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, KernelTest,
    ::testing::Values(KernelCase { "Atkinson", 1, 4, 3, 1, { 0, 0, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0 }, 3, true },
        KernelCase { "Burkes", 2, 5, 2, 2, { 0, 0, 0, 8, 4, 2, 4, 8, 4, 2 }, 5, true },
        KernelCase { "FloydSteinberg", 3, 3, 2, 1, { 0, 0, 7, 3, 5, 1 }, 4, true },
        KernelCase {
            "JarvisJudiceNinke", 4, 5, 3, 2, { 0, 0, 0, 7, 5, 3, 5, 7, 5, 3, 1, 3, 5, 3, 1 }, 48, false },
        KernelCase { "SierraTwoRow", 5, 5, 2, 2, { 0, 0, 0, 4, 3, 1, 2, 3, 2, 1 }, 4, true },
        KernelCase { "Sierra", 6, 5, 3, 2, { 0, 0, 0, 5, 3, 2, 4, 5, 4, 2, 0, 2, 3, 2, 0 }, 5, true },
        KernelCase { "SierraLite", 7, 3, 2, 1, { 0, 0, 2, 1, 1, 0 }, 2, true },
        KernelCase { "Stucki", 8, 5, 3, 2, { 0, 0, 0, 8, 4, 2, 4, 8, 4, 2, 1, 2, 4, 2, 1 }, 42, false },
        // no kernel: plain nearest mapping
        KernelCase { "UnknownMethod", 99, 1, 1, 0, { 0 }, 0, true }),
    [](const ::testing::TestParamInfo<KernelCase>& info) { return std::string(info.param.name); });

// At the right edge the kernel's right part falls off; nothing wraps to the next row.
TEST(Dithering_ErrorDiffusion, EdgesLoseTheKernelPartsOutside)
{
    Palette<unsigned int> palette = grays(0, 100);
    auto lookup = lookupOf(palette);
    Dithering_ErrorDiffusion floyd(lookup.get(), 3);
    auto image = qtest::rgbImage(3, 2, { 0, 0, gray(255), 0, 0, 0 });
    std::unique_ptr<VXImage> result(floyd.dither(image.get(), &palette, 2));
    // error 155: below-left 3*155/16 = 29.06, below 5*155/16 = 48.4; the first pixel of row 1 gets nothing
    EXPECT_EQ(qtest::indices(*result), (std::vector<unsigned int> { 0, 0, 100, 0, 29, 48 }));
}

// A white block over a black one, with a palette whose lightest colour is
// gray 200: every white pixel leaves an error of 55. Measured from the
// clamped colour, that error stays bounded, and the black block below is
// black again after at most a row; measured from the unclamped sum it would
// pile up row after row and paint rows of the black block gray.
TEST(Dithering_ErrorDiffusion, ErrorOfUnreachableColoursStaysBounded)
{
    const int width = 16, height = 64;
    Palette<unsigned int> palette = qtest::paletteOf({ gray(0), gray(200) });
    auto lookup = lookupOf(palette);
    std::vector<unsigned int> pixels(width * height, gray(0));
    std::fill(pixels.begin(), pixels.begin() + width * height / 2, gray(255));
    auto image = qtest::rgbImage(width, height, pixels);
    for (int method = 1; method <= 8; ++method) {
        SCOPED_TRACE(method);
        Dithering_ErrorDiffusion diffusion(lookup.get(), method);
        std::unique_ptr<VXImage> result(diffusion.dither(image.get(), &palette, 2));
        const std::vector<unsigned int> indices = qtest::indices(*result);
        EXPECT_TRUE(std::all_of(
            indices.begin(), indices.begin() + width * height / 2, [](unsigned int i) { return i == 1; }));
        const long grayBelow = std::count(indices.begin() + width * (height / 2 + 1), indices.end(), 1u);
        EXPECT_EQ(grayBelow, 0);
    }
}

// A smooth ramp keeps its mean level under every kernel but Atkinson, which
// drops a quarter of each error by design.
TEST(Dithering_ErrorDiffusion, KeepsTheMeanLevel)
{
    const int width = 256, height = 64;
    std::vector<unsigned int> levels;
    for (unsigned int v = 0; v < 256; v += 17)
        levels.push_back(gray(v));
    Palette<unsigned int> coarse = qtest::paletteOf(levels);
    auto lookup = lookupOf(coarse);
    std::vector<unsigned int> pixels(width * height);
    double mean = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned int v = static_cast<unsigned int>(x * 255 / (width - 1));
            pixels[y * width + x] = gray(v);
            mean += v;
        }
    mean /= width * height;
    auto image = qtest::rgbImage(width, height, pixels);
    for (int method = 2; method <= 8; ++method) {
        SCOPED_TRACE(method);
        Dithering_ErrorDiffusion diffusion(lookup.get(), method);
        std::unique_ptr<VXImage> result(diffusion.dither(image.get(), &coarse, 2));
        double resultMean = 0;
        for (unsigned int index : qtest::indices(*result))
            resultMean += index * 17.0;
        EXPECT_NEAR(resultMean / (width * height), mean, 0.25);
    }
}

// A mid-gray area on black and white: the share of white pixels approaches the gray level.
TEST(Dithering_ErrorDiffusion, MidGrayGivesAboutHalfWhite)
{
    Palette<unsigned int> palette = qtest::paletteOf({ gray(0), gray(255) });
    auto lookup = lookupOf(palette);
    auto image = qtest::rgbImage(64, 64, std::vector<unsigned int>(64 * 64, gray(128)));
    for (int method = 1; method <= 8; ++method) {
        SCOPED_TRACE(method);
        Dithering_ErrorDiffusion diffusion(lookup.get(), method);
        std::unique_ptr<VXImage> result(diffusion.dither(image.get(), &palette, 2));
        double white = 0;
        for (unsigned int index : qtest::indices(*result))
            white += index;
        // Atkinson drops a quarter of every error, so it strays further
        EXPECT_NEAR(white / (64 * 64), 128.0 / 255.0, method == 1 ? 0.1 : 0.02);
    }
}

TEST(Dithering, EmptyImageGivesEmptyResult)
{
    Palette<unsigned int> palette = grays(0, 3);
    auto lookup = lookupOf(palette);
    auto image = qtest::rgbImage(0, 0, {});
    for (const DithererKind& kind : DITHERERS) {
        SCOPED_TRACE(kind.name);
        auto ditherer = kind.make(lookup.get(), 4);
        for (int format : { 2, 4 }) {
            std::unique_ptr<VXImage> result(ditherer->dither(image.get(), &palette, format));
            ASSERT_TRUE(result);
            EXPECT_EQ(result->width, 0);
            EXPECT_EQ(result->height, 0);
        }
    }
}

} // namespace
