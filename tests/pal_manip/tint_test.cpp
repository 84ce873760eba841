// Tint and gradient tint: against ImageMagick's -colorize and skimage's Lab,
// LCH and Luv, the opacity ends, the run of entries between the two indices
// and the "selected only" rule.

#include "pal_manip/tint.h"

#include "palmaniptestsupport.h"

#include <QColor>
#include <gtest/gtest.h>

namespace
{

using namespace palmaniptest;

Color fromName(const QString& name)
{
    const QColor color(name);
    return Color(static_cast<unsigned int>(color.red()) * 256, static_cast<unsigned int>(color.green()) * 256,
        static_cast<unsigned int>(color.blue()) * 256, 65535);
}

TEST(Tint, AgainstImageMagickColorize)
{
    const ReferenceTable table = loadReference(QStringLiteral("tint.csv"));
    const int n = static_cast<int>(table.palette.colors.size());
    for (const QStringList& row : table.rows) {
        SCOPED_TRACE(row.mid(0, 2).join(QLatin1Char(',')).toStdString());
        const int opacity = row[0].toInt();
        const Palette<unsigned int> result = tintPalette(table.palette, fromName(row[1]), opacity, {});
        expectNear(result.colors, colorsFrom(row, 2, n, 3), 1, false);
        // Alpha blends towards the tint's opaque alpha like a channel.
        for (int i = 0; i < n; ++i) {
            const double a = table.palette.colors[static_cast<std::size_t>(i)].a;
            EXPECT_NEAR(
                result.colors[static_cast<std::size_t>(i)].a, a + (65535.0 - a) * opacity / 100.0, 1.0);
        }
    }
}

TEST(Tint, OpacityEndsAndSelection)
{
    const Palette<unsigned int> source = fourEntries();
    const Color tint = fromName(QStringLiteral("#acf9ff"));
    EXPECT_EQ(tintPalette(source, tint, 0, {}).colors, source.colors);
    for (const Color& c : tintPalette(source, tint, 100, {}).colors)
        EXPECT_EQ(c, tint);
    const Palette<unsigned int> some = tintPalette(source, tint, 100, { 0, 2 });
    EXPECT_EQ(some.colors, (std::vector<Color> { tint, source.colors[1], tint, source.colors[3] }));
    EXPECT_TRUE(some.attributes.empty());
}

GradientTint rgbGradient(int begin, int end)
{
    GradientTint gradient;
    gradient.beginColor = fromName(QStringLiteral("#aa0000"));
    gradient.endColor = fromName(QStringLiteral("#ffff00"));
    gradient.beginOpacity = 20;
    gradient.endOpacity = 40;
    gradient.beginIndex = begin;
    gradient.endIndex = end;
    return gradient;
}

TEST(GradientTint, AgainstSkimageInLabLchLuv)
{
    const ReferenceTable table = loadReference(QStringLiteral("gradient.csv"));
    const int n = static_cast<int>(table.palette.colors.size());
    for (const QStringList& row : table.rows) {
        SCOPED_TRACE(row.mid(0, 7).join(QLatin1Char(',')).toStdString());
        GradientTint gradient;
        gradient.space = static_cast<ColorSpaceType>(row[0].toInt());
        gradient.beginColor = fromName(row[1]);
        gradient.beginOpacity = row[2].toInt();
        gradient.endColor = fromName(row[3]);
        gradient.endOpacity = row[4].toInt();
        gradient.beginIndex = row[5].toInt();
        gradient.endIndex = row[6].toInt();
        const Palette<unsigned int> result = gradientTintPalette(table.palette, gradient, {});
        // skimage's matrices carry a few other digits than ours; after truncation that is one unit.
        expectNear(result.colors, colorsFrom(row, 7, n), 1);
    }
}

TEST(GradientTint, EndsRunAndSelection)
{
    const Palette<unsigned int> source = spreadPalette(8);
    const GradientTint gradient = rgbGradient(0, 7);
    const Palette<unsigned int> full = gradientTintPalette(source, gradient, {});
    // Entry 0 takes the begin colour at the begin opacity, the last the end colour at the end one.
    EXPECT_EQ(full.colors[0], interpolateColor(source.colors[0], gradient.beginColor, 0.2));
    EXPECT_EQ(full.colors[7], interpolateColor(source.colors[7], gradient.endColor, 0.4));

    // Outside begin..end nothing changes, whatever the selection says.
    for (const std::set<int>& selection : { std::set<int>(), std::set<int> { 0, 1, 3, 6, 7 } }) {
        const Palette<unsigned int> run = gradientTintPalette(source, rgbGradient(2, 5), selection);
        for (std::size_t i = 0; i < 8; ++i) {
            SCOPED_TRACE(i);
            const bool inRun = i >= 2 && i <= 5;
            const bool chosen = selection.empty() || selection.count(static_cast<int>(i)) != 0;
            if (inRun && chosen) {
                EXPECT_NE(run.colors[i], source.colors[i]);
            } else {
                EXPECT_EQ(run.colors[i], source.colors[i]);
            }
        }
    }
}

// A settings text can put both ends on one entry: it takes the begin tint (t = 0), never 0 / 0.
TEST(GradientTint, EqualEndsTakeTheBeginTint)
{
    const Palette<unsigned int> source = spreadPalette(6);
    for (ColorSpaceType space : { COLORSPACE_RGB, COLORSPACE_LAB, COLORSPACE_HSV }) {
        SCOPED_TRACE(space);
        GradientTint gradient = rgbGradient(3, 3);
        gradient.space = space;
        const Palette<unsigned int> result = gradientTintPalette(source, gradient, {});
        double k[4];
        toColorSpace(k, gradient.beginColor, space);
        const Color tint = fromColorSpace(k, space);
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_EQ(
                result.colors[i], i == 3 ? interpolateColor(source.colors[i], tint, 0.2) : source.colors[i]);
    }
}

TEST(GradientTint, EndOnePastTheLastEntry)
{
    const Palette<unsigned int> source = spreadPalette(5);
    const GradientTint gradient = rgbGradient(1, 5);
    const Palette<unsigned int> result = gradientTintPalette(source, gradient, {});
    // The last entry gets t = (n - 1 - begin) / (n - begin) = 3 / 4.
    double k1[4], k2[4], k[4];
    toColorSpace(k1, gradient.beginColor, COLORSPACE_RGB);
    toColorSpace(k2, gradient.endColor, COLORSPACE_RGB);
    interpolateComponents(k, k1, k2, 0.75);
    EXPECT_EQ(result.colors[4],
        interpolateColor(source.colors[4], fromColorSpace(k, COLORSPACE_RGB), (0.4 - 0.2) * 0.75 + 0.2));
    EXPECT_EQ(result.colors[0], source.colors[0]);
    EXPECT_TRUE(gradientTintPalette(Palette<unsigned int>(), gradient, {}).colors.empty());
}

} // namespace

namespace
{

// Blends between saturated colours in Lab and Luv leave the RGB gamut; the channels are clamped
// to 0..65535 on the way back, so none spills into its neighbour when packed into 8-bit RGB.
TEST(GradientTint, OutOfGamutBlendsStayIn16Bits)
{
    Palette<unsigned int> source;
    for (int i = 0; i < 33; ++i)
        source.addColor(0x8000, 0x8000, 0x8000, 0xffff);
    for (ColorSpaceType space : { COLORSPACE_LAB, COLORSPACE_LUV, COLORSPACE_LCH, COLORSPACE_XYZ }) {
        SCOPED_TRACE(space);
        GradientTint gradient;
        gradient.beginColor = Color(0, 0, 0xff00, 65535);
        gradient.endColor = Color(0xff00, 0xff00, 0, 65535);
        gradient.beginOpacity = 100;
        gradient.endOpacity = 100;
        gradient.endIndex = 32;
        gradient.space = space;
        bool clamped = false;
        for (const Color& c : gradientTintPalette(source, gradient, {}).colors) {
            for (unsigned int channel : { c.r, c.g, c.b, c.a }) {
                EXPECT_LE(channel, 65535u);
                clamped = clamped || channel == 0 || channel == 65535;
            }
        }
        EXPECT_TRUE(clamped);
    }
}

} // namespace
