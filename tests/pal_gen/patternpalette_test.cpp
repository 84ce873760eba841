// Pattern palettes: every pattern with and without mirror, fixed size and
// width 0, the limit that stops a pattern early, and empty sources.

#include "pal_gen/patternpalette.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using Color = RGBAColor<unsigned int>;

// Colours named by letters: A, B, C, D are source colours, g the divider and
// k the opaque black of full extrusion.
Color colorOf(char name)
{
    switch (name) {
    case 'g':
        return Color(1000, 2000, 3000, 65535);
    case 'k':
        return Color(0, 0, 0, 65535);
    default:
        // Source letters map to red steps of 4096 (A is 4096, B is 8192) with a partial alpha of
        // 40000, so they never equal g or k.
        return Color(static_cast<unsigned int>(name - 'A' + 1) * 4096, 0, 512, 40000);
    }
}

Palette<unsigned int> paletteOf(const std::string& names)
{
    Palette<unsigned int> palette;
    for (char name : names)
        palette.addColor(colorOf(name));
    return palette;
}

std::string namesOf(const Palette<unsigned int>& palette)
{
    std::string names;
    for (const Color& color : palette.colors) {
        char found = '?';
        // A colour matching none of the letters shows as '?', so any colour the generator makes up
        // itself fails the comparison.
        for (char name : std::string("ABCDEFgk")) {
            if (colorOf(name) == color)
                found = name;
        }
        names += found;
    }
    return names;
}

struct PatternCase {
    const char* name;
    std::string source;
    int pattern;
    int width;
    int dividerSize;
    bool mirror;
    bool fix;
    int maximum;
    std::string expected;
};

TEST(PatternPaletteTest, Patterns)
{
    // Interlacing repeats each colour width times with dividerSize dividers between colours,
    // giving AA g BB g CC. Mirroring appends the reverse. With width 0, only the two gaps of two
    // dividers remain. Poor man's dithering on one colour with width 3 builds the rows A gg, AA g,
    // AAA. The maximum cuts the output: AAgBBgCC limited to 5 gives AAgBB. A fixed size gives
    // exactly the source's length, cutting or filling with dividers. A pattern number outside the
    // list, or a maximum of 0, gives nothing.
    const PatternCase cases[] = {
        { "interlacing", "ABC", PATTERN_INTERLACING, 2, 1, false, false, 1000, "AAgBBgCC" },
        { "interlacing mirrored", "AB", PATTERN_INTERLACING, 1, 0, true, false, 1000, "ABBA" },
        { "interlacing width 0", "ABC", PATTERN_INTERLACING, 0, 2, false, false, 1000, "gggg" },
        { "interlacing width 0, no dividers", "ABC", PATTERN_INTERLACING, 0, 0, false, false, 1000, "" },
        { "poor man's dithering", "AB", PATTERN_POOR_MANS_DITHERING, 2, 1, false, false, 1000, "AgAABABB" },
        { "poor man's dithering width 3", "A", PATTERN_POOR_MANS_DITHERING, 3, 1, false, false, 1000,
            "AggAAgAAA" },
        { "poor man's dithering mirrored", "AB", PATTERN_POOR_MANS_DITHERING, 2, 1, true, false, 1000,
            "AgAABABBBBABAAgA" },
        { "poor man's dithering width 0", "AB", PATTERN_POOR_MANS_DITHERING, 0, 1, false, false, 1000, "" },
        { "full extrusion", "AB", PATTERN_FULL_EXTRUSION, 1, 1, false, false, 1000, "AkAAgAB" },
        { "full extrusion of three", "ABC", PATTERN_FULL_EXTRUSION, 1, 1, false, false, 1000,
            "AkAAgABBAgABC" },
        { "full extrusion width 0", "AB", PATTERN_FULL_EXTRUSION, 0, 1, false, false, 1000, "Akg" },
        { "full extrusion mirrored", "AB", PATTERN_FULL_EXTRUSION, 1, 1, true, false, 1000,
            "AkAAgABBAgAAkA" },
        { "half extrusion", "ABC", PATTERN_HALF_EXTRUSION, 1, 1, false, false, 1000, "AgABgABC" },
        { "half extrusion width 2", "AB", PATTERN_HALF_EXTRUSION, 2, 1, false, false, 1000, "AAgAABB" },
        { "half extrusion width 0", "AB", PATTERN_HALF_EXTRUSION, 0, 1, false, false, 1000, "g" },
        { "bumped two colours", "AB", PATTERN_BUMPED, 1, 1, false, false, 1000, "Ag" },
        { "bumped two colours mirrored", "AB", PATTERN_BUMPED, 1, 1, true, false, 1000, "AgAg" },
        // i = 0: A g; i = 1: B A g; i = 2: D, one C, B, g. Middle C, 4 × D, C, g.
        { "bumped four colours", "ABCD", PATTERN_BUMPED, 1, 1, false, false, 1000, "AgBAgDCBgCDD" },
        { "bumped four colours mirrored", "ABCD", PATTERN_BUMPED, 1, 1, true, false, 1000,
            "AgBAgDCBgCDDDDCgDCBgBAgAg" },
        { "bumped cut in the middle", "ABCD", PATTERN_BUMPED, 1, 1, false, false, 10, "AgBAgDCBgC" },
        { "bumped cut in the back", "ABCD", PATTERN_BUMPED, 1, 1, true, false, 20, "AgBAgDCBgCDDDDCgDCBg" },
        { "bumped ignores the width", "ABC", PATTERN_BUMPED, 0, 0, false, false, 1000, "ABABCC" },
        { "bumped one colour", "A", PATTERN_BUMPED, 1, 1, false, false, 1000, "" },
        { "limit cuts", "ABC", PATTERN_INTERLACING, 2, 1, false, false, 5, "AAgBB" },
        { "limit cuts the mirror", "AB", PATTERN_INTERLACING, 2, 1, true, false, 7, "AAgBBBB" },
        { "fixed size fills", "AB", PATTERN_INTERLACING, 0, 0, false, true, 1000, "gg" },
        { "fixed size cuts", "AB", PATTERN_INTERLACING, 2, 1, true, true, 1000, "AA" },
        { "fixed size bumped", "ABC", PATTERN_BUMPED, 1, 1, true, true, 1000, "AgB" },
        { "pattern outside the list", "AB", 7, 1, 1, false, false, 1000, "" },
        { "maximum 0", "AB", PATTERN_INTERLACING, 1, 1, false, false, 0, "" },
    };
    for (const PatternCase& c : cases) {
        SCOPED_TRACE(c.name);
        PatternSettings settings;
        settings.pattern = c.pattern;
        settings.width = c.width;
        settings.divider = colorOf('g');
        settings.dividerSize = c.dividerSize;
        settings.mirror = c.mirror;
        const Palette<unsigned int> result
            = generatePatternPalette(paletteOf(c.source), settings, c.fix, c.maximum);
        EXPECT_EQ(namesOf(result), c.expected);
        // Generated palettes never carry attributes in these cases.
        EXPECT_TRUE(result.attributes.empty());
    }
}

TEST(PatternPaletteTest, EmptySourceGivesAnEmptyPaletteForEveryPattern)
{
    for (int pattern = 0; pattern < PATTERN_COUNT; ++pattern) {
        for (bool mirror : { false, true }) {
            for (bool fix : { false, true }) {
                // Pattern, mirror and fixed-size flag are packed into one number, so a failure
                // names its combination.
                SCOPED_TRACE(pattern * 4 + mirror * 2 + fix);
                PatternSettings settings;
                settings.pattern = pattern;
                settings.mirror = mirror;
                EXPECT_TRUE(
                    generatePatternPalette(Palette<unsigned int>(), settings, fix, 1000).colors.empty());
            }
        }
    }
}

// Patterns that would grow with the square of the source stop at the limit.
TEST(PatternPaletteTest, LargeSourcesStopAtTheLimit)
{
    Palette<unsigned int> source;
    // These are 65536 distinct greys.
    for (unsigned int i = 0; i < 65536; ++i)
        source.addColor(i, i, i, 65535);
    for (int pattern = 0; pattern < PATTERN_COUNT; ++pattern) {
        SCOPED_TRACE(pattern);
        PatternSettings settings;
        settings.pattern = pattern;
        // With width 256, 256 dividers and mirror on, every pattern would grow far past 65536
        // entries if nothing stopped it.
        settings.width = 256;
        settings.dividerSize = 256;
        settings.mirror = true;
        EXPECT_EQ(generatePatternPalette(source, settings, false, 65536).colors.size(), 65536u);
        // With a fixed size the result has the source's 65536 entries even though the maximum is
        // 10, so the fixed size wins over the maximum.
        EXPECT_EQ(generatePatternPalette(source, settings, true, 10).colors.size(), 65536u);
    }
}

} // namespace
