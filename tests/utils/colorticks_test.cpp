// The palette interpolated between colour ticks: the edge cases of the tick
// list, settings-borne indices that must stay bounded, and ramps in Lab, LCH,
// XYZ and HSV against colorspacious and colorsys.

#include "testsupport.h"
#include "utils/colorspace.h"
#include "utils/colorticks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using Color = RGBAColor<unsigned int>;

// Builds a tick from a 0xRRGGBB value with its top byte forced to 0xFF. colorSpace 0 is RGB, the
// first table entry. The tests below expect function 0 to blend linearly, 1 by cosine, and 2 to
// hold the first colour.
ColorTick tick(int index, unsigned int rgb, int colorSpace = 0, int function = 0)
{
    return ColorTick { index, 0xFF000000u | rgb, colorSpace, function };
}

// The expected colour of a tick given as 0xRRGGBB, fully opaque, for comparison with palette
// entries that fall exactly on ticks.
Color opaque(unsigned int rgb)
{
    return Color(static_cast<int>(rgb), 65535);
}

TEST(ColorTicksTest, NormalizeClampsAndSortsStably)
{
    std::vector<ColorTick> ticks
        = { tick(300, 1), tick(-4, 2), tick(10, 3), tick(10, 4), tick(2000000000, 5), tick(0, 6) };
    // Indices are clamped to [0, size]: -4 becomes 0, while 300 and 2000000000 become 256. The
    // sort is stable, so ticks 2 and 6 at 0, and 1 and 5 at 256, keep their input order.
    normalizeTicks(ticks, 256);
    const std::vector<ColorTick> expected
        = { tick(0, 2), tick(0, 6), tick(10, 3), tick(10, 4), tick(256, 1), tick(256, 5) };
    EXPECT_EQ(ticks, expected);
}

// One createTicksPalette call: its expected entry count, and spot checks by entry index.
struct PaletteCase {
    const char* name;
    std::vector<ColorTick> ticks;
    int size;
    size_t entries;
    std::vector<std::pair<size_t, Color>> probes; // entry, expected colour
    int scale = 256; // tick units across the scale
};

TEST(ColorTicksTest, PaletteShapes)
{
    const Color red = opaque(0xFF0000);
    const Color blue = opaque(0x0000FF);
    const Color green = opaque(0x00FF00);
    // Indices are scaled by size / scale, and the palette ends at the last tick, so it has that
    // index + 1 entries. At size 1024, tick 255 lands on 255 × 1024 / 256 = 1020, giving 1021
    // entries and putting tick 128 on 512. Without ticks there is one transparent black entry. A
    // size of 0 or below leaves one entry, the last colour. Where two ticks share an index, the
    // later one shows. A scale below 1 counts as 1, so tick 1 at size 5 ends at 5.
    const PaletteCase cases[] = {
        { "no ticks", {}, 256, 1, { { 0, Color(0, 0, 0, 0) } } },
        { "red at 0, blue at 255", { tick(0, 0xFF0000), tick(255, 0x0000FF) }, 256, 256,
            { { 0, red }, { 255, blue } } },
        // From transparent black in RGB; every blended entry comes back opaque.
        { "single tick at 128", { tick(128, 0xFF0000) }, 256, 129,
            { { 0, Color(0, 0, 0, 65535) }, { 64, Color(32640, 0, 0, 65535) }, { 128, red } } },
        { "two ticks on one index",
            { tick(0, 0x000000), tick(128, 0xFF0000), tick(128, 0x00FF00), tick(255, 0x0000FF) }, 256, 256,
            { { 128, green }, { 255, blue } } },
        { "tick at the scale's end", { tick(0, 0xFF0000), tick(256, 0x0000FF) }, 256, 257,
            { { 256, blue } } },
        { "size scales the ends", { tick(0, 0xFF0000), tick(128, 0x00FF00), tick(255, 0x0000FF) }, 1024, 1021,
            { { 512, green }, { 1020, blue } } },
        { "function 2 holds the first colour", { tick(0, 0xFF0000, 0, 2), tick(255, 0x0000FF) }, 256, 256,
            { { 1, red }, { 254, red }, { 255, blue } } },
        { "size 0", { tick(0, 0xFF0000), tick(255, 0x0000FF) }, 0, 1, { { 0, blue } } },
        { "negative size", { tick(0, 0xFF0000), tick(255, 0x0000FF) }, -7, 1, { { 0, blue } } },
        { "huge index ends at size", { tick(0, 0xFF0000), tick(2000000000, 0x0000FF) }, 256, 257,
            { { 256, blue } } },
        { "negative index", { tick(-2000000000, 0xFF0000), tick(255, 0x0000FF) }, 256, 256,
            { { 255, blue } } },
        // Unsorted ends never run backwards, so the palette stays within size + 1 entries.
        { "unsorted ticks",
            { tick(255, 0xFF0000), tick(0, 0x00FF00), tick(255, 0x0000FF), tick(0, 0xFFFFFF),
                tick(255, 0x000000) },
            65536, 65281, { { 65280, opaque(0) } } },
        // Ticks at the entries of a palette as long as the scale stay on them.
        { "scale of 766 at 766",
            { tick(0, 0xFF0000), tick(100, 0x00FF00), tick(700, 0x0000FF), tick(765, 0) }, 766, 766,
            { { 0, red }, { 100, green }, { 700, blue }, { 765, opaque(0) } }, 766 },
        { "scale of 766 at twice the size", { tick(0, 0xFF0000), tick(100, 0x00FF00), tick(765, 0x0000FF) },
            1532, 1531, { { 200, green }, { 1530, blue } }, 766 },
        { "scale of 65536", { tick(0, 0xFF0000), tick(65000, 0x00FF00), tick(65535, 0x0000FF) }, 65536, 65536,
            { { 65000, green }, { 65535, blue } }, 65536 },
        { "scale below 1 counts as 1", { tick(0, 0xFF0000), tick(1, 0x0000FF) }, 5, 6, { { 5, blue } }, -3 },
    };
    // The size is asserted first, so the probes cannot index beyond the palette.
    for (const PaletteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Palette<unsigned int> palette = createTicksPalette(c.ticks, c.size, c.scale);
        ASSERT_EQ(palette.colors.size(), c.entries);
        for (const auto& [entry, color] : c.probes) {
            SCOPED_TRACE(entry);
            EXPECT_EQ(palette.colors[entry], color);
        }
    }
}

TEST(ColorTicksTest, BlendFunctions)
{
    // The linear ramp uses function 0 and the cosine ramp function 1. White's 0xFF channel comes
    // out as 65280, so the expected green is 65280 × t, or 65280 × (0.5 - 0.5 cos πt) for cosine.
    const Palette<unsigned int> linear = createTicksPalette({ tick(0, 0), tick(255, 0xFFFFFF) }, 256);
    const Palette<unsigned int> cosine = createTicksPalette({ tick(0, 0, 0, 1), tick(255, 0xFFFFFF) }, 256);
    ASSERT_EQ(linear.colors.size(), 256u);
    ASSERT_EQ(cosine.colors.size(), 256u);
    for (int k = 0; k < 255; ++k) {
        SCOPED_TRACE(k);
        const double t = k / 255.0;
        const double s = 0.5 - 0.5 * std::cos(M_PI * t);
        EXPECT_NEAR(linear.colors[static_cast<size_t>(k)].g, 65280.0 * t, 1.0);
        EXPECT_NEAR(cosine.colors[static_cast<size_t>(k)].g, 65280.0 * s, 1.0);
    }
    // Slow at both ends.
    EXPECT_LT(cosine.colors[10].g, linear.colors[10].g);
    EXPECT_GT(cosine.colors[245].g, linear.colors[245].g);
}

// Each segment runs in the colour space of its first tick; tables by
// colorspacious (Lab, LCH, XYZ) and colorsys (HSV).
TEST(ColorTicksTest, RampsMatchOutsideConversions)
{
    // Five blocks of 256 rows, one ramp each. The first row of a block gives the colour space and
    // the start and end colours in hex, and columns 4 to 6 of every row give the expected 16-bit
    // red, green and blue.
    const std::vector<QStringList> rows = vxtest::readTable(QStringLiteral("pal_gen/ramps.csv"));
    ASSERT_EQ(rows.size(), 5u * 256u);
    for (size_t first = 0; first < rows.size(); first += 256) {
        const QStringList& head = rows[first];
        const int space = head[0].toInt();
        const unsigned int from = head[1].toUInt(nullptr, 16);
        const unsigned int to = head[2].toUInt(nullptr, 16);
        SCOPED_TRACE(colorSpaceTable[static_cast<size_t>(space)].name);
        const Palette<unsigned int> palette
            = createTicksPalette({ tick(0, from, space), tick(255, to) }, 256);
        ASSERT_EQ(palette.colors.size(), 256u);
        for (size_t k = 0; k < 256; ++k) {
            const QStringList& row = rows[first + k];
            const Color& got = palette.colors[k];
            SCOPED_TRACE(k);
            // colorspacious rounds the sRGB matrix; a few 16-bit units apart.
            EXPECT_NEAR(got.r, row[4].toDouble(), 40.0);
            EXPECT_NEAR(got.g, row[5].toDouble(), 40.0);
            EXPECT_NEAR(got.b, row[6].toDouble(), 40.0);
            // Every ramp entry must come back opaque, whatever space the segment ran in.
            EXPECT_EQ(got.a, 65535u);
        }
    }
}

} // namespace
