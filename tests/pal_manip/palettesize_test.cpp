// Changing the palette size: the fifteen methods on four entries to seven and
// seven entries to four, which keep the palette's attributes, size 1, the empty
// palette, large sizes, and "Stretch by interpolation" against numpy.interp.

#include "pal_manip/palettesize.h"

#include "palmaniptestsupport.h"
#include "utils/colorspace.h"

#include <gtest/gtest.h>

namespace
{

using namespace palmaniptest;

// Background handed to every resizePalette call; its four channels, alpha too, hold different
// values, and the expected rows below place it wherever a method fills a slot with background.
const Color BG(0x1111, 0x2222, 0x3333, 0x4444);

// spreadPalette with a name and a comment attribute, so each test can tell whether a method keeps
// the palette's attributes or returns them empty.
Palette<unsigned int> named(int count)
{
    Palette<unsigned int> palette = spreadPalette(count);
    palette.setAttribute(ATTRIBUTE_NAME, "source");
    palette.setAttribute(ATTRIBUTE_COMMENT, "a comment");
    return palette;
}

// Expected colour of REDUCE_AVERAGE: each channel is cut to its high byte before summing, the sum
// is divided with truncation and scaled back by 256, and alpha is opaque; red 0x1234 and 0x5678
// give (18 + 86) / 2 = 52, so 52 × 256 = 13312.
Color mean8(std::initializer_list<Color> colors)
{
    unsigned int r = 0, g = 0, b = 0;
    for (const Color& c : colors) {
        r += c.r / 256;
        g += c.g / 256;
        b += c.b / 256;
    }
    const unsigned int count = static_cast<unsigned int>(colors.size());
    return Color(r / count * 256, g / count * 256, b / count * 256, 65535);
}

struct MethodCase {
    const char* name;
    int method;
    std::vector<Color> expected;
    bool keepsAttributes;
};

TEST(PaletteSize, ExtensionMethodsFourToSeven)
{
    const Palette<unsigned int> source = named(4);
    const std::vector<Color>& c = source.colors;
    const auto half = [&c](std::size_t i) { return interpolateColor(c[i], c[i + 1], 0.5); };
    // Interpolation samples source position k × (4 − 1) / (7 − 1) = k / 2, so odd k fall halfway
    // between neighbours, and duplication takes the upper neighbour at those halves; the three
    // extra slots of both centring methods go one to the front and two to the back.
    const MethodCase cases[] = {
        { "StretchByInterpolation", EXTEND_INTERPOLATE, { c[0], half(0), c[1], half(1), c[2], half(2), c[3] },
            false },
        { "StretchByDuplication", EXTEND_DUPLICATE, { c[0], c[1], c[1], c[2], c[2], c[3], c[3] }, false },
        { "StretchWithBackground", EXTEND_BACKGROUND_GAPS, { c[0], BG, c[1], BG, c[2], BG, c[3] }, false },
        { "AppendLast", EXTEND_APPEND_LAST, { c[0], c[1], c[2], c[3], c[3], c[3], c[3] }, true },
        { "PrependFirst", EXTEND_PREPEND_FIRST, { c[0], c[0], c[0], c[0], c[1], c[2], c[3] }, false },
        { "CenterWithFirstLast", EXTEND_CENTER_FIRST_LAST, { c[0], c[0], c[1], c[2], c[3], c[3], c[3] },
            false },
        { "AppendBackground", EXTEND_APPEND_BACKGROUND, { c[0], c[1], c[2], c[3], BG, BG, BG }, true },
        { "PrependBackground", EXTEND_PREPEND_BACKGROUND, { BG, BG, BG, c[0], c[1], c[2], c[3] }, false },
        { "CenterWithBackground", EXTEND_CENTER_BACKGROUND, { BG, c[0], c[1], c[2], c[3], BG, BG }, false },
    };
    for (const MethodCase& row : cases) {
        SCOPED_TRACE(row.name);
        // The reduction method plays no part when the palette grows.
        for (int reduction : { REDUCE_NEAREST, REDUCE_PRUNE_CENTER }) {
            const Palette<unsigned int> result = resizePalette(source, 7, row.method, reduction, BG);
            EXPECT_EQ(result.colors, row.expected);
            // Only the two append methods keep the attributes; every other method returns them
            // empty rather than partly kept.
            EXPECT_EQ(result.attributes == source.attributes, row.keepsAttributes);
            EXPECT_EQ(result.attributes.empty(), !row.keepsAttributes);
        }
    }
}

TEST(PaletteSize, ReductionMethodsSevenToFour)
{
    const Palette<unsigned int> source = named(7);
    const std::vector<Color>& c = source.colors;
    // Seven to four samples position k × 6 / 3 = 2k, so Nearest takes c[0], c[2], c[4], c[6];
    // Average means each sampled entry with those since the previous sample, entry 0 having none
    // before it. The prune methods drop three entries: all at the back, all at the front, one at
    // the front and two at the back, or the middle three.
    const MethodCase cases[] = {
        { "Nearest", REDUCE_NEAREST, { c[0], c[2], c[4], c[6] }, false },
        { "Average", REDUCE_AVERAGE,
            { c[0], mean8({ c[0], c[1], c[2] }), mean8({ c[2], c[3], c[4] }), mean8({ c[4], c[5], c[6] }) },
            false },
        { "PruneBack", REDUCE_PRUNE_BACK, { c[0], c[1], c[2], c[3] }, false },
        { "PruneFront", REDUCE_PRUNE_FRONT, { c[3], c[4], c[5], c[6] }, false },
        { "PruneSides", REDUCE_PRUNE_SIDES, { c[1], c[2], c[3], c[4] }, false },
        { "PruneCenter", REDUCE_PRUNE_CENTER, { c[0], c[1], c[5], c[6] }, false },
    };
    for (const MethodCase& row : cases) {
        SCOPED_TRACE(row.name);
        // The extension method plays no part when the palette shrinks, and none of these
        // reductions keeps the attributes.
        for (int extension : { EXTEND_INTERPOLATE, EXTEND_APPEND_BACKGROUND }) {
            const Palette<unsigned int> result = resizePalette(source, 4, extension, row.method, BG);
            EXPECT_EQ(result.colors, row.expected);
            EXPECT_TRUE(result.attributes.empty());
        }
    }
}

TEST(PaletteSize, SameSizeIsAnExactCopy)
{
    const Palette<unsigned int> source = named(5);
    // Equal sizes return the source unchanged, attributes included, for every extension method,
    // even those that drop attributes when growing; the modulo cycles a reduction method
    // alongside.
    for (int method = 0; method < EXTENSION_COUNT; ++method)
        EXPECT_EQ(resizePalette(source, 5, method, method % REDUCTION_COUNT, BG), source) << method;
}

// Size 1 samples position 0 (no 0 / 0); a source of one entry stretches to copies of it.
TEST(PaletteSize, SizeOneAndOneEntry)
{
    const Palette<unsigned int> four = named(4);
    const std::vector<Color>& c = four.colors;
    const std::vector<Color> expected[REDUCTION_COUNT]
        = { { c[0] }, { c[0] }, { c[0] }, { c[3] }, { c[1] }, { c[3] } };
    for (int method = 0; method < REDUCTION_COUNT; ++method)
        EXPECT_EQ(resizePalette(four, 1, EXTEND_INTERPOLATE, method, BG).colors, expected[method]) << method;
    // With one target entry the divisor m − 1 is 0, yet the position comes back as 0.
    EXPECT_DOUBLE_EQ(resizePosition(0, 4, 1), 0.0);

    const Palette<unsigned int> one = named(1);
    const Color d = one.colors[0];
    // A source of one entry has n − 1 = 0, so every position is 0: interpolation, duplication and
    // centring copy the entry, while background gaps keep it first and fill the rest.
    EXPECT_EQ(resizePalette(one, 3, EXTEND_INTERPOLATE, 0, BG).colors, (std::vector<Color> { d, d, d }));
    EXPECT_EQ(resizePalette(one, 3, EXTEND_DUPLICATE, 0, BG).colors, (std::vector<Color> { d, d, d }));
    EXPECT_EQ(
        resizePalette(one, 3, EXTEND_BACKGROUND_GAPS, 0, BG).colors, (std::vector<Color> { d, BG, BG }));
    EXPECT_EQ(
        resizePalette(one, 3, EXTEND_CENTER_FIRST_LAST, 0, BG).colors, (std::vector<Color> { d, d, d }));
}

// An empty palette has no first or last colour: every method gives copies of the background.
TEST(PaletteSize, EmptyPaletteGivesBackground)
{
    Palette<unsigned int> empty;
    empty.setAttribute(ATTRIBUTE_NAME, "nothing");
    for (int method = 0; method < EXTENSION_COUNT; ++method) {
        SCOPED_TRACE(method);
        // With no source colours every slot is background, and as in the growing case only the two
        // append methods keep the name.
        const Palette<unsigned int> result = resizePalette(empty, 3, method, REDUCE_AVERAGE, BG);
        EXPECT_EQ(result.colors, (std::vector<Color> { BG, BG, BG }));
        const bool keeps = method == EXTEND_APPEND_LAST || method == EXTEND_APPEND_BACKGROUND;
        EXPECT_EQ(result.hasAttribute(ATTRIBUTE_NAME), keeps);
    }
    // Target size 0 gives no colours.
    EXPECT_TRUE(resizePalette(named(3), 0, 0, 0, BG).colors.empty());
}

// k × (n − 1) passes the int range long before the largest palettes do.
TEST(PaletteSize, LargeSizesComputePositionsInDouble)
{
    // With 65536 source and 65535 target entries the product 65534 × 65535 = 4294770690 exceeds
    // the int range; the last position lands exactly on source entry 65535.
    EXPECT_DOUBLE_EQ(resizePosition(65534, 65536, 65535), 65535.0);
    EXPECT_DOUBLE_EQ(resizePosition(40000, 65536, 65535), 40000.0 * 65535.0 / 65534.0);
    const Palette<unsigned int> source = spreadPalette(65536);
    for (int method : { REDUCE_NEAREST, REDUCE_AVERAGE }) {
        const Palette<unsigned int> smaller = resizePalette(source, 65535, 0, method, BG);
        ASSERT_EQ(smaller.colors.size(), 65535u);
        EXPECT_EQ(smaller.colors[0], source.colors[0]);
        // Only Nearest is checked at the last entry; Average is checked at the first alone.
        if (method == REDUCE_NEAREST) {
            EXPECT_EQ(smaller.colors.back(), source.colors.back());
        }
    }
    // Growing 40000 entries to 65536 by duplication still ends on the last source colour.
    const Palette<unsigned int> larger = resizePalette(spreadPalette(40000), 65536, EXTEND_DUPLICATE, 0, BG);
    ASSERT_EQ(larger.colors.size(), 65536u);
    EXPECT_EQ(larger.colors.back(), spreadPalette(40000).colors.back());
}

TEST(PaletteSize, StretchByInterpolationAgainstNumpyInterp)
{
    const ReferenceTable table = loadReference(QStringLiteral("stretch.csv"));
    for (const QStringList& row : table.rows) {
        SCOPED_TRACE(row.mid(0, 2).join(QLatin1Char(',')).toStdString());
        // Each row holds the source size n, the target size m and m colours of four channels; the
        // source is the first n reference entries without attributes, and every channel including
        // alpha may differ by one.
        const int n = row[0].toInt();
        const int m = row[1].toInt();
        Palette<unsigned int> source;
        source.colors.assign(table.palette.colors.begin(), table.palette.colors.begin() + n);
        const Palette<unsigned int> result = resizePalette(source, m, EXTEND_INTERPOLATE, 0, BG);
        expectNear(result.colors, colorsFrom(row, 2, m), 1);
    }
}

} // namespace
