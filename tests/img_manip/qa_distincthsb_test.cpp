/*
 * Tests QA_DistinctHSB by feeding each colour a set number of times and reading back a palette of
 * a requested size. Small cases pin the frequency order and show that colours differing only in
 * the alpha byte count as separate colours. Over random images, the palette must have exactly the
 * requested size, lead with the most frequent colour, contain only image colours and repeat none.
 * Each test seeds std::rand first, so every run sees the same input.
 */
#include "img_manip/qa_distincthsb.h"
#include "quantizetestsupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace
{

// Feeds each (colour, times) pair and returns the palette of the given size.
std::vector<unsigned int> distinctPalette(const std::vector<std::pair<unsigned int, int>>& pixels, int size)
{
    QA_DistinctHSB distinct;
    for (const auto& [rgb, times] : pixels)
        for (int i = 0; i < times; ++i)
            distinct.addColor(rgb);
    distinct.setSize(size);
    Palette<unsigned int> out;
    distinct.getPalette(out);
    return qtest::colorsOf(out);
}

TEST(QA_DistinctHSB, FewerColoursThanSizeGivesEveryColourMostFrequentFirst)
{
    std::srand(1);
    // The counts are 4, 2 and 1, so the order is 0x405060, 0x708090, 0x102030.
    EXPECT_EQ(distinctPalette({ { 0x102030, 1 }, { 0x405060, 4 }, { 0x708090, 2 } }, 10),
        (std::vector<unsigned int> { 0x405060, 0x708090, 0x102030 }));
}

TEST(QA_DistinctHSB, DifferentAlphaBytesAreDifferentColours)
{
    std::srand(1);
    // Both keep one entry, and each comes out with its alpha byte stripped, so 0x102030 appears
    // twice.
    EXPECT_EQ(distinctPalette({ { 0x01102030, 1 }, { 0x02102030, 1 } }, 10),
        (std::vector<unsigned int> { 0x102030, 0x102030 }));
}

// Invariants with a fixed seed over random images: exactly size colours,
// the most frequent first, every colour taken from the image, none twice.
TEST(QA_DistinctHSB, GivesSizeDistinctImageColoursMostFrequentFirst)
{
    struct Case {
        const char* name;
        bool grayOnly;
        int size;
    };
    const Case cases[] = { { "Colours16", false, 16 }, { "Colours64", false, 64 }, { "Grays8", true, 8 },
        { "Grays40", true, 40 } };
    std::srand(12345);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<unsigned int, int>> pixels;
        std::set<unsigned int> imageColors;
        for (int i = 0; i < 300; ++i) {
            // Gray cases draw one level, and the others mask rand to 24 bits.
            const unsigned int rgb = c.grayOnly ? qtest::gray(std::rand() % 256) : std::rand() & 0xFFFFFF;
            pixels.push_back({ rgb, 1 + std::rand() % 3 });
            imageColors.insert(rgb);
        }
        // Fifty copies exceed the at most 3 given to any random colour, so this colour always
        // leads.
        pixels.push_back({ c.grayOnly ? qtest::gray(77) : 0x4D2A10, 50 }); // the most frequent colour
        imageColors.insert(pixels.back().first);

        const std::vector<unsigned int> out = distinctPalette(pixels, c.size);
        // The 300 random draws hold more distinct colours than 64, so the size check is reachable
        // in every case.
        ASSERT_EQ(out.size(), static_cast<size_t>(c.size));
        EXPECT_EQ(out.front(), pixels.back().first);
        EXPECT_EQ(std::set<unsigned int>(out.begin(), out.end()).size(), out.size());
        for (unsigned int rgb : out)
            EXPECT_TRUE(imageColors.count(rgb)) << std::hex << rgb;
    }
}

} // namespace
