/*
 * Checks the fixed palette builders: the 256-step grayscale ramp, the 766-step near-gray extended
 * ramp and hue palettes of any size. For each it checks sizes, exact entries, that no attributes
 * are set, and that hue entries agree with fromHSVA and with the hue-rotation builders.
 */
#include "model/fixedpalettes.h"

#include <gtest/gtest.h>

namespace
{

using Color = RGBAColor<unsigned int>;

TEST(FixedPalettesTest, Grayscale)
{
    const Palette<unsigned int> palette = createGrayscalePalette();
    ASSERT_EQ(palette.colors.size(), 256u);
    EXPECT_TRUE(palette.attributes.empty());
    // Entry i puts 8-bit level i in the high byte of each channel and leaves the low byte zero,
    // with full alpha.
    for (unsigned int i = 0; i < 256; ++i)
        EXPECT_EQ(palette.colors[i], Color(i * 256, i * 256, i * 256, 65535)) << "entry " << i;
    // Not full-scale white: 8-bit 255 stored as 255 * 256.
    EXPECT_EQ(palette.colors[255], Color(65280, 65280, 65280, 65535));
}

TEST(FixedPalettesTest, ExtendedGrayscale)
{
    const Palette<unsigned int> palette = createExtendedGrayscalePalette();
    ASSERT_EQ(palette.colors.size(), 766u);
    EXPECT_TRUE(palette.attributes.empty());
    // Levels rise one channel at a time, red first, then green, then blue, so the level sum goes
    // 0, 1, 2, 3, 4. Alpha here is 65280, that is 255 * 256.
    const Color head[] = { Color(0, 0, 0, 65280), Color(256, 0, 0, 65280), Color(256, 256, 0, 65280),
        Color(256, 256, 256, 65280), Color(512, 256, 256, 65280) };
    for (std::size_t i = 0; i < std::size(head); ++i)
        EXPECT_EQ(palette.colors[i], head[i]) << "entry " << i;
    // Entry 764 is levels 255, 255, 254, summing to 764, one step short of white at entry 765.
    EXPECT_EQ(palette.colors[764], Color(65280, 65280, 65024, 65280));
    EXPECT_EQ(palette.colors[765], Color(65280, 65280, 65280, 65280));
    for (unsigned int k = 0; k < 766; ++k) {
        const Color& c = palette.colors[k];
        SCOPED_TRACE(k);
        // Each channel holds a whole 8-bit level, and the three levels add up to the index k. So
        // the last index is 3 * 255 = 765.
        EXPECT_EQ(c.r % 256 + c.g % 256 + c.b % 256, 0u);
        EXPECT_EQ((c.r >> 8) + (c.g >> 8) + (c.b >> 8), k);
        // Near-gray: no component differs from another by more than one level.
        EXPECT_LE((c.r >> 8) - (c.b >> 8), 1u);
        EXPECT_GE(c.r, c.g);
        EXPECT_GE(c.g, c.b);
        EXPECT_EQ(c.a, 65280u);
    }
}

TEST(FixedPalettesTest, HuePaletteOfSix)
{
    const Palette<unsigned int> palette = createHuePalette(6);
    const Color expected[] = {
        Color(65535, 0, 0, 65535), // red
        Color(65535, 65535, 0, 65535), // yellow
        Color(0, 65535, 0, 65535), // green
        Color(0, 65535, 65535, 65535), // cyan
        Color(0, 0, 65535, 65535), // blue
        Color(65535, 0, 65535, 65535), // magenta
    };
    ASSERT_EQ(palette.colors.size(), 6u);
    EXPECT_TRUE(palette.attributes.empty());
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(palette.colors[i], expected[i]) << "entry " << i;
}

TEST(FixedPalettesTest, HuePaletteOfFour)
{
    // Four hues step 90 degrees apart; at 90 and 270 one channel is half of 65535, 32767.5, stored
    // without rounding up.
    const Palette<unsigned int> palette = createHuePalette(4);
    ASSERT_EQ(palette.colors.size(), 4u);
    EXPECT_EQ(palette.colors[0], Color(65535, 0, 0, 65535));
    EXPECT_EQ(palette.colors[1], Color(32767, 65535, 0, 65535)); // hue 90, truncated
    EXPECT_EQ(palette.colors[2], Color(0, 65535, 65535, 65535));
    EXPECT_EQ(palette.colors[3], Color(32767, 0, 65535, 65535)); // hue 270
}

TEST(FixedPalettesTest, HuePaletteFollowsFromHSVA)
{
    const Palette<unsigned int> palette = createHuePalette(7);
    ASSERT_EQ(palette.colors.size(), 7u);
    // Entry i must equal fromHSVA of hue i * 360 / 7 at full saturation, value and alpha, exactly
    // and not just nearly.
    for (unsigned int i = 0; i < 7; ++i)
        EXPECT_EQ(palette.colors[i], fromHSVA(HSVAColor<double>(i * (360.0 / 7), 1, 1, 1))) << i;
}

TEST(FixedPalettesTest, HuePaletteSizes)
{
    struct Case {
        const char* name;
        Palette<unsigned int> palette;
        std::size_t size;
    };
    // Size 0 gives an empty palette, size 1 only red, and the rotation builders give their stated
    // sizes.
    const Case cases[] = {
        { "empty", createHuePalette(0), 0 },
        { "one is red", createHuePalette(1), 1 },
        { "rot 1024", createHueRotPalette1024(), 1024 },
        { "rot 256", createHueRotPalette256(), 256 },
        { "rot n", createHueRotPalette(300), 300 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.palette.colors.size(), c.size);
        if (c.size > 0) {
            // Every non-empty hue palette starts at hue 0, full red.
            EXPECT_EQ(c.palette.colors[0], Color(65535, 0, 0, 65535));
        }
        for (const Color& color : c.palette.colors) {
            EXPECT_EQ(color.a, 65535u);
            EXPECT_LE(color.r, 65535u);
            EXPECT_LE(color.g, 65535u);
            EXPECT_LE(color.b, 65535u);
        }
    }
    // The fixed-size rotation builders must give the same colours as createHuePalette of the same
    // size.
    EXPECT_EQ(createHueRotPalette1024().colors, createHuePalette(1024).colors);
    EXPECT_EQ(createHueRotPalette256().colors, createHuePalette(256).colors);
}

} // namespace
