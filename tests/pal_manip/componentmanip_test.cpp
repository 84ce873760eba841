// Component offsets in a colour space: fitting into 0..1 with and without
// wrap, the round trip at offset 0, the edge cases of the controls and the
// "selected only" rule.

#include "pal_manip/componentmanip.h"

#include "palmaniptestsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

using namespace palmaniptest;

TEST(ComponentManip, FitComponent)
{
    struct Row {
        const char* name;
        double value;
        bool wrap;
        double fitted;
    };
    const Row rows[] = {
        { "WrapOneStays", 1.0, true, 1.0 },
        { "WrapTwoIsOne", 2.0, true, 1.0 },
        { "WrapAboveOne", 1.25, true, 0.25 },
        { "WrapFarAbove", 101.5, true, 0.5 },
        { "WrapBelowZero", -0.25, true, 0.75 },
        { "WrapMinusOneIsZero", -1.0, true, 0.0 },
        { "WrapFarBelow", -7.75, true, 0.25 },
        { "WrapInside", 0.4, true, 0.4 },
        { "ClampAbove", 1.7, false, 1.0 },
        { "ClampBelow", -0.3, false, 0.0 },
        { "ClampInside", 0.6, false, 0.6 },
        { "ClampNaN", std::numeric_limits<double>::quiet_NaN(), false, 0.0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_DOUBLE_EQ(fitComponent(row.value, row.wrap), row.fitted);
    }
    // Taking whole units off at once gives what taking them off one by one gives.
    for (double v = -5.0; v <= 6.0; v += 0.0625 + 1e-9) {
        double slow = v;
        while (slow > 1.0)
            slow -= 1.0;
        while (slow < 0.0)
            slow += 1.0;
        EXPECT_EQ(fitComponent(v, true), slow) << v;
    }
}

// In the spaces whose components all lie in 0..1, offsets 0 give the round trip.
TEST(ComponentManip, ZeroOffsetsAreTheRoundTrip)
{
    const Palette<unsigned int> source = spreadPalette(30);
    for (ColorSpaceType space : { COLORSPACE_RGB, COLORSPACE_CMY, COLORSPACE_CMYK }) {
        SCOPED_TRACE(colorSpaceTable[space].name);
        for (bool wrap : { false, true }) {
            const Palette<unsigned int> result
                = manipulateComponents(source, space, { 0, 0, 0, 0 }, wrap, {});
            for (std::size_t i = 0; i < source.colors.size(); ++i) {
                double c[4];
                toColorSpace(c, source.colors[i], space);
                EXPECT_EQ(result.colors[i], fromColorSpace(c, space)) << i;
            }
        }
    }
}

TEST(ComponentManip, RedOffsetWithAndWithoutWrap)
{
    Palette<unsigned int> source;
    source.addColor(0, 0x1000, 0x2000, 0x3000);
    source.addColor(0x4000, 0x5000, 0x6000, 0xffff);
    const Palette<unsigned int> clamped
        = manipulateComponents(source, COLORSPACE_RGB, { 100, 0, 0, 0 }, false, {});
    const Palette<unsigned int> wrapped
        = manipulateComponents(source, COLORSPACE_RGB, { 100, 0, 0, 0 }, true, {});
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(clamped.colors[i].r, 65535u);
        EXPECT_EQ(clamped.colors[i].a, 65535u); // back from a colour space: opaque
        const unsigned int red = source.colors[i].r;
        // r / 65535 + 1 wraps back to itself, except 0, which becomes 1.
        EXPECT_NEAR(wrapped.colors[i].r, red == 0 ? 65535.0 : red, 1.0);
    }
}

TEST(ComponentManip, LabLightnessClampsToOne)
{
    const Palette<unsigned int> source = spreadPalette(20);
    const Palette<unsigned int> result
        = manipulateComponents(source, COLORSPACE_LAB, { 0, 0, 0, 0 }, false, {});
    // On the Lab scale, L = 1 is almost black.
    for (const Color& c : result.colors) {
        EXPECT_LT(c.r, 0x1000u);
        EXPECT_LT(c.g, 0x1000u);
        EXPECT_LT(c.b, 0x1000u);
    }
}

TEST(ComponentManip, SelectedOnlyCopiesTheOthersExactly)
{
    const Palette<unsigned int> source = fourEntries();
    const Palette<unsigned int> every
        = manipulateComponents(source, COLORSPACE_HSV, { 10, -20, 30, 0 }, true, {});
    const Palette<unsigned int> some
        = manipulateComponents(source, COLORSPACE_HSV, { 10, -20, 30, 0 }, true, { 0, 2 });
    EXPECT_EQ(some.colors,
        (std::vector<Color> { every.colors[0], source.colors[1], every.colors[2], source.colors[3] }));
    EXPECT_TRUE(manipulateComponents(Palette<unsigned int>(), COLORSPACE_LAB, { 1, 2, 3, 4 }, true, {})
                    .colors.empty());
}

// The fourth offset acts in CMYK only, whatever its control shows.
TEST(ComponentManip, FourthComponent)
{
    const Palette<unsigned int> source = spreadPalette(10);
    EXPECT_EQ(manipulateComponents(source, COLORSPACE_RGB, { 0, 0, 0, 50 }, false, {}).colors,
        manipulateComponents(source, COLORSPACE_RGB, { 0, 0, 0, 0 }, false, {}).colors);
    for (const Color& c : manipulateComponents(source, COLORSPACE_CMYK, { 0, 0, 0, 100 }, false, {}).colors)
        EXPECT_EQ(c, Color(0, 0, 0, 65535));
}

} // namespace
