#include "img_manip/qa_wu.h"
#include "quantizetestsupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

std::vector<unsigned int> wuPalette(const std::vector<std::pair<unsigned int, int>>& pixels, int size)
{
    int total = 0;
    for (const auto& p : pixels)
        total += p.second;
    QA_Wu wu(total);
    for (const auto& [rgb, times] : pixels)
        for (int i = 0; i < times; ++i)
            wu.addColor(rgb);
    wu.setSize(size);
    Palette<unsigned int> out;
    wu.getPalette(out);
    return qtest::colorsOf(out);
}

struct WuCase {
    const char* name;
    std::vector<std::pair<unsigned int, int>> pixels;
    int size;
    std::vector<unsigned int> expected;
};

class WuTest : public ::testing::TestWithParam<WuCase>
{
};

TEST_P(WuTest, GivesRefinedBoxMeansInBoxOrder)
{
    const WuCase& c = GetParam();
    EXPECT_EQ(wuPalette(c.pixels, c.size), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WuTest,
    ::testing::Values(
        // the first cut fails: one box, the colour once
        WuCase { "OneColour", { { 0x336699, 10 } }, 16, { 0x336699 } },
        // both colours in cell (0,0,0) cannot be separated: one entry, their mean
        WuCase { "SameCellMerges", { { 0x000000, 1 }, { 0x070707, 1 }, { 0xC8C8C8, 2 } }, 2,
            { 0x030303, 0xC8C8C8 } },
        // fewer occupied cells than wanted: cutting stops with every colour alone
        WuCase { "FewerCellsThanSize", { { 0xFF0000, 3 }, { 0x00FF00, 2 }, { 0x0000FF, 1 } }, 8,
            { 0x0000FF, 0xFF0000, 0x00FF00 } },
        WuCase { "SizeZero", { { 0x336699, 10 } }, 0, {} }),
    [](const ::testing::TestParamInfo<WuCase>& info) { return std::string(info.param.name); });

// 4096 colours in as many cells: a wanted size above the old 512-box table
// is honoured, and one above the histogram's 32768 cells stops when the
// colours run out instead of overrunning its table.
TEST(QA_Wu, LargeSizesStayWithinTheHistogram)
{
    std::vector<std::pair<unsigned int, int>> pixels;
    for (unsigned int r = 0; r < 16; ++r)
        for (unsigned int g = 0; g < 16; ++g)
            for (unsigned int b = 0; b < 16; ++b)
                pixels.push_back({ (r * 16) << 16 | (g * 16) << 8 | (b * 16), 1 });
    EXPECT_EQ(wuPalette(pixels, 600).size(), 600u);
    EXPECT_EQ(wuPalette(pixels, 40000).size(), 4096u);
}

} // namespace
