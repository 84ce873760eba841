/*
 * Runs parameterised cases through QA_Popularity. Each case adds colours a given number of times,
 * sets a palette size and compares the resulting 0x00RRGGBB list. The expected list holds the
 * means of the most crowded cells, fullest first, with at most size entries.
 */
#include "img_manip/qa_popularity.h"
#include "quantizetestsupport.h"

#include <gtest/gtest.h>

namespace
{

struct PopularityCase {
    const char* name;
    std::vector<std::pair<unsigned int, int>> pixels; // colour, how many times it is added
    int size;
    std::vector<unsigned int> expected;
};

class PopularityTest : public ::testing::TestWithParam<PopularityCase>
{
};

TEST_P(PopularityTest, GivesMeansOfTheMostCrowdedCells)
{
    const PopularityCase& c = GetParam();
    QA_Popularity popularity;
    // Each colour is added one pixel at a time, so a count of n weighs that colour n times in its
    // cell's count and mean.
    for (const auto& [rgb, times] : c.pixels)
        for (int i = 0; i < times; ++i)
            popularity.addColor(rgb);
    // Size 0 must give an empty palette, and a size above the number of filled cells gives every
    // filled cell.
    popularity.setSize(c.size);
    Palette<unsigned int> out;
    popularity.getPalette(out);
    EXPECT_EQ(qtest::colorsOf(out), c.expected);
}

// The lambda below turns each case name into the test name, so names must be distinct gtest
// identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, PopularityTest,
    ::testing::Values(PopularityCase { "FewerCellsThanSize", { { 0x102030, 2 }, { 0x405060, 1 } }, 10,
                          { 0x102030, 0x405060 } },
        // counts 5, 1, 3: the two fullest cells, fullest first
        PopularityCase { "MostPixelsFirst", { { 0x100000, 5 }, { 0x200000, 1 }, { 0x300000, 3 } }, 2,
            { 0x100000, 0x300000 } },
        // (100,100,100) x1 and (103,101,102) x3 share a cell: mean (409/4, 403/4, 406/4) truncated
        PopularityCase { "LowBitsMerge", { { 0x646464, 1 }, { 0x676566, 3 } }, 4, { 0x666465 } },
        // 0xFF alpha byte is ignored
        PopularityCase { "AlphaByteIgnored", { { 0xFF0A0B0C, 1 } }, 4, { 0x0A0B0C } },
        PopularityCase { "SizeZero", { { 0x102030, 2 } }, 0, {} }),
    [](const ::testing::TestParamInfo<PopularityCase>& info) { return std::string(info.param.name); });

} // namespace
