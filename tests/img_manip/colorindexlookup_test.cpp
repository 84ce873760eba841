#include "img_manip/colorindexlookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

namespace
{

unsigned int rgb(unsigned int r, unsigned int g, unsigned int b)
{
    return r << 16 | g << 8 | b;
}

int squaredDistance(unsigned int a, unsigned int b)
{
    int sum = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        sum += d * d;
    }
    return sum;
}

// Octree child index of a colour at a level (0 at the root).
int childAt(unsigned int c, int level)
{
    const int bit = 7 - level;
    return static_cast<int>(((c >> (16 + bit)) & 1) << 2 | ((c >> (8 + bit)) & 1) << 1 | ((c >> bit) & 1));
}

int sharedLevels(unsigned int a, unsigned int b)
{
    int level = 0;
    while (level < 8 && childAt(a, level) == childAt(b, level))
        ++level;
    return level;
}

// True when a comes before b in the octree's depth-first child order.
bool octreeBefore(unsigned int a, unsigned int b)
{
    const int level = sharedLevels(a, b);
    return level < 8 && childAt(a, level) < childAt(b, level);
}

// Independent model of the search, straight from the tree's definition:
// the palette colours below the node two levels above where the colour's
// path breaks off (all of them when it breaks at depth 2 or less), the
// nearest of them, the earliest in child order on ties.
// palette: colour -> latest index. restricted = false gives the exhaustive search.
int modelIndex(const std::map<unsigned int, int>& palette, unsigned int c, bool restricted)
{
    int breakDepth = 0;
    for (const auto& entry : palette)
        breakDepth = std::max(breakDepth, sharedLevels(c, entry.first));
    const int level = restricted ? std::max(breakDepth - 2, 0) : 0;
    unsigned int best = 0;
    int bestDistance = -1;
    for (const auto& entry : palette) {
        if (sharedLevels(c, entry.first) < level)
            continue;
        const int d = squaredDistance(c, entry.first);
        if (bestDistance < 0 || d < bestDistance || (d == bestDistance && octreeBefore(entry.first, best))) {
            bestDistance = d;
            best = entry.first;
        }
    }
    return palette.at(best);
}

TEST(ColorIndexLookup, PaletteColoursAnswerTheirOwnLaterIndex)
{
    ColorIndexLookup lookup;
    lookup.insert(rgb(10, 20, 30), 0);
    lookup.insert(rgb(200, 0, 0), 1);
    lookup.insert(rgb(10, 20, 30), 2);
    EXPECT_EQ(lookup.findIndex(rgb(10, 20, 30)), 2);
    EXPECT_EQ(lookup.findIndex(rgb(200, 0, 0)), 1);
    EXPECT_EQ(lookup.colorOf(0), rgb(10, 20, 30));
    EXPECT_EQ(lookup.colorOf(2), rgb(10, 20, 30));
    EXPECT_EQ(lookup.colorOf(7), 0u);
    EXPECT_EQ(lookup.colorOf(-1), 0u);
    // a search lands on the repeated colour's later index, too
    EXPECT_EQ(lookup.findIndex(rgb(11, 20, 30)), 2);
}

struct LookupCase {
    const char* name;
    std::vector<unsigned int> palette; // inserted with indices 0, 1, ...
    unsigned int color;
    int expected;
};

class LookupSearchTest : public ::testing::TestWithParam<LookupCase>
{
};

TEST_P(LookupSearchTest, SearchesNearTheColoursPath)
{
    const LookupCase& c = GetParam();
    ColorIndexLookup lookup;
    for (size_t i = 0; i < c.palette.size(); ++i)
        lookup.insert(c.palette[i], static_cast<int>(i));
    EXPECT_EQ(lookup.findIndex(c.color), c.expected);
    EXPECT_EQ(lookup.findIndex(c.color), c.expected) << "cached answer";
}

INSTANTIATE_TEST_SUITE_P(Cases, LookupSearchTest,
    ::testing::Values(
        // (127,0,0) leaves the tree at depth 3 on the path of (96,0,0): only
        // the depth-1 node below is searched, so the nearer (128,0,0) is missed
        LookupCase { "ApproximateBelowDepthOne", { rgb(96, 0, 0), rgb(128, 0, 0) }, rgb(127, 0, 0), 0 },
        // no palette colour shares the root's child of (200,0,0): the whole
        // palette is searched and the nearest, (100,0,0), found
        LookupCase { "BreakAtRootSearchesAll", { rgb(0, 0, 0), rgb(100, 0, 0), rgb(255, 255, 255) },
            rgb(200, 0, 0), 1 },
        // a colour exactly between two palette colours: the earlier in child order wins
        LookupCase { "TieGoesToEarlierChild", { rgb(0, 0, 40), rgb(0, 0, 0) }, rgb(0, 0, 20), 1 },
        LookupCase {
            "NearestGray", { rgb(0, 0, 0), rgb(128, 128, 128), rgb(255, 255, 255) }, rgb(120, 120, 120), 1 }),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

TEST(ColorIndexLookup, EmptyLookupAnswersZero)
{
    ColorIndexLookup lookup;
    EXPECT_EQ(lookup.findIndex(rgb(1, 2, 3)), 0);
    EXPECT_EQ(lookup.colorOf(0), 0u);
}

// Random palettes and colours against the model of the search; where the
// colour's path breaks at depth 2 or less the search covers the whole
// palette and must equal the exhaustive nearest colour.
TEST(ColorIndexLookup, MatchesTheModelOnRandomPalettes)
{
    std::mt19937 random(20240611);
    int exactCases = 0;
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE(trial);
        const int size = 1 + static_cast<int>(random() % (trial < 30 ? 8 : 300));
        ColorIndexLookup lookup;
        std::map<unsigned int, int> palette;
        for (int i = 0; i < size; ++i) {
            // some trials draw from few levels so that repeats occur
            const unsigned int c = trial % 3 == 0 ? (random() % 4) * 0x404040u : random() & 0xFFFFFFu;
            lookup.insert(c, i);
            palette[c] = i;
        }
        for (int k = 0; k < 200; ++k) {
            const unsigned int c = random() & 0xFFFFFFu;
            const int got = lookup.findIndex(c);
            ASSERT_EQ(got, modelIndex(palette, c, true)) << std::hex << c;
            int breakDepth = 0;
            for (const auto& entry : palette)
                breakDepth = std::max(breakDepth, sharedLevels(c, entry.first));
            if (breakDepth <= 2) {
                ++exactCases;
                ASSERT_EQ(squaredDistance(c, lookup.colorOf(got)),
                    squaredDistance(c, lookup.colorOf(modelIndex(palette, c, false))))
                    << std::hex << c;
            }
        }
    }
    EXPECT_GT(exactCases, 1000);
}

// Palettes large enough to be searched through cells, with colours near
// palette colours so that the searches run below every depth of the tree,
// against the model; the lookup is queried twice so that cached and searched
// answers are both checked.
TEST(ColorIndexLookup, MatchesTheModelNearDenseClusters)
{
    std::mt19937 random(77);
    for (int trial = 0; trial < 8; ++trial) {
        SCOPED_TRACE(trial);
        // clusters of close colours, as a photograph's palette has
        const int size = 40 + static_cast<int>(random() % 600);
        std::vector<unsigned int> colours;
        ColorIndexLookup lookup;
        std::map<unsigned int, int> palette;
        for (int i = 0; i < size; ++i) {
            const unsigned int centre
                = i % 16 == 0 || colours.empty() ? random() & 0xFFFFFFu : colours[random() % colours.size()];
            unsigned int c = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                const int v
                    = static_cast<int>((centre >> shift) & 0xFF) + static_cast<int>(random() % 25) - 12;
                c |= static_cast<unsigned int>(std::clamp(v, 0, 255)) << shift;
            }
            colours.push_back(c);
            lookup.insert(c, i);
            palette[c] = i;
        }
        for (int k = 0; k < 1500; ++k) {
            const unsigned int centre
                = k % 4 == 0 ? random() & 0xFFFFFFu : colours[random() % colours.size()];
            const int spread = 1 + static_cast<int>(random() % 40);
            unsigned int c = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                const int v = static_cast<int>((centre >> shift) & 0xFF)
                    + static_cast<int>(random() % (2 * spread + 1)) - spread;
                c |= static_cast<unsigned int>(std::clamp(v, 0, 255)) << shift;
            }
            const int expected = modelIndex(palette, c, true);
            ASSERT_EQ(lookup.searchIndex(c), expected) << "uncached " << std::hex << c;
            ASSERT_EQ(lookup.findIndex(c), expected) << std::hex << c;
            ASSERT_EQ(lookup.findIndex(c), expected) << std::hex << c;
        }
    }
}

// The uncached search gives findIndex's answers: for palette colours (the
// later index of a repeated colour), and for palettes too large for quick
// searches, which it answers through the cache.
TEST(ColorIndexLookup, UncachedSearchAgreesWithFindIndex)
{
    std::mt19937 random(5);
    for (const int size : { 3, 300, 20000 }) {
        SCOPED_TRACE(size);
        ColorIndexLookup lookup;
        std::map<unsigned int, int> palette;
        for (int i = 0; i < size; ++i) {
            const unsigned int c = i % 7 == 6 ? palette.begin()->first : random() & 0xFFFFFFu;
            lookup.insert(c, i);
            palette[c] = i;
        }
        for (const auto& entry : palette)
            ASSERT_EQ(lookup.searchIndex(entry.first), entry.second) << std::hex << entry.first;
        for (int k = 0; k < 300; ++k) {
            const unsigned int c = random() & 0xFFFFFFu;
            const int expected = modelIndex(palette, c, true);
            ASSERT_EQ(lookup.searchIndex(c), expected) << std::hex << c;
            ASSERT_EQ(lookup.findIndex(c), expected) << std::hex << c;
        }
    }
    ColorIndexLookup empty;
    EXPECT_EQ(empty.searchIndex(0x123456u), 0);
}

} // namespace
