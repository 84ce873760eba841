#include "model/imageoperations.h"

#include "model/fixedpalettes.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Pal = Palette<unsigned int>;
using Image = std::unique_ptr<VXImage>;

// 5 x 3 sources, one per mode, all showing the same picture: pixel (x, y)
// shows entry y * 5 + x of a 16-entry palette whose colours are far apart.
constexpr int W = 5;
constexpr int H = 3;

Pal sixteenColours()
{
    Pal palette;
    for (unsigned int i = 0; i < 16; ++i)
        palette.addColor(((i * 53 + 17) % 256) << 8, ((i * 97 + 80) % 256) << 8, ((i * 31 + 200) % 256) << 8, 65535);
    palette.setAttribute(ATTRIBUTE_NAME, "sixteen");
    return palette;
}

unsigned int indexAt(int x, int y)
{
    return static_cast<unsigned int>(y * W + x);
}

unsigned int colourOf(const Pal& palette, unsigned int index)
{
    const RGBAColor<unsigned int>& c = palette.colors[index];
    return 0xFF000000u | (c.r >> 8) << 16 | (c.g >> 8) << 8 | (c.b >> 8);
}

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
        auto* values = static_cast<float*>(std::malloc(W * H * 4));
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                values[y * W + x] = static_cast<float>(indexAt(x, y)) * 4096.0f; // 65536 / 16
        return Image(new VXImage(W, H, mode, values, palette));
    }
    }
    return nullptr;
}

// What a pixel holds: the colour, the byte, the index, or the float.
double stored(const VXImage& image, int x, int y)
{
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
    return -1;
}

unsigned int shownAt(const VXImage& image, int x, int y)
{
    return image.getQImage()->pixel(x, y);
}

int brightness(unsigned int argb)
{
    return qRed(argb) + qGreen(argb) + qBlue(argb);
}

using Operation = std::function<VXImage*(const VXImage*)>;
// The source pixel a result pixel comes from.
using SourceOf = std::function<QPoint(int x, int y)>;
// Checks one result pixel against the source.
using PixelCheck = std::function<void(const VXImage& source, const VXImage& result, int x, int y)>;

struct OperationRow {
    const char* name;
    Operation apply;
    bool swapsSize;
    SourceOf sourceOf;
};

const SourceOf samePixel = [](int x, int y) { return QPoint(x, y); };

const OperationRow transforms[] = {
    {"mirrorHorizontally", mirrorHorizontally, false, [](int x, int y) { return QPoint(x, H - 1 - y); }},
    {"mirrorVertically", mirrorVertically, false, [](int x, int y) { return QPoint(W - 1 - x, y); }},
    // (x, y) goes to (H - 1 - y, x), so result (x', y') comes from (y', H - 1 - x').
    {"rotateCW", rotateCW, true, [](int x, int y) { return QPoint(y, H - 1 - x); }},
    // (x, y) goes to (y, W - 1 - x), so result (x', y') comes from (W - 1 - y', x').
    {"rotateCCW", rotateCCW, true, [](int x, int y) { return QPoint(W - 1 - y, x); }},
};

TEST(ImageOperationsTest, TransformsInEveryMode)
{
    const VXImage::ImageMode modes[] = {VXImage::MODE_RGB, VXImage::MODE_INDEXED_8BIT, VXImage::MODE_INDEXED_32BIT,
                                        VXImage::MODE_CONTINUOUS};
    for (VXImage::ImageMode mode : modes) {
        for (const OperationRow& op : transforms) {
            SCOPED_TRACE(std::string(op.name) + " of mode " + std::to_string(mode));
            Image source = makeSource(mode);
            Image result(op.apply(source.get()));
            ASSERT_TRUE(result);
            EXPECT_EQ(result->mode, mode);
            EXPECT_EQ(result->width, op.swapsSize ? H : W);
            EXPECT_EQ(result->height, op.swapsSize ? W : H);
            for (int y = 0; y < result->height; ++y)
                for (int x = 0; x < result->width; ++x) {
                    const QPoint from = op.sourceOf(x, y);
                    EXPECT_EQ(stored(*result, x, y), stored(*source, from.x(), from.y())) << x << "," << y;
                    EXPECT_EQ(shownAt(*result, x, y), shownAt(*source, from.x(), from.y())) << x << "," << y;
                }
            if (mode == VXImage::MODE_INDEXED_8BIT) {
                // Rebuilt from the colour table: 8-bit precision, no name.
                EXPECT_FALSE(result->palette.hasAttribute(ATTRIBUTE_NAME));
                EXPECT_EQ(result->palette.colors.size(), 16u);
            } else {
                EXPECT_EQ(result->palette, source->palette);
            }
            EXPECT_FALSE(result->interpolate);
        }
    }
}

TEST(ImageOperationsTest, RepeatedTransformsComeBack)
{
    for (VXImage::ImageMode mode : {VXImage::MODE_RGB, VXImage::MODE_INDEXED_8BIT, VXImage::MODE_INDEXED_32BIT,
                                    VXImage::MODE_CONTINUOUS}) {
        SCOPED_TRACE(mode);
        Image source = makeSource(mode);
        for (const OperationRow& op : transforms) {
            SCOPED_TRACE(op.name);
            Image current(new VXImage(*source));
            const int times = op.swapsSize ? 4 : 2;
            for (int i = 0; i < times; ++i)
                current.reset(op.apply(current.get()));
            ASSERT_EQ(current->width, W);
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    EXPECT_EQ(stored(*current, x, y), stored(*source, x, y));
        }
    }
}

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

// Conversions: the result mode (0 for no result) and a per-pixel check.
struct ConversionRow {
    const char* name;
    VXImage::ImageMode sourceMode;
    Operation apply;
    int resultMode;
    PixelCheck check;
};

PixelCheck showsSameColours = [](const VXImage& source, const VXImage& result, int x, int y) {
    EXPECT_EQ(shownAt(result, x, y), shownAt(source, x, y));
};
PixelCheck storesIndexTimes4096 = [](const VXImage&, const VXImage& result, int x, int y) {
    EXPECT_EQ(stored(result, x, y), indexAt(x, y) * 4096.0);
};
PixelCheck storesBrightnessValue = [](const VXImage& source, const VXImage& result, int x, int y) {
    EXPECT_EQ(stored(result, x, y), static_cast<float>(brightness(shownAt(source, x, y))) * 85.666664f);
};
PixelCheck storesBrightnessSum = [](const VXImage& source, const VXImage& result, int x, int y) {
    EXPECT_EQ(stored(result, x, y), brightness(shownAt(source, x, y)));
};
PixelCheck storesBrightnessThird = [](const VXImage& source, const VXImage& result, int x, int y) {
    EXPECT_EQ(stored(result, x, y), brightness(shownAt(source, x, y)) / 3);
    if (x == W - 1) {
        for (int pad = W; pad < 8; ++pad)
            EXPECT_EQ(result.getQImage()->constScanLine(y)[pad], 0) << "padding byte " << pad;
    }
};
// giflib's median cut works on 5 bits a channel, so colours come back within 8.
PixelCheck showsNearlySameColours = [](const VXImage& source, const VXImage& result, int x, int y) {
    const unsigned int a = shownAt(result, x, y);
    const unsigned int b = shownAt(source, x, y);
    EXPECT_EQ(qAlpha(a), 255);
    EXPECT_LT(std::abs(qRed(a) - qRed(b)), 8);
    EXPECT_LT(std::abs(qGreen(a) - qGreen(b)), 8);
    EXPECT_LT(std::abs(qBlue(a) - qBlue(b)), 8);
};
PixelCheck storesLowByteOfColour = [](const VXImage& source, const VXImage& result, int x, int y) {
    EXPECT_EQ(stored(result, x, y), shownAt(source, x, y) & 0xFF);
};

Operation withPalette(VXImage* (*convert)(const VXImage*, const Pal&), Pal palette)
{
    return [convert, palette](const VXImage* image) { return convert(image, palette); };
}

// Reverses the 16 entries and their indices: the look must not change.
Operation reversed = [](const VXImage* image) {
    std::vector<int> newIndexOfOld(16);
    Pal palette = image->palette;
    for (int i = 0; i < 16; ++i) {
        newIndexOfOld[i] = 15 - i;
        palette.colors[15 - i] = image->palette.colors[i];
    }
    return remapIndices(image, newIndexOfOld, palette);
};

std::vector<ConversionRow> conversionRows()
{
    const Pal gray = createGrayscalePalette();
    const Pal extended = createExtendedGrayscalePalette();
    const auto toIndexed32With256 = [](const VXImage* image) { return toIndexed32(image, 256); };
    std::vector<ConversionRow> rows;
    const std::pair<VXImage::ImageMode, const char*> modes[] = {{VXImage::MODE_RGB, "rgb"},
                                                               {VXImage::MODE_INDEXED_8BIT, "indexed8"},
                                                               {VXImage::MODE_INDEXED_32BIT, "indexed32"},
                                                               {VXImage::MODE_CONTINUOUS, "continuous"}};
    for (const auto& [mode, label] : modes) {
        const bool indexed = mode == VXImage::MODE_INDEXED_8BIT || mode == VXImage::MODE_INDEXED_32BIT;
        const auto name = [label = label](const char* op) {
            static std::vector<std::unique_ptr<std::string>> names;
            names.push_back(std::make_unique<std::string>(std::string(op) + " of " + label));
            return names.back()->c_str();
        };
        rows.push_back({name("toContinuous"), mode, toContinuous, indexed ? VXImage::MODE_CONTINUOUS : 0,
                        [](const VXImage& s, const VXImage& r, int x, int y) {
                            storesIndexTimes4096(s, r, x, y);
                            showsSameColours(s, r, x, y);
                        }});
        rows.push_back({name("toContinuousWithPalette"), mode, withPalette(toContinuousWithPalette, extended),
                        VXImage::MODE_CONTINUOUS, storesBrightnessValue});
        rows.push_back({name("toIndexed32WithPalette"), mode, withPalette(toIndexed32WithPalette, extended),
                        VXImage::MODE_INDEXED_32BIT, storesBrightnessSum});
        rows.push_back({name("toIndexed8WithPalette"), mode, withPalette(toIndexed8WithPalette, gray),
                        VXImage::MODE_INDEXED_8BIT, storesBrightnessThird});
        rows.push_back({name("toIndexed32"), mode, toIndexed32With256, VXImage::MODE_INDEXED_32BIT,
                        storesLowByteOfColour});
        rows.push_back({name("toIndexed8"), mode, toIndexed8, VXImage::MODE_INDEXED_8BIT, showsNearlySameColours});
        rows.push_back({name("toRGB"), mode, toRGB, VXImage::MODE_RGB, showsSameColours});
        rows.push_back({name("remapIndices"), mode, reversed, mode == VXImage::MODE_RGB ? 0 : mode,
                        showsSameColours});
    }
    return rows;
}

TEST(ImageOperationsTest, ConversionsInEveryMode)
{
    for (const ConversionRow& row : conversionRows()) {
        SCOPED_TRACE(row.name);
        Image source = makeSource(row.sourceMode);
        Image result(row.apply(source.get()));
        if (row.resultMode == 0) {
            EXPECT_FALSE(result);
            continue;
        }
        ASSERT_TRUE(result);
        EXPECT_EQ(result->mode, row.resultMode);
        EXPECT_EQ(result->width, W);
        EXPECT_EQ(result->height, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
                row.check(*source, *result, x, y);
            }
    }
}

TEST(ImageOperationsTest, ConversionPalettes)
{
    Image indexed = makeSource(VXImage::MODE_INDEXED_32BIT);
    Image rgb = makeSource(VXImage::MODE_RGB);
    EXPECT_EQ(Image(toContinuous(indexed.get()))->palette, indexed->palette);
    EXPECT_EQ(Image(toRGB(indexed.get()))->palette, indexed->palette);
    EXPECT_EQ(Image(toIndexed32(rgb.get(), 64))->palette, createHueRotPalette(64));
    EXPECT_EQ(Image(toIndexed8WithPalette(rgb.get(), createGrayscalePalette()))->palette, createGrayscalePalette());
    EXPECT_EQ(Image(toIndexed8(rgb.get()))->palette.colors.size(), 15u);
    EXPECT_FALSE(Image(toIndexed32(rgb.get(), 0)));
}

TEST(ImageOperationsTest, SpecialValues)
{
    // Index k of a 256-entry palette becomes k * 256.
    auto* bytes = static_cast<unsigned char*>(std::calloc(4, 1));
    bytes[1] = 7;
    bytes[2] = 255;
    VXImage gray(3, 1, VXImage::MODE_INDEXED_8BIT, bytes, createGrayscalePalette());
    Image continuous(toContinuous(&gray));
    EXPECT_EQ(stored(*continuous, 1, 0), 7 * 256);
    EXPECT_EQ(stored(*continuous, 2, 0), 255 * 256);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(shownAt(*continuous, x, 0), shownAt(gray, x, 0));

    // White is index 765, the last entry of the extended grayscale palette.
    auto* white = static_cast<unsigned int*>(std::malloc(4));
    *white = 0xFFFFFFFF;
    VXImage rgb(1, 1, VXImage::MODE_RGB, white, Pal());
    Image extended(toIndexed32WithPalette(&rgb, createExtendedGrayscalePalette()));
    EXPECT_EQ(stored(*extended, 0, 0), 765);
    Image value(toContinuousWithPalette(&rgb, createExtendedGrayscalePalette()));
    EXPECT_EQ(stored(*value, 0, 0), 65535.0);
}

// An 8-bit image whose bytes pass the end of its 4-entry palette.
Image shortPaletteImage(const Pal& palette)
{
    auto* bytes = static_cast<unsigned char*>(std::calloc(8, 1));
    const unsigned char values[] = {0, 3, 4, 200, 255};
    std::memcpy(bytes, values, 5);
    return Image(new VXImage(5, 1, VXImage::MODE_INDEXED_8BIT, bytes, palette));
}

TEST(ImageOperationsTest, BytesPastThePaletteReadTheLastEntry)
{
    Pal palette;
    for (unsigned int rgb : {0x000000u, 0x102030u, 0x405060u, 0x708090u})
        palette.addColor(RGBAColor<unsigned int>(static_cast<int>(rgb), 65535));
    Image image = shortPaletteImage(palette);
    Image rgb(toRGB(image.get()));
    const unsigned int expected[] = {0xFF000000, 0xFF708090, 0xFF708090, 0xFF708090, 0xFF708090};
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(stored(*rgb, x, 0), expected[x]) << x;
    Image sums(toIndexed32WithPalette(image.get(), createExtendedGrayscalePalette()));
    for (int x = 1; x < 5; ++x)
        EXPECT_EQ(stored(*sums, x, 0), 0x70 + 0x80 + 0x90) << x;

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
    const Row rows[] = {
        {"8-bit, indices past the table stay", VXImage::MODE_INDEXED_8BIT, {9, 8, 7, 6}, 2, {9, 6, 4, 200, 255}},
        {"8-bit, negative targets leave the index", VXImage::MODE_INDEXED_8BIT, {-1, 1, 2, 3, 5}, 2,
         {0, 3, 5, 200, 255}},
        {"8-bit, unused index mapped past 255 stays 8-bit", VXImage::MODE_INDEXED_8BIT, {1, 300, 2, 0}, 2,
         {1, 0, 4, 200, 255}},
        {"8-bit, used index mapped past 255 widens to 32-bit", VXImage::MODE_INDEXED_8BIT, {1, 2, 3, 300}, 3,
         {1, 300, 4, 200, 255}},
        {"32-bit, indices past the table stay", VXImage::MODE_INDEXED_32BIT, {9, 8, 7, 6}, 3, {9, 6, 4, 200, 255}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Image source = shortPaletteImage(Pal());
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
    EXPECT_FALSE(Image(remapIndices(makeSource(VXImage::MODE_RGB).get(), {0}, Pal())));
}

TEST(ImageOperationsTest, RemapOfContinuousKeepsCellAndPositionInIt)
{
    // Four entries; new order 2, 0, 3, 1 in a palette of eight.
    const std::vector<int> newIndexOfOld = {2, 0, 3, 1};
    Pal oldPalette, newPalette;
    for (int i = 0; i < 4; ++i)
        oldPalette.addColor(i * 4000, 0, 0, 65535);
    for (int i = 0; i < 8; ++i)
        newPalette.addColor(0, i * 4000, 0, 65535);
    const std::vector<float> values = {0.0f, 16384.0f, 16384.0f * 1.5f, 65535.0f, 40000.0f, -7.0f};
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
        float oldPosition = std::clamp(values[k] * 4.0f / 65535.0f, 0.0f, 3.0f);
        const int cell = static_cast<int>(oldPosition);
        const float newPosition = stored(*result, static_cast<int>(k), 0) * 8.0f / 65535.0f;
        EXPECT_EQ(static_cast<int>(std::floor(newPosition)), newIndexOfOld[cell]);
        EXPECT_NEAR(newPosition - std::floor(newPosition), oldPosition - cell, 1e-3);
    }
}

} // namespace
