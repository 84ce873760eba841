// Persian raster palettes: fins of H + 1 entries, wrapping in both directions,
// exactly N entries whatever the source, and sources without colours.

#include "pal_gen/persianraster.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

Palette<unsigned int> paletteOf(const std::string& names)
{
    Palette<unsigned int> palette;
    for (char name : names)
        palette.addColor(static_cast<unsigned int>(name) << 8, 0, 0, 65535);
    return palette;
}

std::string namesOf(const Palette<unsigned int>& palette)
{
    std::string names;
    for (const RGBAColor<unsigned int>& color : palette.colors)
        names += static_cast<char>(color.r >> 8);
    return names;
}

struct RasterCase {
    const char* name;
    std::string source;
    // offset is the first source index. finHeight H gives fins of H + 1 entries. between steps the
    // start from one fin to the next, and inner steps within a fin. All indices wrap around the
    // source.
    int offset, finHeight, between, inner, size;
    std::string expected;
};

TEST(PersianRasterTest, Walks)
{
    // Traces: fins of two give A B | B C | C D | D A. An offset of -1 starts at D, giving D A | A
    // B. An offset of 7 over three colours starts at index 1 (B), and between 4 steps by 1 per
    // one-entry fin, giving B C A B. H = 3 gives ABCD, then the next fin starts at index 2 (C).
    const RasterCase cases[] = {
        { "fins of two", "ABCD", 0, 1, 1, 1, 8, "ABBCCDDA" },
        { "inner 0 repeats one colour per fin", "ABCD", 0, 2, 1, 0, 8, "AAABBBCC" },
        { "negative offset starts at the end", "ABCD", -1, 1, 1, 1, 4, "DAAB" },
        { "negative increments wrap backwards", "ABCD", 0, 2, -1, -1, 6, "ADCDCB" },
        { "offsets beyond the source wrap", "ABC", 7, 0, 4, 0, 4, "BCAB" },
        { "a fin of exactly N entries", "ABCD", 0, 7, 2, 1, 8, "ABCDABCD" },
        { "a fin of H + 1 entries, then the next", "ABCD", 0, 3, 2, 1, 6, "ABCDCD" },
        { "one-entry source", "A", 3, 1, 255, -255, 5, "AAAAA" },
        { "size 0", "ABCD", 0, 1, 1, 1, 0, "" },
        { "empty source", "", 0, 1, 1, 1, 8, "" },
    };
    for (const RasterCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Palette<unsigned int> result
            = generatePersianRaster(paletteOf(c.source), c.offset, c.finHeight, c.between, c.inner, c.size);
        EXPECT_EQ(namesOf(result), c.expected);
        EXPECT_TRUE(result.attributes.empty());
    }
}

TEST(PersianRasterTest, ExactlyNEntriesCopiedWithAlpha)
{
    Palette<unsigned int> source;
    source.addColor(1, 2, 3, 4);
    source.addColor(5, 6, 7, 8);
    // Fins have 17 entries, so entry 17 starts the second fin at index 0 + 4, which wraps to the
    // first colour over two colours. Alpha is copied as it is.
    const Palette<unsigned int> result = generatePersianRaster(source, 0, 16, 4, 4, 65536);
    ASSERT_EQ(result.colors.size(), 65536u);
    EXPECT_EQ(result.colors[0], RGBAColor<unsigned int>(1, 2, 3, 4));
    EXPECT_EQ(result.colors[17], RGBAColor<unsigned int>(1, 2, 3, 4));
}

} // namespace
