/*
 * Tests the image operations: mirrors, quarter turns, mode conversions with and without a given
 * palette, 8-bit conversion, conversion to RGB and index remapping. A table holds one row per
 * operation and source mode, over four 5 x 3 sources that all show the same picture. Each row
 * gives the expected result mode (0 for no result), whether width and height swap, a per-pixel
 * check and a palette check. Further tests cover repeated transforms, agreement with Qt's own
 * turns, exact values at palette ends, bytes past a short palette, and remap tables in indexed and
 * continuous modes.
 */
#include "model/imageoperations.h"

#include "model/fixedpalettes.h"
#include "testsupport.h"

#include <QImage>
#include <QTransform>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace
{

using Pal = Palette<unsigned int>;
using Image = std::unique_ptr<VXImage>;

// 5 x 3 sources, one per mode, all showing the same picture: pixel (x, y)
// shows entry y * 5 + x of a 16-entry palette whose colours are far apart.
constexpr int W = 5;
constexpr int H = 3;

// Channels follow i * 53 + 17, i * 97 + 80 and i * 31 + 200 modulo 256 in the high byte, so entry
// 0 is (17, 80, 200). The name attribute lets checks tell whether a result keeps or drops
// attributes.
Pal sixteenColours()
{
    Pal palette;
    for (unsigned int i = 0; i < 16; ++i)
        palette.addColor(
            ((i * 53 + 17) % 256) << 8, ((i * 97 + 80) % 256) << 8, ((i * 31 + 200) % 256) << 8, 65535);
    palette.setAttribute(ATTRIBUTE_NAME, "sixteen");
    return palette;
}

// Row-major index, so the 15 pixels use entries 0 to 14 and entry 15 is never shown.
unsigned int indexAt(int x, int y)
{
    return static_cast<unsigned int>(y * W + x);
}

// Packs the high byte of each 16-bit channel as opaque 0xAARRGGBB; entry 0 gives 0xFF1150C8.
unsigned int colourOf(const Pal& palette, unsigned int index)
{
    const RGBAColor<unsigned int>& c = palette.colors[index];
    return 0xFF000000u | (c.r >> 8) << 16 | (c.g >> 8) << 8 | (c.b >> 8);
}

// Builds the 5 x 3 source in the given mode, handing a malloc or calloc buffer and the
// sixteen-colour palette to VXImage.
Image makeSource(VXImage::ImageMode mode)
{
    const Pal palette = sixteenColours();
    switch (mode) {
    case VXImage::MODE_RGB: {
        auto* px = static_cast<unsigned int*>(std::malloc(W * H * 4));
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                px[y * W + x] = colourOf(palette, indexAt(x, y));
        return Image(new VXImage(W, H, mode, px, palette));
    }
    case VXImage::MODE_INDEXED_8BIT: {
        // Rows of 8 bytes: 5 indices and 3 zero bytes.
        auto* bytes = static_cast<unsigned char*>(std::calloc(8 * H, 1));
        // calloc leaves bytes 5 to 7 of each row zero; only the first W bytes of a row carry
        // indices.
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                bytes[y * 8 + x] = static_cast<unsigned char>(indexAt(x, y));
        return Image(new VXImage(W, H, mode, bytes, palette));
    }
    case VXImage::MODE_INDEXED_32BIT: {
        auto* idx = static_cast<unsigned int*>(std::malloc(W * H * 4));
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                idx[y * W + x] = indexAt(x, y);
        return Image(new VXImage(W, H, mode, idx, palette));
    }
    case VXImage::MODE_CONTINUOUS: {
        // Index i is stored as i * 4096, the start of cell i when 65536 is split into 16; for
        // example, pixel (2, 1), index 7, stores 28672.
        auto* values = static_cast<float*>(std::malloc(W * H * 4));
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                values[y * W + x] = static_cast<float>(indexAt(x, y)) * 4096.0f; // 65536 / 16
        return Image(new VXImage(W, H, mode, values, palette));
    }
    }
    // Reached only for a mode the switch does not list.
    return nullptr;
}

// What a pixel holds: the colour, the byte, the index, or the float.
double stored(const VXImage& image, int x, int y)
{
    // RGB reads the ARGB pixel from the QImage and 8-bit reads the scanline byte. 32-bit and
    // continuous read the data buffer row-major with no padding.
    switch (image.mode) {
    case VXImage::MODE_RGB:
        return image.getQImage()->pixel(x, y);
    case VXImage::MODE_INDEXED_8BIT:
        return image.getQImage()->constScanLine(y)[x];
    case VXImage::MODE_INDEXED_32BIT:
        return static_cast<const unsigned int*>(image.data)[y * image.width + x];
    case VXImage::MODE_CONTINUOUS:
        return static_cast<const float*>(image.data)[y * image.width + x];
    }
    // Marks a mode outside the four handled above.
    return -1;
}

// The displayed ARGB colour, taken from the image's QImage whatever its mode.
unsigned int shownAt(const VXImage& image, int x, int y)
{
    return image.getQImage()->pixel(x, y);
}

// Sum of the three 8-bit channels, from 0 to 765, the index range of the extended grayscale
// palette.
int brightness(unsigned int argb)
{
    return qRed(argb) + qGreen(argb) + qBlue(argb);
}

using Operation = std::function<VXImage*(const VXImage*)>;
// Checks one result pixel against the source.
using PixelCheck = std::function<void(const VXImage& source, const VXImage& result, int x, int y)>;
// Checks the result's palette against the source's.
using PaletteCheck = std::function<void(const VXImage& source, const VXImage& result)>;

// A transform's check: result pixel (x, y) holds and shows the source pixel `from(x, y)`.
PixelCheck movedFrom(std::function<QPoint(int, int)> from)
{
    // Both the raw value and the displayed colour must follow the move, so a transform that moves
    // data but breaks the display would fail.
    return [from](const VXImage& source, const VXImage& result, int x, int y) {
        const QPoint p = from(x, y);
        EXPECT_EQ(stored(result, x, y), stored(source, p.x(), p.y()));
        EXPECT_EQ(shownAt(result, x, y), shownAt(source, p.x(), p.y()));
    };
}
// mirrorHorizontally flips top to bottom: result row y comes from source row H - 1 - y.
const PixelCheck reversedRows = movedFrom([](int x, int y) { return QPoint(x, H - 1 - y); });
// mirrorVertically flips left to right: result column x comes from source column W - 1 - x.
const PixelCheck reversedColumns = movedFrom([](int x, int y) { return QPoint(W - 1 - x, y); });
// (x, y) goes to (H - 1 - y, x), so result (x', y') comes from (y', H - 1 - x').
const PixelCheck turnedClockwise = movedFrom([](int x, int y) { return QPoint(y, H - 1 - x); });
// (x, y) goes to (y, W - 1 - x), so result (x', y') comes from (W - 1 - y', x').
const PixelCheck turnedCounterClockwise = movedFrom([](int x, int y) { return QPoint(W - 1 - y, x); });

// Only the displayed colour is compared, since the stored form differs between modes.
const PixelCheck showsSameColours = [](const VXImage& source, const VXImage& result, int x, int y) {
    EXPECT_EQ(shownAt(result, x, y), shownAt(source, x, y));
};
// For indexed sources the continuous value is index * 4096, for example 7 becomes 28672, and the
// colour shown stays the same.
const PixelCheck storesIndexTimes4096 = [](const VXImage& source, const VXImage& result, int x, int y) {
    EXPECT_EQ(stored(result, x, y), indexAt(x, y) * 4096.0);
    EXPECT_EQ(shownAt(result, x, y), shownAt(source, x, y));
};
const PixelCheck storesBrightnessValue = [](const VXImage& source, const VXImage& result, int x, int y) {
    // The scale 85.666664 maps brightness 765 to 65535, so white reaches the top of the range, as
    // SpecialValues also checks.
    EXPECT_EQ(stored(result, x, y), static_cast<float>(brightness(shownAt(source, x, y))) * 85.666664f);
};
const PixelCheck storesBrightnessSum = [](const VXImage& source, const VXImage& result, int x, int y) {
    // The index into the 766-entry extended grayscale palette is the plain channel sum.
    EXPECT_EQ(stored(result, x, y), brightness(shownAt(source, x, y)));
};
const PixelCheck storesBrightnessThird = [](const VXImage& source, const VXImage& result, int x, int y) {
    // The 8-bit index is the channel sum divided by 3, truncated; a sum of 100 gives 33.
    EXPECT_EQ(stored(result, x, y), brightness(shownAt(source, x, y)) / 3);
    // On the last pixel of a row, padding bytes 5 to 7 of the result must be zero.
    if (x == W - 1) {
        for (int pad = W; pad < 8; ++pad)
            EXPECT_EQ(result.getQImage()->constScanLine(y)[pad], 0) << "padding byte " << pad;
    }
};
// giflib's median cut works on 5 bits a channel, so colours come back within 8.
const PixelCheck showsNearlySameColours = [](const VXImage& source, const VXImage& result, int x, int y) {
    // The result must be opaque, with each channel within 7 of the source.
    const unsigned int a = shownAt(result, x, y);
    const unsigned int b = shownAt(source, x, y);
    EXPECT_EQ(qAlpha(a), 255);
    EXPECT_LT(std::abs(qRed(a) - qRed(b)), 8);
    EXPECT_LT(std::abs(qGreen(a) - qGreen(b)), 8);
    EXPECT_LT(std::abs(qBlue(a) - qBlue(b)), 8);
};
const PixelCheck storesLowByteOfColour = [](const VXImage& source, const VXImage& result, int x, int y) {
    // The index equals the blue byte of the shown colour, because & 0xFF keeps only the lowest
    // byte of the ARGB value.
    EXPECT_EQ(stored(result, x, y), shownAt(source, x, y) & 0xFF);
};

// The result carries the source's palette unchanged.
const PaletteCheck sourcePalette
    = [](const VXImage& source, const VXImage& result) { EXPECT_EQ(result.palette, source.palette); };
// The result carries exactly the palette passed to the conversion, captured by value.
PaletteCheck givenPalette(const Pal& palette)
{
    return [palette](const VXImage&, const VXImage& result) { EXPECT_EQ(result.palette, palette); };
}
const PaletteCheck medianCutPalette = [](const VXImage&, const VXImage& result) {
    // Fifteen pixels show 15 distinct colours, so there are 15 entries, and the sixteen-colour
    // name attribute does not survive.
    EXPECT_EQ(result.palette.colors.size(), 15u); // one per distinct colour shown
    EXPECT_FALSE(result.palette.hasAttribute(ATTRIBUTE_NAME));
};
// After reversal, old entry 0 must be the last of the 16.
const PaletteCheck reversedPalette = [](const VXImage& source, const VXImage& result) {
    ASSERT_EQ(result.palette.colors.size(), 16u);
    EXPECT_EQ(result.palette.colors[15], source.palette.colors[0]);
};

// Binds a palette to a two-argument conversion so it fits the one-argument Operation type.
Operation withPalette(VXImage* (*convert)(const VXImage*, const Pal&), Pal palette)
{
    return [convert, palette](const VXImage* image) { return convert(image, palette); };
}

// Reverses the 16 entries and their indices: the look must not change.
const Operation reversed = [](const VXImage* image) {
    // Entry i moves to 15 - i, and the palette is rearranged to match, so every pixel keeps its
    // colour.
    std::vector<int> newIndexOfOld(16);
    Pal palette = image->palette;
    for (int i = 0; i < 16; ++i) {
        newIndexOfOld[i] = 15 - i;
        palette.colors[15 - i] = image->palette.colors[i];
    }
    return remapIndices(image, newIndexOfOld, palette);
};

// One row per operation and source mode.
struct OperationRow {
    std::string name;
    VXImage::ImageMode sourceMode;
    Operation apply;
    int resultMode; // 0: no result
    // Quarter turns swap width and height.
    bool swapsSize;
    PixelCheck check;
    PaletteCheck paletteCheck;
};

std::vector<OperationRow> operationRows()
{
    const Pal gray = createGrayscalePalette();
    const Pal extended = createExtendedGrayscalePalette();
    // Fixes the count at 256 so toIndexed32 fits Operation; its rows expect the 256-entry hue
    // rotation palette.
    const auto toIndexed32With256 = [](const VXImage* image) { return toIndexed32(image, 256); };
    std::vector<OperationRow> rows;
    const std::pair<VXImage::ImageMode, const char*> modes[]
        = { { VXImage::MODE_RGB, "rgb" }, { VXImage::MODE_INDEXED_8BIT, "indexed8" },
              { VXImage::MODE_INDEXED_32BIT, "indexed32" }, { VXImage::MODE_CONTINUOUS, "continuous" } };
    for (const auto& [mode, label] : modes) {
        // toContinuous gives a result only for indexed sources; RGB and continuous sources give
        // none.
        const bool indexed = mode == VXImage::MODE_INDEXED_8BIT || mode == VXImage::MODE_INDEXED_32BIT;
        const std::string of = std::string(" of ") + label;
        rows.push_back({ "mirrorHorizontally" + of, mode, mirrorHorizontally, mode, false, reversedRows,
            sourcePalette });
        rows.push_back(
            { "mirrorVertically" + of, mode, mirrorVertically, mode, false, reversedColumns, sourcePalette });
        rows.push_back({ "rotateCW" + of, mode, rotateCW, mode, true, turnedClockwise, sourcePalette });
        rows.push_back(
            { "rotateCCW" + of, mode, rotateCCW, mode, true, turnedCounterClockwise, sourcePalette });
        rows.push_back({ "toContinuous" + of, mode, toContinuous, indexed ? VXImage::MODE_CONTINUOUS : 0,
            false, storesIndexTimes4096, sourcePalette });
        rows.push_back({ "toContinuousWithPalette" + of, mode, withPalette(toContinuousWithPalette, extended),
            VXImage::MODE_CONTINUOUS, false, storesBrightnessValue, givenPalette(extended) });
        rows.push_back({ "toIndexed32WithPalette" + of, mode, withPalette(toIndexed32WithPalette, extended),
            VXImage::MODE_INDEXED_32BIT, false, storesBrightnessSum, givenPalette(extended) });
        rows.push_back({ "toIndexed8WithPalette" + of, mode, withPalette(toIndexed8WithPalette, gray),
            VXImage::MODE_INDEXED_8BIT, false, storesBrightnessThird, givenPalette(gray) });
        // Every source mode, continuous included, goes through these colour-based conversions.
        rows.push_back({ "toIndexed32" + of, mode, toIndexed32With256, VXImage::MODE_INDEXED_32BIT, false,
            storesLowByteOfColour, givenPalette(createHueRotPalette(256)) });
        rows.push_back({ "toIndexed8" + of, mode, toIndexed8, VXImage::MODE_INDEXED_8BIT, false,
            showsNearlySameColours, medianCutPalette });
        rows.push_back(
            { "toRGB" + of, mode, toRGB, VXImage::MODE_RGB, false, showsSameColours, sourcePalette });
        // Remapping gives no result for an RGB source and keeps the mode of the others.
        rows.push_back({ "remapIndices" + of, mode, reversed, mode == VXImage::MODE_RGB ? 0 : mode, false,
            showsSameColours, reversedPalette });
    }
    return rows;
}

TEST(ImageOperationsTest, EveryOperationInEveryMode)
{
    // A fresh source for each row keeps one operation from affecting the next.
    for (const OperationRow& row : operationRows()) {
        SCOPED_TRACE(row.name);
        Image source = makeSource(row.sourceMode);
        Image result(row.apply(source.get()));
        // A row expecting no result only checks for a null pointer and skips every other check.
        if (row.resultMode == 0) {
            EXPECT_FALSE(result);
            continue;
        }
        ASSERT_TRUE(result);
        EXPECT_EQ(result->mode, row.resultMode);
        EXPECT_EQ(result->width, row.swapsSize ? H : W);
        EXPECT_EQ(result->height, row.swapsSize ? W : H);
        // Every result in this table comes back with interpolation off.
        EXPECT_FALSE(result->interpolate);
        row.paletteCheck(*source, *result);
        for (int y = 0; y < result->height; ++y)
            for (int x = 0; x < result->width; ++x) {
                SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
                row.check(*source, *result, x, y);
            }
    }
}

// Two mirrors or four quarter turns must give back the source's stored values exactly, in every
// mode.
TEST(ImageOperationsTest, RepeatedTransformsComeBack)
{
    const std::pair<const char*, Operation> transforms[] = { { "mirrorHorizontally", mirrorHorizontally },
        { "mirrorVertically", mirrorVertically }, { "rotateCW", rotateCW }, { "rotateCCW", rotateCCW } };
    for (VXImage::ImageMode mode : { VXImage::MODE_RGB, VXImage::MODE_INDEXED_8BIT,
             VXImage::MODE_INDEXED_32BIT, VXImage::MODE_CONTINUOUS }) {
        SCOPED_TRACE(mode);
        Image source = makeSource(mode);
        for (const auto& [name, apply] : transforms) {
            SCOPED_TRACE(name);
            // Works on a copy, and reset frees each intermediate image only after the next one has
            // been built from it.
            Image current(new VXImage(*source));
            // Rotations need four steps and mirrors two to come back.
            const int times = std::string(name).rfind("rotate", 0) == 0 ? 4 : 2;
            for (int i = 0; i < times; ++i)
                current.reset(apply(current.get()));
            // Checking the width first stops the pixel loop from reading outside a result whose
            // size was left swapped.
            ASSERT_EQ(current->width, W);
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    EXPECT_EQ(stored(*current, x, y), stored(*source, x, y));
        }
    }
}

// With a fine palette, and with interpolation both off and on, each turn's displayed picture must
// equal Qt's turn of the source's picture. Palette and interpolate must also carry over.
TEST(ImageOperationsTest, TurnsKeepPaletteAndInterpolationExactly)
{
    // Each turn with Qt's own turn of the shown picture.
    const struct {
        const char* name;
        Operation apply;
        std::function<QImage(const QImage&)> expected;
    } turns[] = {
        { "mirrorHorizontally", mirrorHorizontally, [](const QImage& p) { return p.mirrored(false, true); } },
        { "mirrorVertically", mirrorVertically, [](const QImage& p) { return p.mirrored(true, false); } },
        { "rotateCW", rotateCW, [](const QImage& p) { return p.transformed(QTransform().rotate(90)); } },
        { "rotateCCW", rotateCCW, [](const QImage& p) { return p.transformed(QTransform().rotate(270)); } },
    };
    for (VXImage::ImageMode mode :
        { VXImage::MODE_INDEXED_8BIT, VXImage::MODE_INDEXED_32BIT, VXImage::MODE_CONTINUOUS }) {
        for (bool interpolate : { false, true }) {
            Image source = makeSource(mode);
            source->setPalette(vxtest::finePalette());
            source->setInterpolate(interpolate);
            // Converting the shown picture to ARGB32 once makes comparisons independent of the
            // QImage format.
            const QImage shown = source->getQImage()->convertToFormat(QImage::Format_ARGB32);
            for (const auto& turn : turns) {
                SCOPED_TRACE(std::string(turn.name) + " of mode " + std::to_string(mode)
                    + (interpolate ? ", interpolated" : ""));
                Image result(turn.apply(source.get()));
                ASSERT_TRUE(result);
                EXPECT_EQ(result->palette, source->palette);
                EXPECT_EQ(result->interpolate, source->interpolate);
                // Both sides are converted to ARGB32 so equality compares pixels, not formats.
                EXPECT_EQ(result->getQImage()->convertToFormat(QImage::Format_ARGB32), turn.expected(shown));
            }
        }
    }
}

// Uses a 3 x 2 image with indices 0 to 5. rotateCW sends (x, y) to (1 - y, x), so (0, 0) lands at
// (1, 0). rotateCCW sends (x, y) to (y, 2 - x), so (2, 0) lands at (0, 0).
TEST(ImageOperationsTest, RotatingThreeByTwo)
{
    auto* px = static_cast<unsigned int*>(std::malloc(6 * 4));
    for (unsigned int i = 0; i < 6; ++i)
        px[i] = i;
    VXImage image(3, 2, VXImage::MODE_INDEXED_32BIT, px, sixteenColours());
    Image cw(rotateCW(&image));
    EXPECT_EQ(cw->width, 2);
    EXPECT_EQ(cw->height, 3);
    EXPECT_EQ(stored(*cw, 1, 0), 0); // top-left went to the top-right corner
    Image ccw(rotateCCW(&image));
    EXPECT_EQ(stored(*ccw, 0, 0), 2); // top-right went to the top-left corner
}

TEST(ImageOperationsTest, SpecialValues)
{
    // Index k of a 256-entry palette becomes k * 256.
    auto* bytes = static_cast<unsigned char*>(std::calloc(4, 1));
    // With width 3 and a row of 4 bytes, byte 0 stays 0 from calloc.
    bytes[1] = 7;
    bytes[2] = 255;
    VXImage gray(3, 1, VXImage::MODE_INDEXED_8BIT, bytes, createGrayscalePalette());
    // With a 256-entry palette the scale is 65536 / 256, so index k becomes k * 256, where 16
    // entries gave k * 4096.
    Image continuous(toContinuous(&gray));
    EXPECT_EQ(stored(*continuous, 1, 0), 7 * 256);
    EXPECT_EQ(stored(*continuous, 2, 0), 255 * 256);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(shownAt(*continuous, x, 0), shownAt(gray, x, 0));

    // White is index 765, the last entry of the extended grayscale palette.
    auto* white = static_cast<unsigned int*>(std::malloc(4));
    *white = 0xFFFFFFFF;
    // A white pixel 0xFFFFFFFF has channel sum 765 and is opaque.
    VXImage rgb(1, 1, VXImage::MODE_RGB, white, Pal());
    Image extended(toIndexed32WithPalette(&rgb, createExtendedGrayscalePalette()));
    EXPECT_EQ(stored(*extended, 0, 0), 765);
    Image value(toContinuousWithPalette(&rgb, createExtendedGrayscalePalette()));
    // Brightness 765 times the scale lands exactly on 65535.
    EXPECT_EQ(stored(*value, 0, 0), 65535.0);

    // A count of 0 gives no image.
    EXPECT_FALSE(Image(toIndexed32(&rgb, 0)));
}

// An 8-bit image whose bytes pass the end of its 4-entry palette.
Image shortPaletteImage(const Pal& palette)
{
    // A zeroed row of 8 bytes holds 5 indices. Against 4 entries, bytes 4, 200 and 255 lie past
    // the end.
    auto* bytes = static_cast<unsigned char*>(std::calloc(8, 1));
    const unsigned char values[] = { 0, 3, 4, 200, 255 };
    std::memcpy(bytes, values, 5);
    return Image(new VXImage(5, 1, VXImage::MODE_INDEXED_8BIT, bytes, palette));
}

TEST(ImageOperationsTest, BytesPastThePaletteReadTheLastEntry)
{
    Pal palette;
    for (unsigned int rgb : { 0x000000u, 0x102030u, 0x405060u, 0x708090u })
        palette.addColor(RGBAColor<unsigned int>(static_cast<int>(rgb), 65535));
    Image image = shortPaletteImage(palette);
    Image rgb(toRGB(image.get()));
    // Byte 3 and every byte past the end show entry 3, 0x708090.
    const unsigned int expected[] = { 0xFF000000, 0xFF708090, 0xFF708090, 0xFF708090, 0xFF708090 };
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(stored(*rgb, x, 0), expected[x]) << x;
    Image sums(toIndexed32WithPalette(image.get(), createExtendedGrayscalePalette()));
    // Entry 3 gives the channel sum 0x70 + 0x80 + 0x90 = 112 + 128 + 144 = 384.
    for (int x = 1; x < 5; ++x)
        EXPECT_EQ(stored(*sums, x, 0), 0x70 + 0x80 + 0x90) << x;

    // With an empty palette every pixel shows opaque black.
    Image black(toRGB(shortPaletteImage(Pal()).get()));
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(stored(*black, x, 0), 0xFF000000u) << x;
}

TEST(ImageOperationsTest, RemapTable)
{
    struct Row {
        const char* name;
        VXImage::ImageMode mode;
        std::vector<int> newIndexOfOld;
        int resultMode;
        std::vector<double> expected; // stored values of the 5 pixels 0, 3, 4, 200, 255
    };
    // Indices past the end of the table, or mapped to a negative target, keep their value. An
    // 8-bit result widens to 32-bit (mode 3 here instead of 2) only if an index in use maps past
    // 255. In the third row, index 1 maps to 300 but no pixel holds 1.
    const Row rows[] = {
        { "8-bit, indices past the table stay", VXImage::MODE_INDEXED_8BIT, { 9, 8, 7, 6 }, 2,
            { 9, 6, 4, 200, 255 } },
        { "8-bit, negative targets leave the index", VXImage::MODE_INDEXED_8BIT, { -1, 1, 2, 3, 5 }, 2,
            { 0, 3, 5, 200, 255 } },
        { "8-bit, unused index mapped past 255 stays 8-bit", VXImage::MODE_INDEXED_8BIT, { 1, 300, 2, 0 }, 2,
            { 1, 0, 4, 200, 255 } },
        { "8-bit, used index mapped past 255 widens to 32-bit", VXImage::MODE_INDEXED_8BIT, { 1, 2, 3, 300 },
            3, { 1, 300, 4, 200, 255 } },
        { "32-bit, indices past the table stay", VXImage::MODE_INDEXED_32BIT, { 9, 8, 7, 6 }, 3,
            { 9, 6, 4, 200, 255 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Image source = shortPaletteImage(Pal());
        // The 32-bit row copies the same five bytes into a 32-bit index buffer.
        if (row.mode == VXImage::MODE_INDEXED_32BIT) {
            auto* idx = static_cast<unsigned int*>(std::malloc(5 * 4));
            for (int x = 0; x < 5; ++x)
                idx[x] = source->getQImage()->constScanLine(0)[x];
            source.reset(new VXImage(5, 1, VXImage::MODE_INDEXED_32BIT, idx, Pal()));
        }
        const Pal newPalette = createGrayscalePalette();
        Image result(remapIndices(source.get(), row.newIndexOfOld, newPalette));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->mode, row.resultMode);
        EXPECT_EQ(result->palette, newPalette);
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(stored(*result, x, 0), row.expected[x]) << x;
    }
    // Remapping an RGB image gives no result.
    EXPECT_FALSE(Image(remapIndices(makeSource(VXImage::MODE_RGB).get(), { 0 }, Pal())));
}

// A continuous value is split into an old cell (4 entries) and a position within it. The remap
// must place it in the mapped cell of the 8-entry palette at the same position. For example, 24576
// is position 1.5, cell 1 at 0.5, so it lands at 0.5 in new cell 0, near 4096.
TEST(ImageOperationsTest, RemapOfContinuousKeepsCellAndPositionInIt)
{
    // Four entries; new order 2, 0, 3, 1 in a palette of eight.
    const std::vector<int> newIndexOfOld = { 2, 0, 3, 1 };
    Pal oldPalette, newPalette;
    for (int i = 0; i < 4; ++i)
        oldPalette.addColor(i * 4000, 0, 0, 65535);
    for (int i = 0; i < 8; ++i)
        newPalette.addColor(0, i * 4000, 0, 65535);
    const std::vector<float> values = { 0.0f, 16384.0f, 16384.0f * 1.5f, 65535.0f, 40000.0f, -7.0f };
    auto* buffer = static_cast<float*>(std::malloc(values.size() * 4));
    std::memcpy(buffer, values.data(), values.size() * 4);
    VXImage image(static_cast<int>(values.size()), 1, VXImage::MODE_CONTINUOUS, buffer, oldPalette);
    image.setInterpolate(true);
    Image result(remapIndices(&image, newIndexOfOld, newPalette));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->mode, VXImage::MODE_CONTINUOUS);
    EXPECT_TRUE(result->interpolate);
    for (size_t k = 0; k < values.size(); ++k) {
        SCOPED_TRACE(k);
        // Clamping to 0 to 3 counts -7 as the start of cell 0 and 65535 as the start of cell 3,
        // not past it.
        float oldPosition = std::clamp(values[k] * 4.0f / 65535.0f, 0.0f, 3.0f);
        const int cell = static_cast<int>(oldPosition);
        const float newPosition = stored(*result, static_cast<int>(k), 0) * 8.0f / 65535.0f;
        // The whole part of the new position must be the target cell.
        EXPECT_EQ(static_cast<int>(std::floor(newPosition)), newIndexOfOld[cell]);
        // The fraction within the cell must match within 1e-3.
        EXPECT_NEAR(newPosition - std::floor(newPosition), oldPosition - cell, 1e-3);
    }
}

// With 11 entries, 1 * 65535 / 11 paints entry 0 after float rounding; the
// remap must still land every value in the cell it maps to.
TEST(ImageOperationsTest, RemapOfContinuousLandsInsideCellsDespiteRounding)
{
    Pal oldPalette, newPalette;
    for (int i = 0; i < 4; ++i)
        oldPalette.addColor(i * 4000, 0, 0, 65535);
    for (int i = 0; i < 11; ++i)
        newPalette.addColor(0, i * 4000, 0, 65535);
    const std::vector<int> newIndexOfOld = { 1, 2, 4, 8 };
    auto* values = static_cast<float*>(std::malloc(4 * 4));
    for (int k = 0; k < 4; ++k)
        values[k] = k * 16384.0f; // the start of each old cell
    VXImage image(4, 1, VXImage::MODE_CONTINUOUS, values, oldPalette);
    Image result(remapIndices(&image, newIndexOfOld, newPalette));
    ASSERT_TRUE(result);
    // The value at the start of old cell k must show new entry newIndexOfOld[k] itself; for
    // example, old cell 3 shows new entry 8.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(shownAt(*result, k, 0), colourOf(newPalette, static_cast<unsigned int>(newIndexOfOld[k])))
            << k;
}

} // namespace
