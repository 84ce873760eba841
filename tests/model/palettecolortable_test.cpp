/*
 * Tests converting between Palette<unsigned int> and Qt colour tables of QRgb. paletteToColorTable
 * keeps each channel's high byte and forces alpha to 0xFF, and an optional minimum size pads the
 * table with the last colour, or with black when the palette is empty. paletteFromColorTable
 * scales each byte up by 256 and makes each entry opaque. A round trip through an indexed QImage
 * must return the table unchanged.
 */
#include "model/palette.h"

#include <gtest/gtest.h>

#include <QImage>

namespace
{

using Color = RGBAColor<unsigned int>;

TEST(PaletteColorTableTest, ToColorTableIsOpaqueHighBytes)
{
    Palette<unsigned int> palette;
    palette.addColor(0x1234, 0xABCD, 0x00FF, 0);
    palette.addColor(65535, 65280, 255, 65535);
    palette.addColor(0, 0, 0, 0x7FFF);
    // 65280 is 0xFF00, so its high byte is 0xFF; input alpha 0 and 0x7FFF both come out as 0xFF.
    const QVector<QRgb> expected { 0xFF12AB00u, 0xFFFFFF00u, 0xFF000000u };
    EXPECT_EQ(paletteToColorTable(palette), expected);
    EXPECT_TRUE(paletteToColorTable(Palette<unsigned int>()).isEmpty());
}

TEST(PaletteColorTableTest, GrownTableRepeatsTheLastColourOrIsBlack)
{
    Palette<unsigned int> two;
    two.addColor(0x1000, 0x2000, 0x3000, 65535);
    two.addColor(0xFF00, 0x8000, 0x0100, 0);
    const struct {
        const char* name;
        Palette<unsigned int> palette;
        int minimumSize;
        QVector<QRgb> expected;
    } rows[] = {
        { "empty palette", Palette<unsigned int>(), 3, { 0xFF000000u, 0xFF000000u, 0xFF000000u } },
        { "empty palette, nothing asked", Palette<unsigned int>(), 0, {} },
        { "short palette", two, 4, { 0xFF102030u, 0xFFFF8001u, 0xFFFF8001u, 0xFFFF8001u } },
        { "long enough", two, 1, { 0xFF102030u, 0xFFFF8001u } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(paletteToColorTable(row.palette, row.minimumSize), row.expected);
    }
}

TEST(PaletteColorTableTest, FromColorTable)
{
    // Input alpha is ignored, so the 0x00 and 0x80 entries both become 65535; a byte of 0xFF
    // becomes 65280, not 65535.
    const QVector<QRgb> table { 0xFF123456u, 0x00FFFFFFu, 0x80000000u };
    const Palette<unsigned int> palette = paletteFromColorTable(table);
    ASSERT_EQ(palette.colors.size(), 3u);
    EXPECT_EQ(palette.colors[0], Color(0x1200, 0x3400, 0x5600, 65535));
    EXPECT_EQ(palette.colors[1], Color(65280, 65280, 65280, 65535));
    EXPECT_EQ(palette.colors[2], Color(0, 0, 0, 65535));
    EXPECT_TRUE(palette.attributes.empty());
}

TEST(PaletteColorTableTest, RoundTripThroughAnIndexedImage)
{
    QVector<QRgb> table;
    // The 256 entries fill the whole range Format_Indexed8 allows; the round trip holds because
    // taking the high byte of byte times 256 gives the byte back.
    for (int i = 0; i < 256; ++i)
        table.append(qRgb(i, 255 - i, (i * 7) & 0xFF));
    QImage image(4, 4, QImage::Format_Indexed8);
    image.setColorTable(paletteToColorTable(paletteFromColorTable(table)));
    EXPECT_EQ(image.colorTable(), table);
}

} // namespace
