#include "img_manip/qa_octree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

namespace
{

using Tree = QA_Octree<char>;

RGBAColor<unsigned int> color8(unsigned int rgb)
{
    return RGBAColor<unsigned int>(
        ((rgb >> 16) & 0xFF) << 8, ((rgb >> 8) & 0xFF) << 8, (rgb & 0xFF) << 8, 65535);
}

std::vector<RGBAColor<unsigned int>> paletteOf(Tree& tree)
{
    Palette<unsigned int> out;
    tree.getPalette(out);
    return out.colors;
}

// Octree order written out bit by bit, independent of the tree: the colour's
// bits read as red, green, blue of bit 7, then of bit 6, and so on.
std::string interleavedBits(unsigned int rgb)
{
    std::string key;
    for (int bit = 7; bit >= 0; --bit)
        for (int shift : { 16, 8, 0 })
            key += ((rgb >> (shift + bit)) & 1) ? '1' : '0';
    return key;
}

TEST(QA_OctreeTest, ListsEachDistinctColourOnceInInterleavedBitOrder)
{
    std::mt19937 random(7);
    std::vector<unsigned int> colours;
    for (int i = 0; i < 500; ++i)
        colours.push_back(random() & 0xFFFFFF);
    Tree tree;
    // Every colour twice, the second time with junk in the alpha byte.
    for (unsigned int c : colours)
        tree.addColor(c);
    for (unsigned int c : colours)
        tree.addColor(c | 0xAB000000u);

    std::vector<unsigned int> expected(colours);
    std::sort(expected.begin(), expected.end(),
        [](unsigned int a, unsigned int b) { return interleavedBits(a) < interleavedBits(b); });
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());

    const auto palette = paletteOf(tree);
    ASSERT_EQ(palette.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(palette[i], color8(expected[i])) << "entry " << i;
}

TEST(QA_OctreeTest, OrderOfHandPickedPairs)
{
    struct Row {
        const char* name;
        unsigned int first;
        unsigned int second;
    };
    const Row rows[] = {
        { "blue bit before green bit at the top", 0x000080, 0x008000 },
        { "green bit before red bit at the top", 0x008000, 0x800000 },
        { "top bits decide before lower ones", 0x7FFFFF, 0x800000 },
        { "lowest level: blue before red", 0x000001, 0x010000 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tree tree;
        tree.addColor(row.second);
        tree.addColor(row.first);
        const auto palette = paletteOf(tree);
        ASSERT_EQ(palette.size(), 2u);
        EXPECT_EQ(palette[0], color8(row.first));
        EXPECT_EQ(palette[1], color8(row.second));
    }
}

TEST(QA_OctreeTest, AddColorReturnsTheLeafOfTheColour)
{
    Tree tree;
    auto* leaf = static_cast<Tree::Node*>(tree.addColor(0x102030));
    EXPECT_EQ(tree.addColor(0xFF102030), leaf);
    EXPECT_NE(tree.addColor(0x102031), leaf);
    EXPECT_EQ(leaf->sumCount, 2u);
    EXPECT_EQ(leaf->sumRed, 2u * 0x10);
    EXPECT_EQ(leaf->childCount, 0);
    EXPECT_EQ(leaf->tree, &tree);
}

TEST(QA_OctreeTest, ChannelSumsDoNotOverflowThirtyTwoBits)
{
    // 255 * pixels passes 2^32 here; 32-bit sums would wrap to a dark colour.
    const unsigned int pixels = 16843010;
    Tree tree;
    Tree::Node* leaf = nullptr;
    for (unsigned int i = 0; i < pixels; ++i)
        leaf = static_cast<Tree::Node*>(tree.addColor(0xFFFFFF));
    EXPECT_EQ(leaf->sumRed, 255ull * pixels);
    const auto palette = paletteOf(tree);
    ASSERT_EQ(palette.size(), 1u);
    EXPECT_EQ(palette[0], color8(0xFFFFFF));
}

TEST(QA_OctreeTest, EmptyTreeGivesEmptyPalette)
{
    Tree tree;
    EXPECT_TRUE(paletteOf(tree).empty());
    Tree reduced;
    reduced.setSize(4);
    EXPECT_TRUE(paletteOf(reduced).empty());
}

TEST(QA_OctreeTest, SetSizeLeavesExactlyTheWantedNumberOfColours)
{
    std::mt19937 random(11);
    std::vector<unsigned int> colours;
    for (int i = 0; i < 300; ++i)
        colours.push_back(random() & 0xFFFFFF);
    std::set<unsigned int> distinct(colours.begin(), colours.end());
    for (int size : { 1, 2, 7, 8, 9, 64, 255, 299, static_cast<int>(distinct.size()), 1000, 0, -3 }) {
        SCOPED_TRACE(size);
        Tree tree;
        for (unsigned int c : colours)
            tree.addColor(c);
        tree.setSize(size);
        const size_t wanted = std::min(static_cast<size_t>(std::max(size, 1)), distinct.size());
        EXPECT_EQ(paletteOf(tree).size(), wanted);
    }
}

TEST(QA_OctreeTest, SetSizeKeepsDistinctColoursWhenTheyFit)
{
    Tree tree;
    for (unsigned int c : { 0x000000u, 0x000000u, 0x000000u, 0x123456u, 0xFFFFFFu })
        tree.addColor(c);
    tree.setSize(3);
    const auto palette = paletteOf(tree);
    ASSERT_EQ(palette.size(), 3u);
    EXPECT_EQ(palette[1], color8(0x123456));
}

TEST(QA_OctreeTest, MergedLeafHoldsThePixelWeightedMean)
{
    Tree tree;
    for (int i = 0; i < 3; ++i)
        tree.addColor(0x000000);
    tree.addColor(0x0000FF);
    tree.setSize(1);
    const auto palette = paletteOf(tree);
    ASSERT_EQ(palette.size(), 1u);
    // Blue (0 * 3 + 255) / 4 = 63.75, rounded to 64.
    EXPECT_EQ(palette[0], RGBAColor<unsigned int>(0, 0, 64 << 8, 65535));
}

TEST(QA_OctreeTest, SetSizeMergesTheSmallestNeighboursFirst)
{
    Tree tree;
    for (int i = 0; i < 100; ++i) {
        tree.addColor(0x000000);
        tree.addColor(0xFFFFFF);
    }
    tree.addColor(0x000001); // rare, next to black
    tree.addColor(0xFFFFFE); // rare, next to white
    tree.addColor(0xFFFFFE);
    tree.setSize(3);
    const auto palette = paletteOf(tree);
    ASSERT_EQ(palette.size(), 3u);
    // The pair with fewer pixels (black and its neighbour) is folded first.
    EXPECT_EQ(palette[0], color8(0x000000));
    EXPECT_EQ(palette[1], color8(0xFFFFFE));
    EXPECT_EQ(palette[2], color8(0xFFFFFF));
}

TEST(QA_OctreeTest, PartialFoldReachesTheTargetExactly)
{
    // Eight colours under one lowest-level node, child i (red, green, blue bits
    // of i) with i + 1 pixels. Down to 5 colours: the 4 smallest children fold
    // into the place of the first of them.
    Tree tree;
    for (unsigned int i = 0; i < 8; ++i) {
        const unsigned int rgb = ((i >> 2) & 1) << 16 | ((i >> 1) & 1) << 8 | (i & 1);
        for (unsigned int k = 0; k <= i; ++k)
            tree.addColor(rgb);
    }
    tree.setSize(5);
    const auto palette = paletteOf(tree);
    ASSERT_EQ(palette.size(), 5u);
    // Children 0..3 (weights 1..4): green (3 + 4) / 10 and blue (2 + 4) / 10 round to 1.
    EXPECT_EQ(palette[0], color8(0x000101));
    for (unsigned int i = 4; i < 8; ++i)
        EXPECT_EQ(palette[i - 3], color8(((i >> 2) & 1) << 16 | ((i >> 1) & 1) << 8 | (i & 1)));
}

// A colour given with its count builds the tree that as many single colours
// build, whatever order either arrives in.
TEST(QA_OctreeTest, CountedColoursBuildTheTreeOfSingleOnes)
{
    std::mt19937 random(7);
    std::vector<std::pair<unsigned int, unsigned int>> histogram;
    for (int i = 0; i < 3000; ++i) {
        // Clusters around a few centres, so that reductions merge at several levels.
        const unsigned int centre = (random() % 4) * 0x3F3F3Fu;
        histogram.push_back({ (centre + (random() & 0x0F0F0F)) & 0xFFFFFF, 1 + random() % 9 });
    }
    std::vector<unsigned int> pixels;
    for (const auto& [rgb, count] : histogram)
        pixels.insert(pixels.end(), count, rgb);
    std::shuffle(pixels.begin(), pixels.end(), random);
    std::reverse(histogram.begin(), histogram.end());
    for (int size : { 1, 2, 7, 64, 256, 100000 }) {
        SCOPED_TRACE(size);
        Tree single;
        for (unsigned int rgb : pixels)
            single.addColor(rgb);
        Tree counted;
        for (const auto& [rgb, count] : histogram)
            counted.addColors(rgb, count);
        counted.addColors(0x123456, 0); // no pixels: no colour
        single.setSize(size);
        counted.setSize(size);
        EXPECT_EQ(paletteOf(counted), paletteOf(single));
    }
}

} // namespace
