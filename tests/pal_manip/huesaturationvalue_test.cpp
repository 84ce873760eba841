// Hue, saturation and value of palette entries: against Python's colorsys,
// the edge cases of the controls and the "selected only" rule.

#include "pal_manip/huesaturationvalue.h"

#include "palmaniptestsupport.h"
#include "utils/colorspace.h"

#include <gtest/gtest.h>

namespace
{

using namespace palmaniptest;

// Tests adjustHueSaturationValue(palette, hue, saturation, value, colorize, selection). First,
// each row of the hsv.csv reference table supplies the colorize flag, hue, saturation and value in
// columns 0 to 3 and the expected colours from column 4 on, compared within 1. Next come edge
// cases over a 40-entry spread palette. Last comes the rule that an entry outside the selection is
// copied exactly.
TEST(HueSaturationValue, AgainstColorsys)
{
    const ReferenceTable table = loadReference(QStringLiteral("hsv.csv"));
    const int n = static_cast<int>(table.palette.colors.size());
    for (const QStringList& row : table.rows) {
        SCOPED_TRACE(row.mid(0, 4).join(QLatin1Char(',')).toStdString());
        const Palette<unsigned int> result = adjustHueSaturationValue(
            table.palette, row[1].toInt(), row[2].toInt(), row[3].toInt(), row[0] == QLatin1String("1"), {});
        expectNear(result.colors, colorsFrom(row, 4, n), 1);
    }
}

TEST(HueSaturationValue, EdgeCases)
{
    const Palette<unsigned int> source = spreadPalette(40);
    // Adjusts every entry, since the selection is empty.
    const auto hsv = [&source](int hue, int saturation, int value, bool colorize) {
        return adjustHueSaturationValue(source, hue, saturation, value, colorize, {});
    };
    // Hue 180 and -180 shift alike; colorize sets both to hue 180.
    EXPECT_EQ(hsv(180, 0, 0, false).colors, hsv(-180, 0, 0, false).colors);
    EXPECT_EQ(hsv(180, 10, 0, true).colors, hsv(-180, 10, 0, true).colors);
    const Palette<unsigned int> zero = hsv(0, 0, 0, false);
    // Saturation -100 removes all colour, so every entry becomes a grey with r = g = b.
    const Palette<unsigned int> grey = hsv(30, -100, 0, false);
    // Value -100 gives opaque black whatever the hue, saturation or colorize.
    const Palette<unsigned int> black = hsv(-70, 40, -100, true);
    for (std::size_t i = 0; i < source.colors.size(); ++i) {
        SCOPED_TRACE(i);
        const Color& c = source.colors[i];
        // All at 0: the HSV round trip, opaque.
        expectNear({ zero.colors[i] }, { Color(c.r, c.g, c.b, 65535) }, 1);
        // Colorize at hue 180 sets that hue. Near-grey results are skipped because their hue is
        // not defined.
        const HSVAColor<double> colorized = toHSVA(hsv(180, 0, 0, true).colors[i]);
        if (colorized.s > 0.01) {
            EXPECT_NEAR(colorized.h, 180.0, 0.5);
        }
        EXPECT_EQ(grey.colors[i].r, grey.colors[i].g);
        EXPECT_EQ(grey.colors[i].g, grey.colors[i].b);
        EXPECT_EQ(black.colors[i], Color(0, 0, 0, 65535));
    }
}

TEST(HueSaturationValue, SelectedOnlyCopiesTheOthersExactly)
{
    const Palette<unsigned int> source = fourEntries();
    const Palette<unsigned int> every = adjustHueSaturationValue(source, 90, 20, -10, false, {});
    // Only entries 1 and 3 are adjusted. The others match the source, and the result carries no
    // attributes.
    const Palette<unsigned int> some = adjustHueSaturationValue(source, 90, 20, -10, false, { 1, 3 });
    ASSERT_EQ(some.colors.size(), 4u);
    EXPECT_TRUE(some.attributes.empty());
    EXPECT_EQ(some.colors[0], source.colors[0]);
    EXPECT_EQ(some.colors[1], every.colors[1]);
    EXPECT_EQ(some.colors[2], source.colors[2]);
    EXPECT_EQ(some.colors[3], every.colors[3]);
    EXPECT_TRUE(adjustHueSaturationValue(Palette<unsigned int>(), 10, 10, 10, true, {}).colors.empty());
}

} // namespace
