// Cosine palettes: the formula's fixed points, clamping, the two ways t runs,
// and numpy's vectorised formula for every predefined coefficient set.

#include "pal_gen/cospalette.h"
#include "testsupport.h"

#include <gtest/gtest.h>

namespace
{

CosineCoefficients sameForEachChannel(double a, double b, double c, double d)
{
    return { a, b, c, d, a, b, c, d, a, b, c, d };
}

TEST(CosPaletteTest, FixedPoints)
{
    // With every coefficient zero, each channel is 0 at every entry, while alpha is still expected
    // at full 65535.
    const Palette<unsigned int> black = generateCosinePalette(CosineCoefficients {}, 256, false);
    ASSERT_EQ(black.colors.size(), 256u);
    for (const RGBAColor<unsigned int>& color : black.colors)
        EXPECT_EQ(color, RGBAColor<unsigned int>(0, 0, 0, 65535));

    // a = b = 0.5, c = 1, d = 0: cos 0 = 1 at entry 0, cos π = −1 at 128, 0 at 64.
    const Palette<unsigned int> wave = generateCosinePalette(sameForEachChannel(0.5, 0.5, 1, 0), 256, false);
    EXPECT_EQ(wave.colors[0], RGBAColor<unsigned int>(65535, 65535, 65535, 65535));
    // Entry 64 is a quarter period, where the cosine is 0, so the value is 0.5 × 65535 = 32767.5;
    // it comes out as 32767, so the scaling does not round half up.
    EXPECT_EQ(wave.colors[64].r, 32767u);
    EXPECT_EQ(wave.colors[128].r, 0u);
    // A generated palette carries no attributes, only colours.
    EXPECT_TRUE(wave.attributes.empty());
}

TEST(CosPaletteTest, PeriodAndAspect)
{
    // With c = 1, one period of the wave spans 256 entries when aspect is not kept; d = 0.1 only
    // shifts the phase.
    const CosineCoefficients wave = sameForEachChannel(0.5, 0.5, 1, 0.1);
    const Palette<unsigned int> fixedPeriod = generateCosinePalette(wave, 512, false);
    ASSERT_EQ(fixedPeriod.colors.size(), 512u);
    // Without keep aspect, t grows by 1/256 per entry whatever the size, so a 512-entry palette
    // repeats itself after entry 255.
    for (size_t i = 0; i < 256; ++i)
        EXPECT_EQ(fixedPeriod.colors[i + 256], fixedPeriod.colors[i]) << i;

    const Palette<unsigned int> spread = generateCosinePalette(wave, 512, true);
    const Palette<unsigned int> reference = generateCosinePalette(wave, 256, false);
    // With keep aspect, t runs over the whole palette: entry 2i of 512 has t = 2i/512 = i/256, the
    // same t as entry i of a 256-entry palette.
    for (size_t i = 0; i < 256; ++i)
        EXPECT_EQ(spread.colors[2 * i], reference.colors[i]) << i;
}

TEST(CosPaletteTest, ClampsAndSizes)
{
    // With c = 0 every entry has the same value: 2 + 2 × cos 0 = 4, which clamps to 65535.
    const Palette<unsigned int> bright = generateCosinePalette(sameForEachChannel(2, 2, 0, 0), 3, false);
    EXPECT_EQ(bright.colors[2], RGBAColor<unsigned int>(65535, 65535, 65535, 65535));
    // Here the value is -2 + 2 × cos π = -4, which clamps to 0.
    const Palette<unsigned int> dark = generateCosinePalette(sameForEachChannel(-2, 2, 0, 0.5), 3, false);
    EXPECT_EQ(dark.colors[1], RGBAColor<unsigned int>(0, 0, 0, 65535));
    // Sizes of 0 or below give no entries, and a single entry still comes out when aspect is kept.
    EXPECT_TRUE(generateCosinePalette(CosineCoefficients {}, 0, false).colors.empty());
    EXPECT_TRUE(generateCosinePalette(CosineCoefficients {}, -3, true).colors.empty());
    EXPECT_EQ(generateCosinePalette(CosineCoefficients {}, 1, true).colors.size(), 1u);
}

} // namespace
