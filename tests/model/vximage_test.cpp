/*
 * Tests how VXImage paints its picture in each mode: 32-bit indices, continuous float values with
 * and without interpolation, 8-bit indices in a padded byte buffer, and 32-bit RGB words. It also
 * covers recolouring, copying and palette extraction. Values are copied into malloc'd buffers that
 * go straight to the constructor and are never freed by the tests, and pixels are read back row by
 * row. Expected colours come from shown, which keeps the high byte of each 16-bit channel under an
 * opaque alpha, or from referencePaint, a per-pixel reference that blended results may miss by one
 * per channel.
 */
#include "model/vximage.h"

#include "img_manip/qa_octree.h"
#include "utils/colorspace.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace
{

using Pal = Palette<unsigned int>;

// Each 24-bit colour becomes an opaque entry. As the expectations below show, its 8-bit channels
// land in the high bytes, so 0xFF8040 gives (0xFF00, 0x8000, 0x4000).
Pal paletteOf(std::initializer_list<unsigned int> rgbs)
{
    Pal palette;
    for (unsigned int rgb : rgbs)
        palette.addColor(RGBAColor<unsigned int>(static_cast<int>(rgb), 65535));
    return palette;
}

// Three colours whose 16-bit channels have low bytes, so the high-byte rule shows.
Pal threeColours()
{
    Pal palette;
    // The alphas 0, 65535 and 100 differ, yet every painted colour and ARGB table word expected
    // from this palette is opaque.
    palette.addColor(0x1080, 0x20FF, 0x3001, 0);
    palette.addColor(0xFFFF, 0x0000, 0x8000, 65535);
    palette.addColor(0x0101, 0xFEFE, 0x7F7F, 100);
    return palette;
}

// Drops the low byte of each channel and forces alpha to 0xFF, so (0xFFFF, 0x0000, 0x8000) gives
// 0xFFFF0080.
unsigned int shown(const RGBAColor<unsigned int>& c)
{
    return 0xFF000000u | (c.r >> 8) << 16 | (c.g >> 8) << 8 | (c.b >> 8);
}

// Copies the values into a malloc'd buffer of exactly size() elements. The pointer is handed to an
// image and never freed here, and the same helper serves floats, 32-bit words and padded raw
// bytes.
template <typename T> T* heapCopy(const std::vector<T>& values)
{
    T* buffer = static_cast<T*>(std::malloc(values.size() * sizeof(T)));
    std::memcpy(buffer, values.data(), values.size() * sizeof(T));
    return buffer;
}

// Reads row by row, so pixel k belongs to x = k % width and y = k / width, the same layout as the
// value vectors. QImage::pixel turns indexed pixels into their colour-table ARGB.
std::vector<unsigned int> pixelsOf(const VXImage& image)
{
    std::vector<unsigned int> pixels;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            pixels.push_back(image.getQImage()->pixel(x, y));
    return pixels;
}

// Painting of one continuous value, pixel by pixel, with interpolateColor.
unsigned int referencePaint(float v, const Pal& palette, bool interpolate)
{
    // With no entries there is nothing to look up, so the reference gives opaque black, the same
    // result EmptyPalettePaintsOpaqueBlack expects of the image.
    const int n = static_cast<int>(palette.colors.size());
    if (n == 0)
        return 0xFF000000u;
    // Maps 0..65535 onto n entry positions. With n = 3, the value 10922.5 gives x = 0.5, so
    // entries 0 and 1 are blended half and half.
    float x = v * static_cast<float>(n) / 65535.0f;
    // Comparisons with NaN are false, so NaN joins zero and negative values on entry 0.
    if (!(x > 0.0f))
        x = 0.0f;
    // Values above the top, and plus infinity, end on the last entry. There x is exactly n - 1, so
    // the blend below, which reads entry i + 1, is never reached.
    x = std::min(x, static_cast<float>(n - 1));
    const int i = static_cast<int>(std::floor(x));
    if (!interpolate || x == static_cast<float>(i))
        return shown(palette.colors[i]);
    return shown(interpolateColor(palette.colors[i], palette.colors[i + 1], x - static_cast<float>(i)));
}

// Blending works in fixed point; a shown channel may differ by one from
// blending each pixel in double precision.
bool withinOne(unsigned int a, unsigned int b)
{
    return qAlpha(a) == qAlpha(b) && std::abs(qRed(a) - qRed(b)) <= 1 && std::abs(qGreen(a) - qGreen(b)) <= 1
        && std::abs(qBlue(a) - qBlue(b)) <= 1;
}

// Indices 3, 1000 and 0xFFFFFFFF are all past the three entries, and each must show entry 2, the
// last one, on an ARGB32 picture.
TEST(VXImageTest, Indexed32PaintsIndicesPastTheEndWithTheLastEntry)
{
    const Pal palette = threeColours();
    const std::vector<unsigned int> indices = { 0, 1, 2, 3, 1000, 0xFFFFFFFFu };
    VXImage image(6, 1, VXImage::MODE_INDEXED_32BIT, heapCopy(indices), palette);
    ASSERT_EQ(image.getQImage()->format(), QImage::Format_ARGB32);
    const unsigned int last = shown(palette.colors[2]);
    EXPECT_EQ(pixelsOf(image),
        (std::vector<unsigned int> {
            shown(palette.colors[0]), shown(palette.colors[1]), last, last, last, last }));
}

TEST(VXImageTest, ContinuousPaintingTable)
{
    const Pal palette = threeColours();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Row {
        const char* name;
        float value;
        int entry;
    };
    // With three entries, entry k starts at k * 65536 / 3. So 21845.33 is the first value of entry
    // 1, while 21844 is still in entry 0.
    const Row rows[] = {
        { "zero", 0.0f, 0 },
        { "start of entry 1 (k * 65536 / n)", 65536.0f / 3.0f, 1 },
        { "start of entry 2", 2.0f * 65536.0f / 3.0f, 2 },
        { "just below entry 1", 21844.0f, 0 },
        { "top value", 65535.0f, 2 },
        { "above the top", 70000.0f, 2 },
        { "plus infinity", inf, 2 },
        { "below zero", -5.0f, 0 },
        { "minus infinity", -inf, 0 },
        { "not a number", nan, 0 },
    };
    for (bool blend : { false, true }) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (blend ? ", interpolated" : ""));
            VXImage image(
                1, 1, VXImage::MODE_CONTINUOUS, heapCopy(std::vector<float> { row.value }), palette);
            image.setInterpolate(blend);
            // An exact entry is expected where there is nothing to blend: plain painting, the last
            // entry, and zero, negative or NaN values, which sit on entry 0. All other blended
            // values are checked against the reference within one.
            if (!blend || row.entry == 2 || row.value <= 0.0f || std::isnan(row.value))
                EXPECT_EQ(pixelsOf(image)[0], shown(palette.colors[row.entry]));
            else
                EXPECT_TRUE(withinOne(pixelsOf(image)[0], referencePaint(row.value, palette, true)));
        }
    }
}

TEST(VXImageTest, StartOfEachCellPaintsItsEntry)
{
    // The sizes cover a single entry, powers of two and sizes that are neither, up to 4099
    // entries.
    for (int n : { 1, 2, 3, 7, 256, 766, 1024, 4099 }) {
        SCOPED_TRACE(n);
        Pal palette;
        for (int i = 0; i < n; ++i)
            palette.addColor(
                static_cast<unsigned int>(i * 16) % 65536, static_cast<unsigned int>(i), 0, 65535);
        std::vector<float> values;
        // k * 65536 / n is the lowest value of cell k; for n = 3 and k = 1 that is 21845.33.
        // Without interpolation, pixel k must be exactly entry k.
        for (int k = 0; k < n; ++k)
            values.push_back(static_cast<float>(k) * 65536.0f / static_cast<float>(n));
        VXImage image(n, 1, VXImage::MODE_CONTINUOUS, heapCopy(values), palette);
        const auto pixels = pixelsOf(image);
        for (int k = 0; k < n; ++k)
            ASSERT_EQ(pixels[k], shown(palette.colors[k])) << k;
    }
}

TEST(VXImageTest, EmptyPalettePaintsOpaqueBlack)
{
    // Negative values are included too. With no entries, every mode, interpolated or not, paints
    // opaque black.
    const std::vector<float> values = { 0.0f, 30000.0f, 65535.0f, -1.0f };
    VXImage continuous(4, 1, VXImage::MODE_CONTINUOUS, heapCopy(values), Pal());
    EXPECT_EQ(pixelsOf(continuous), std::vector<unsigned int>(4, 0xFF000000u));
    continuous.setInterpolate(true);
    EXPECT_EQ(pixelsOf(continuous), std::vector<unsigned int>(4, 0xFF000000u));
    VXImage indexed(
        3, 1, VXImage::MODE_INDEXED_32BIT, heapCopy(std::vector<unsigned int> { 0, 1, 7 }), Pal());
    EXPECT_EQ(pixelsOf(indexed), std::vector<unsigned int>(3, 0xFF000000u));
}

TEST(VXImageTest, InterpolationOnAnEntryAndHalfWay)
{
    const Pal palette = paletteOf({ 0x000000, 0xFF8040, 0x204060 });
    // Entry 1 sits at 65535 / 3 * 1 = 21845 exactly; half-way between 0 and 1 at 10922.5.
    VXImage image(
        2, 1, VXImage::MODE_CONTINUOUS, heapCopy(std::vector<float> { 21845.0f, 10922.5f }), palette);
    image.setInterpolate(true);
    const auto pixels = pixelsOf(image);
    EXPECT_EQ(pixels[0], shown(palette.colors[1]));
    // Mean of (0, 0, 0) and (0xFF00, 0x8000, 0x4000): (0x7F80, 0x4000, 0x2000).
    EXPECT_EQ(pixels[1], 0xFF7F4020u);
}

// Continuous painting against the pixel-by-pixel reference, for a small
// palette on an image large enough for the row bands and the table of
// blends, and for a large palette on a small image (blended pixel by pixel).
TEST(VXImageTest, ContinuousPaintingMatchesPixelByPixelReference)
{
    struct Row {
        const char* name;
        int entries;
        int width;
        int height;
    };
    const Row rows[]
        = { { "small palette, large image", 37, 301, 257 }, { "large palette, small image", 2000, 61, 23 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fixed seed gives the same palette and values on every run, so a failing index can be
        // reproduced.
        std::mt19937 random(3);
        Pal palette;
        // Full 16-bit channels are used, so the low bytes that shown drops are present and blends
        // can round either way.
        for (int i = 0; i < row.entries; ++i)
            palette.addColor(random() & 0xFFFF, random() & 0xFFFF, random() & 0xFFFF, 65535);
        // The range reaches past both ends of 0..65535, so values that are clamped below zero and
        // above the top get painted too.
        std::uniform_real_distribution<float> spread(-100.0f, 65600.0f);
        std::vector<float> values(static_cast<size_t>(row.width) * row.height);
        for (float& v : values)
            v = spread(random);
        for (int k = 0; k < 37; ++k)
            values[static_cast<size_t>(k)] = k * 65535.0f / row.entries; // exactly on entries
        VXImage image(row.width, row.height, VXImage::MODE_CONTINUOUS, heapCopy(values), palette);
        for (bool blend : { false, true }) {
            SCOPED_TRACE(blend ? "interpolated" : "plain");
            image.setInterpolate(blend);
            const auto pixels = pixelsOf(image);
            // Counts pixels equal to the reference in either branch. For 301 by 257 pixels, the
            // check after the loop needs more than 54149 of the 77357 to match.
            int exact = 0;
            for (size_t k = 0; k < values.size(); ++k) {
                const unsigned int expected = referencePaint(values[k], palette, blend);
                exact += pixels[k] == expected;
                // This is the same position referencePaint computes. Integer positions, zero and
                // below, and the last entry or beyond take an entry without any blend.
                const float position = values[k] * static_cast<float>(row.entries) / 65535.0f;
                if (!blend || position == std::floor(position) || position <= 0.0f
                    || position >= static_cast<float>(row.entries - 1))
                    ASSERT_EQ(pixels[k], expected) << k; // nothing to blend: the entry itself
                else
                    ASSERT_TRUE(withinOne(pixels[k], expected))
                        << k << ": " << std::hex << pixels[k] << " " << expected;
            }
            // Off-by-one channels are the exception, not the rule, even with
            // neighbouring entries as far apart as in this random palette.
            EXPECT_GT(exact, static_cast<int>(values.size() * 7 / 10));
        }
    }
}

TEST(VXImageTest, Indexed32PaintingMatchesReferenceOnLargeImage)
{
    std::mt19937 random(5);
    const Pal palette = threeColours();
    std::vector<unsigned int> indices(400 * 300);
    // Indices 0 to 4 against three entries, so about two pixels in five take the past-the-end path
    // and must show entry 2.
    for (unsigned int& i : indices)
        i = random() % 5;
    VXImage image(400, 300, VXImage::MODE_INDEXED_32BIT, heapCopy(indices), palette);
    const auto pixels = pixelsOf(image);
    for (size_t k = 0; k < indices.size(); ++k)
        ASSERT_EQ(pixels[k], shown(palette.colors[std::min(indices[k], 2u)])) << k;
}

TEST(VXImageTest, NewPaletteRecoloursWithoutTouchingSharedCopies)
{
    VXImage image(2, 1, VXImage::MODE_INDEXED_32BIT, heapCopy(std::vector<unsigned int> { 0, 1 }),
        paletteOf({ 0x112233, 0x445566 }));
    // A QImage copy shares its pixel data implicitly. Since this copy keeps the old colour,
    // setPalette must repaint into a picture of its own rather than write into the shared one.
    const QImage before = *image.getQImage();
    image.setPalette(paletteOf({ 0xAABBCC, 0xDDEEFF }));
    EXPECT_EQ(pixelsOf(image), (std::vector<unsigned int> { 0xFFAABBCC, 0xFFDDEEFF }));
    EXPECT_EQ(before.pixel(0, 0), 0xFF112233u);
}

TEST(VXImageTest, SetInterpolateRepaintsOnlyContinuousImagesOnChange)
{
    VXImage continuous(1, 1, VXImage::MODE_CONTINUOUS, heapCopy(std::vector<float> { 10922.5f }),
        paletteOf({ 0x000000, 0xFF8040, 0x204060 }));
    // The pixel is overwritten by hand, so any repaint would show.
    continuous.getQImage()->setPixel(0, 0, 0xFF123456u);
    continuous.setInterpolate(false); // same value: no repaint
    EXPECT_EQ(continuous.getQImage()->pixel(0, 0), 0xFF123456u);
    continuous.setInterpolate(true);
    EXPECT_TRUE(continuous.interpolate);
    // Half-way between black and 0xFF8040 with three entries, as in
    // InterpolationOnAnEntryAndHalfWay.
    EXPECT_EQ(continuous.getQImage()->pixel(0, 0), 0xFF7F4020u);

    VXImage indexed(1, 1, VXImage::MODE_INDEXED_32BIT, heapCopy(std::vector<unsigned int> { 0 }),
        paletteOf({ 0x010203 }));
    // Interpolation applies only to continuous values, so an indexed image keeps the flag off.
    indexed.setInterpolate(true);
    EXPECT_FALSE(indexed.interpolate);
}

TEST(VXImageTest, SetPaletteOnRgbOnlyStoresIt)
{
    VXImage image(
        2, 1, VXImage::MODE_RGB, heapCopy(std::vector<unsigned int> { 0xFF102030, 0x80405060 }), Pal());
    const auto before = pixelsOf(image);
    // RGB pixels carry their own colours, so the new palette is stored but nothing is repainted.
    image.setPalette(paletteOf({ 0xFFFFFF }));
    EXPECT_EQ(pixelsOf(image), before);
    EXPECT_EQ(image.palette.colors.size(), 1u);
}

TEST(VXImageTest, Indexed8FromPaddedRawBuffer)
{
    // Width 5: rows of 8 bytes, 5 indices and 3 zero bytes each.
    const std::vector<unsigned char> raw = { 0, 1, 2, 1, 0, 0, 0, 0, 2, 2, 1, 0, 1, 0, 0, 0 };
    const Pal palette = paletteOf({ 0x000010, 0x002000, 0x300000 });
    VXImage image(5, 2, VXImage::MODE_INDEXED_8BIT, heapCopy(raw), palette);
    ASSERT_EQ(image.getQImage()->format(), QImage::Format_Indexed8);
    EXPECT_EQ(image.getQImage()->bytesPerLine(), 8);
    // The byte buffer becomes the picture's data, and the image keeps no separate value pointer.
    EXPECT_EQ(image.data, nullptr);
    EXPECT_EQ(image.getQImage()->pixelIndex(4, 0), 0);
    EXPECT_EQ(image.getQImage()->pixelIndex(0, 1), 2);
    // Index 1 at (2, 1) reads entry 1, 0x002000, with opaque alpha.
    EXPECT_EQ(image.getQImage()->pixel(2, 1), 0xFF002000u);

    // The picture holds the buffer as given, padding included.
    const uchar* bits = image.getQImage()->constBits();
    EXPECT_EQ(std::vector<unsigned char>(bits, bits + raw.size()), raw);

    image.setPalette(paletteOf({ 0xFFFFFF, 0x000000, 0x808080 }));
    // Only the colour table changes: the same index 1 now shows 0x000000, and the table holds one
    // colour per new entry.
    EXPECT_EQ(image.getQImage()->pixel(2, 1), 0xFF000000u);
    EXPECT_EQ(image.getQImage()->colorCount(), 3);
}

// The picture drawn onto a 32-bit canvas: the way the window shows it, which
// reads each byte's colour straight from the colour table.
std::vector<unsigned int> drawnPixels(const QImage& picture)
{
    QImage canvas(picture.size(), QImage::Format_ARGB32);
    canvas.fill(0x12345678u);
    QPainter painter(&canvas);
    // Source composition copies the picture's pixels over the canvas as they are, alpha included,
    // rather than blending them with the 0x12345678 fill.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, picture);
    painter.end();
    std::vector<unsigned int> pixels;
    for (int x = 0; x < canvas.width(); ++x)
        pixels.push_back(canvas.pixel(x, 0));
    return pixels;
}

TEST(VXImageTest, Indexed8PictureShowsAColourForEveryIndex)
{
    const Pal three = paletteOf({ 0x102030, 0x405060, 0x708090 });
    Pal full;
    // Entry i has red i and blue i, so index 255 shows 0xFFFF00FF and index 17 shows 0xFF110011.
    for (unsigned int i = 0; i < 256; ++i)
        full.addColor(RGBAColor<unsigned int>(static_cast<int>(i << 16 | i), 65535));
    const struct {
        const char* name;
        Pal palette;
        std::vector<unsigned char> bytes; // one row, padded to 4 by the test
        std::vector<unsigned int> expected;
    } rows[] = {
        { "empty palette", Pal(), { 0, 3, 7, 1 }, { 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u } },
        { "empty palette, every byte", Pal(), { 0, 255 }, { 0xFF000000u, 0xFF000000u } },
        { "indices past the end show the last entry", three, { 0, 1, 2, 3, 200, 255 },
            { 0xFF102030u, 0xFF405060u, 0xFF708090u, 0xFF708090u, 0xFF708090u, 0xFF708090u } },
        { "indices within the palette", three, { 2, 0 }, { 0xFF708090u, 0xFF102030u } },
        { "a full palette", full, { 0, 255, 17 }, { 0xFF000000u, 0xFFFF00FFu, 0xFF110011u } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<unsigned char> padded = row.bytes;
        // Rounds the row up to a multiple of 4 bytes, the padded row length the 8-bit buffer comes
        // in. For example, 6 indices become 8 bytes.
        padded.resize((padded.size() + 3) / 4 * 4, 0);
        const int width = static_cast<int>(row.bytes.size());

        // Built with the palette, and given it later.
        VXImage built(width, 1, VXImage::MODE_INDEXED_8BIT, heapCopy(padded), row.palette);
        EXPECT_EQ(drawnPixels(*built.getQImage()), row.expected);
        VXImage recoloured(width, 1, VXImage::MODE_INDEXED_8BIT, heapCopy(padded), full);
        recoloured.setPalette(row.palette);
        EXPECT_EQ(drawnPixels(*recoloured.getQImage()), row.expected);
        EXPECT_EQ(recoloured.palette.colors.size(), row.palette.colors.size());
        // A copy shows the same.
        const VXImage copy(recoloured);
        EXPECT_EQ(drawnPixels(*copy.getQImage()), row.expected);

        // A picture read from a file whose colour table is shorter than its indices.
        auto* picture = new QImage(width, 1, QImage::Format_Indexed8);
        // Some indices reach past this colour table, yet the image must show the same colours and
        // keep as many palette entries as the table has. The picture goes to the image by pointer
        // and is not deleted here.
        picture->setColorTable(paletteToColorTable(row.palette));
        std::memcpy(picture->scanLine(0), row.bytes.data(), row.bytes.size());
        VXImage read(picture);
        EXPECT_EQ(drawnPixels(*read.getQImage()), row.expected);
        EXPECT_EQ(read.palette.colors.size(), row.palette.colors.size());
    }
}

TEST(VXImageTest, RgbFromRawBufferShowsItsPixels)
{
    const std::vector<unsigned int> pixels = { 0xFF010203, 0x00040506, 0x7F070809 };
    // Alpha bytes 0x00 and 0x7F come back as given, and the one-entry palette plays no part in the
    // painting.
    VXImage image(3, 1, VXImage::MODE_RGB, heapCopy(pixels), paletteOf({ 0x123456 }));
    EXPECT_EQ(image.data, nullptr);
    EXPECT_EQ(image.getQImage()->format(), QImage::Format_ARGB32);
    EXPECT_EQ(pixelsOf(image), pixels);
}

TEST(VXImageTest, ImageFromQImage)
{
    QImage* indexed = new QImage(4, 2, QImage::Format_Indexed8);
    indexed->setColorTable({ 0xFF102030u, 0xFFFFFFFFu });
    indexed->fill(1);
    VXImage fromIndexed(indexed);
    EXPECT_EQ(fromIndexed.mode, VXImage::MODE_INDEXED_8BIT);
    EXPECT_EQ(fromIndexed.width, 4);
    EXPECT_EQ(fromIndexed.height, 2);
    EXPECT_FALSE(fromIndexed.interpolate);
    ASSERT_EQ(fromIndexed.palette.colors.size(), 2u);
    // Colour-table word 0xFF102030 becomes 16-bit channels, with each 8-bit value in the high
    // byte, and full alpha.
    EXPECT_EQ(fromIndexed.palette.colors[0], RGBAColor<unsigned int>(0x1000, 0x2000, 0x3000, 65535));

    VXImage fromArgb(new QImage(3, 3, QImage::Format_ARGB32));
    EXPECT_EQ(fromArgb.mode, VXImage::MODE_RGB);
    EXPECT_TRUE(fromArgb.palette.colors.empty());

    // Other layouts are turned into 32-bit words, the only layout RGB readers walk.
    QImage* rgb888 = new QImage(2, 1, QImage::Format_RGB888);
    rgb888->fill(QColor(1, 2, 3));
    VXImage fromRgb888(rgb888);
    EXPECT_EQ(fromRgb888.getQImage()->format(), QImage::Format_ARGB32);
    EXPECT_EQ(fromRgb888.getQImage()->pixel(1, 0), 0xFF010203u);
}

// Copies share the values, which nobody writes once an image is copied, and
// keep them alive on their own; palette and picture stay each copy's own.
TEST(VXImageTest, CopySharesValuesAndKeepsInterpolation)
{
    for (VXImage::ImageMode mode : { VXImage::MODE_INDEXED_32BIT, VXImage::MODE_CONTINUOUS }) {
        SCOPED_TRACE(mode);
        auto image = std::make_unique<VXImage>(
            2, 1, mode, heapCopy(std::vector<float> { 0.0f, 40000.0f }), paletteOf({ 0x000000, 0xFFFFFF }));
        image->setInterpolate(true);
        const std::vector<unsigned int> pixels = pixelsOf(*image);
        VXImage copy(*image);
        // setInterpolate takes effect only in continuous mode, so the copy's flag must be true
        // there and false for the indexed mode.
        EXPECT_EQ(copy.interpolate, mode == VXImage::MODE_CONTINUOUS);
        // The pointers are equal: the copy shares the value buffer and does not duplicate it.
        EXPECT_EQ(copy.data, image->data);
        EXPECT_EQ(pixelsOf(copy), pixels);
        // Recolouring the copy must not reach the original's picture.
        copy.setPalette(paletteOf({ 0xFF0000, 0x00FF00 }));
        EXPECT_NE(pixelsOf(copy), pixels);
        EXPECT_EQ(pixelsOf(*image), pixels);
        // Destroying the original must leave the shared values readable through the copy, and
        // through a copy of that copy.
        image.reset();
        EXPECT_EQ(static_cast<float*>(copy.data)[1], 40000.0f);
        const VXImage copyOfCopy(copy);
        EXPECT_EQ(pixelsOf(copyOfCopy), pixelsOf(copy));
    }
}

TEST(VXImageTest, ArgbTableIsOpaqueHighBytes)
{
    // No values are needed to build the table, so the buffer is null.
    VXImage image(1, 1, VXImage::MODE_INDEXED_32BIT, nullptr, threeColours());
    // The table comes from malloc and is released with std::free. It holds one opaque word per
    // entry, built from the high bytes whatever the entry's alpha: (0x0101, 0xFEFE, 0x7F7F) gives
    // 0xFF01FE7F.
    unsigned int* table = image.buildARGBTable();
    EXPECT_EQ(std::vector<unsigned int>(table, table + 3),
        (std::vector<unsigned int> { 0xFF102030u, 0xFFFF0080u, 0xFF01FE7Fu }));
    std::free(table);
    VXImage empty(1, 1, VXImage::MODE_INDEXED_32BIT, nullptr, Pal());
    // With no entries there is no table at all.
    EXPECT_EQ(empty.buildARGBTable(), nullptr);
}

TEST(VXImageTest, ExtractPaletteOfRgbListsDistinctColoursAsTheOctreeDoes)
{
    std::mt19937 random(9);
    std::vector<unsigned int> pixels(200 * 150);
    for (unsigned int& p : pixels)
        p = random(); // random alpha bytes too: they are not looked at
    for (size_t k = 0; k < pixels.size(); k += 3)
        pixels[k] = 0xFF00FF00u; // a frequent colour
    VXImage image(200, 150, VXImage::MODE_RGB, heapCopy(pixels), Pal());

    // The expected list comes from feeding every pixel through QA_Octree and appending its palette
    // to one that already holds an entry. extractPalette must give the same colours in the same
    // order.
    QA_Octree<char> tree;
    for (unsigned int p : pixels)
        tree.addColor(p);
    Pal expected = paletteOf({ 0xABCDEF });
    tree.getPalette(expected);

    Pal extracted = paletteOf({ 0xABCDEF }); // appended to, not replaced
    image.extractPalette(extracted);
    EXPECT_EQ(extracted.colors, expected.colors);
}

TEST(VXImageTest, ExtractPaletteEdgeCases)
{
    std::vector<unsigned int> three;
    // The three words have distinct RGB values and differing alpha, so exactly three colours come
    // out.
    for (int i = 0; i < 1000; ++i)
        three.push_back(std::vector<unsigned int> { 0xFF000000, 0xFF123456, 0x00FFFFFF }[i % 3]);
    VXImage rgb(100, 10, VXImage::MODE_RGB, heapCopy(three), Pal());
    Pal out;
    rgb.extractPalette(out);
    EXPECT_EQ(out.colors.size(), 3u);

    Pal named = threeColours();
    named.setAttribute(ATTRIBUTE_NAME, "sunset");
    VXImage indexed(2, 2, VXImage::MODE_INDEXED_32BIT, nullptr, named);
    Pal copy = paletteOf({ 0x010101 });
    // An indexed image hands back its own palette: the target's single entry is replaced, and the
    // name attribute comes along.
    indexed.extractPalette(copy);
    EXPECT_EQ(copy, named);

    // A 0 by 0 RGB image with no buffer adds nothing.
    VXImage empty(0, 0, VXImage::MODE_RGB, nullptr, Pal());
    Pal none;
    empty.extractPalette(none);
    EXPECT_TRUE(none.colors.empty());
}

TEST(VXImageTest, UnknownModeHasNoPicture)
{
    // Mode 0 is none of the modes tested above, so no picture is made and extractPalette leaves
    // the target as it was.
    VXImage image(2, 2, static_cast<VXImage::ImageMode>(0), nullptr, Pal());
    EXPECT_EQ(image.getQImage(), nullptr);
    Pal out = threeColours();
    image.extractPalette(out);
    EXPECT_EQ(out, threeColours());
}

} // namespace
