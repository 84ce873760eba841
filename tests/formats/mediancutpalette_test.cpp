/*
 * Checks that computeMedianCutPalette builds a palette from a QImage by appending colours to a
 * Palette<unsigned int>, whose channels are 16-bit values with the 8-bit channel in the top byte.
 * The cases cover a few distinct colours coming back once each, many colours being cut to at most
 * 256, a null image failing without touching the palette, and an indexed image being read through
 * its colour table.
 */
#include "formats/mediancutpalette.h"

#include <QImage>
#include <gtest/gtest.h>

#include <set>

namespace
{

TEST(MedianCutPaletteTest, FewColoursComeBackEachOnce)
{
    // Colours whose 5-bit cells differ and whose low 3 bits are zero survive exactly.
    QImage image(7, 5, QImage::Format_ARGB32);
    const QRgb colours[] = { 0xFF000000, 0xFFF80808, 0xFF10E890 };
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colours[(x + y) % 3]);
    Palette<unsigned int> out;
    out.addColor(1, 2, 3, 4); // appended to, not replaced
    ASSERT_TRUE(computeMedianCutPalette(image, out));
    // The entry added before the call plus the three found colours makes four.
    ASSERT_EQ(out.colors.size(), 4u);
    std::set<unsigned int> found;
    // Starts at 1 to skip the entry that was in the palette before the call.
    for (size_t i = 1; i < out.colors.size(); ++i) {
        const RGBAColor<unsigned int>& c = out.colors[i];
        EXPECT_EQ(c.a, 65535u);
        // A channel is the 8-bit value times 256, so 0xF8 comes back as 0xF800 and the low byte is
        // zero; only red is checked this way.
        EXPECT_EQ(c.r % 256, 0u);
        // Shifting each 16-bit channel right by 8 rebuilds an opaque 32-bit colour, for example
        // 0xF800 >> 8 = 0xF8, so the set compares directly with the input colours.
        found.insert(0xFF000000u | (c.r >> 8) << 16 | (c.g >> 8) << 8 | (c.b >> 8));
    }
    EXPECT_EQ(found, (std::set<unsigned int> { colours[0], colours[1], colours[2] }));
}

TEST(MedianCutPaletteTest, ManyColoursGiveAtMost256)
{
    // Red follows x and green follows y * 4, which gives far more than 256 distinct colours.
    QImage image(256, 64, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x, y * 4, (x * y) % 256));
    Palette<unsigned int> out;
    ASSERT_TRUE(computeMedianCutPalette(image, out));
    // The lower bound catches a palette that collapses to a few entries rather than using the 256
    // it may have.
    EXPECT_GT(out.colors.size(), 200u);
    EXPECT_LE(out.colors.size(), 256u);
}

TEST(MedianCutPaletteTest, EmptyPictureFailsWithoutAppending)
{
    Palette<unsigned int> out;
    EXPECT_FALSE(computeMedianCutPalette(QImage(), out));
    EXPECT_TRUE(out.colors.empty());
}

TEST(MedianCutPaletteTest, IndexedPictureIsReadByItsColours)
{
    QImage image(4, 1, QImage::Format_Indexed8);
    image.setColorTable({ 0xFF000000u, 0xFFF8F8F8u });
    // fill(1) sets every pixel to index 1, so only the second table entry appears in the picture.
    image.fill(1);
    Palette<unsigned int> out;
    ASSERT_TRUE(computeMedianCutPalette(image, out));
    ASSERT_EQ(out.colors.size(), 1u);
    // The single colour comes back with each 0xF8 channel as 0xF800 and full alpha.
    EXPECT_EQ(out.colors[0], RGBAColor<unsigned int>(0xF800, 0xF800, 0xF800, 65535));
}

} // namespace
