#include "img_manip/qa_mediancut.h"
#include "quantizetestsupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using Entries = std::vector<std::pair<unsigned int, unsigned int>>;

struct MedianCutCase {
    const char* name;
    Entries entries;
    int size;
    std::vector<unsigned int> expected; // 0x00RRGGBB in palette order
};

class MedianCutTest : public ::testing::TestWithParam<MedianCutCase>
{
};

TEST_P(MedianCutTest, GivesBoxMeansInSplitOrder)
{
    const MedianCutCase& c = GetParam();
    QA_MedianCut cut(c.entries);
    cut.setSize(c.size);
    Palette<unsigned int> out;
    cut.getPalette(out);
    EXPECT_EQ(qtest::colorsOf(out), c.expected);
    for (const auto& color : out.colors)
        EXPECT_EQ(color.a, 65535u);
}

INSTANTIATE_TEST_SUITE_P(Cases, MedianCutTest,
    ::testing::Values(
        // size 0 and 1: no split, the count-weighted mean, truncated: red (0*3 + 100*1) / 4 = 25
        MedianCutCase { "SizeZeroIsMean", { { 0x000000, 3 }, { 0x640000, 1 } }, 0, { 0x190000 } },
        MedianCutCase { "SizeOneIsMean", { { 0x000000, 3 }, { 0x640000, 1 } }, 1, { 0x190000 } },
        // more boxes wanted than colours: each colour alone (breadth-first order)
        MedianCutCase { "MoreBoxesThanColours", { { 0x0A0000, 1 }, { 0x640000, 1 }, { 0xC80000, 1 } }, 10,
            { 0x0A0000, 0x640000, 0xC80000 } },
        // 3 of 4 pixels sort first: the running sum passes half at the first
        // entry, so the split moves to the second entry
        MedianCutCase { "HeavyColourFirst", { { 0x0A0000, 3 }, { 0xC80000, 1 } }, 2, { 0x0A0000, 0xC80000 } },
        // 5 of 7 pixels sort last: the sum first exceeds half at it, it forms the upper box alone
        MedianCutCase { "HeavyColourLast", { { 0xC80000, 5 }, { 0x0A0000, 1 }, { 0x640000, 1 } }, 2,
            { 0x370000, 0xC80000 } },
        // n = 3: the first box splits, then its older half; the untouched half comes first
        MedianCutCase { "ThreeBoxes", { { 0x000000, 1 }, { 0x320000, 1 }, { 0x640000, 1 }, { 0x960000, 1 } },
            3, { 0x7D0000, 0x000000, 0x320000 } },
        // green and blue ranges tie at 100: green wins, so the split is by green
        // (lower: black; upper: two blues and one green, mean g 33, b 66)
        MedianCutCase { "GreenWinsTieWithBlue", { { 0x000000, 1 }, { 0x006400, 1 }, { 0x000064, 2 } }, 2,
            { 0x000000, 0x002142 } },
        // an empty list (an image without pixels) gives no colours
        MedianCutCase { "NoEntries", {}, 4, {} }),
    [](const ::testing::TestParamInfo<MedianCutCase>& info) { return std::string(info.param.name); });

} // namespace
