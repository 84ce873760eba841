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
    const QVector<QRgb> expected { 0xFF12AB00u, 0xFFFFFF00u, 0xFF000000u };
    EXPECT_EQ(paletteToColorTable(palette), expected);
    EXPECT_TRUE(paletteToColorTable(Palette<unsigned int>()).isEmpty());
}

TEST(PaletteColorTableTest, FromColorTable)
{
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
    for (int i = 0; i < 256; ++i)
        table.append(qRgb(i, 255 - i, (i * 7) & 0xFF));
    QImage image(4, 4, QImage::Format_Indexed8);
    image.setColorTable(paletteToColorTable(paletteFromColorTable(table)));
    EXPECT_EQ(image.colorTable(), table);
}

} // namespace
