/*
 * Checks the neural-network quantiser QA_NQuant. Trained on a fixed-seed stream of five colours,
 * it must give one entry per neuron and learn each colour to within eight levels. An untrained
 * network must give an evenly spaced gray ramp, and a network of size zero gives no entries even
 * after a colour is added.
 */
#include "img_manip/qa_nquant.h"
#include "quantizetestsupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

// Returns the largest absolute difference over the blue, green and red bytes of two 0x00RRGGBB
// values. For example, 0x102030 against 0x0F2238 differs by 1, 2 and 8, giving 8.
int channelDistance(unsigned int a, unsigned int b)
{
    int worst = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        worst = std::max(
            worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return worst;
}

// With a fixed seed: always N entries, and after enough samples every
// image colour has a neuron close to it.
TEST(QA_NQuant, LearnsTheImageColoursIntoNetworkSizeEntries)
{
    const std::vector<unsigned int> colors = { 0x000000, 0xFFFFFF, 0xE01020, 0x20C040, 0x3050E0 };
    for (int size : { 8, 16, 64 }) {
        SCOPED_TRACE(size);
        // Reseeding for each size gives every network the same sample stream, so no result depends
        // on the sizes tried before it.
        std::srand(4242);
        QA_NQuant quant(size);
        for (int i = 0; i < 200000; ++i)
            quant.addColor(colors[static_cast<size_t>(std::rand()) % colors.size()]);
        quant.setSize(3); // ignored
        Palette<unsigned int> out;
        quant.getPalette(out);
        // The network size, not the 3 passed to setSize, decides the entry count.
        ASSERT_EQ(out.colors.size(), static_cast<size_t>(size));
        const std::vector<unsigned int> learnt = qtest::colorsOf(out);
        for (unsigned int c : colors) {
            // Starts at 255, the largest possible channelDistance, so any learnt entry can only
            // lower it.
            int best = 255;
            for (unsigned int l : learnt)
                best = std::min(best, channelDistance(c, l));
            EXPECT_LE(best, 8) << std::hex << c;
        }
    }
}

TEST(QA_NQuant, UntrainedNetworkIsAGrayRamp)
{
    QA_NQuant quant(4);
    Palette<unsigned int> out;
    quant.getPalette(out);
    // neuron i starts at (i << 12) / 4 on the x16 scale: 0, 64, 128, 192
    EXPECT_EQ(qtest::colorsOf(out), (std::vector<unsigned int> { 0x000000, 0x404040, 0x808080, 0xC0C0C0 }));
}

TEST(QA_NQuant, EmptyNetworkGivesNoColours)
{
    QA_NQuant quant(0);
    quant.addColor(0x123456);
    Palette<unsigned int> out;
    quant.getPalette(out);
    EXPECT_TRUE(out.colors.empty());
}

} // namespace
