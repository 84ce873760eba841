// The picture shown follows the palette, also when it is repainted in place.
#include "mainwindowfixture.h"

#include "app/imagelabel.h"
#include "model/fixedpalettes.h"
#include "model/vximage.h"

#include <QPixmap>

#include <algorithm>
#include <cstdlib>

namespace apptest
{
namespace
{

class MainWindowPixmapTest : public MainWindowTest
{
protected:
    static QRgb shownPixel(const VexilloraMainWindow& window, int x, int y)
    {
        const ImageLabel* label = window.findChild<ImageLabel*>();
        EXPECT_NE(label, nullptr);
        return label->pixmap(Qt::ReturnByValue).toImage().pixel(x, y);
    }

    /// A 3 x 2 indexed 32-bit image with indices 0..5 over the given palette.
    static VXImage* indexedImage(const Palette<unsigned int>& palette)
    {
        auto* indices = static_cast<unsigned int*>(std::malloc(6 * sizeof(unsigned int)));
        for (unsigned int i = 0; i < 6; ++i)
            indices[i] = i;
        return new VXImage(3, 2, VXImage::MODE_INDEXED_32BIT, indices, palette);
    }
};

TEST_F(MainWindowPixmapTest, PaletteChangesRepaintTheShownPicture)
{
    auto window = makeWindow();
    window->setCurrentImage(indexedImage(createGrayscalePalette()), QString(), false, false);
    EXPECT_EQ(shownPixel(*window, 2, 1), qRgb(5, 5, 5));

    // Same size, twice in a row: the pixmap is painted in place.
    window->setCurrentPalette(createHuePalette(6), 0, QString(), true, true, false);
    EXPECT_EQ(shownPixel(*window, 0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(shownPixel(*window, 2, 1), qRgb(255, 0, 255));
    Palette<unsigned int> reversed = createHuePalette(6);
    std::reverse(reversed.colors.begin(), reversed.colors.end());
    window->setCurrentPalette(reversed, 0, QString(), true, true, false);
    EXPECT_EQ(shownPixel(*window, 0, 0), qRgb(255, 0, 255));

    // Another image of another size gets a pixmap of its own.
    window->setCurrentImage(
        new VXImage(8, 1, VXImage::MODE_INDEXED_32BIT, nullptr, reversed), QString(), false, false);
    const ImageLabel* label = window->findChild<ImageLabel*>();
    EXPECT_EQ(label->pixmap(Qt::ReturnByValue).size(), QSize(8, 1));
    EXPECT_EQ(shownPixel(*window, 7, 0), qRgb(255, 0, 255));
}

// An 8-bit picture repainted in place through a palette shorter than its indices (empty, once
// every entry was cut): the indices past the palette show its last entry, black when it is empty.
TEST_F(MainWindowPixmapTest, ShortPaletteOnAnEightBitImage)
{
    auto window = makeWindow();
    auto* bytes = static_cast<unsigned char*>(std::malloc(8)); // 4 wide: rows need no padding
    for (unsigned char i = 0; i < 8; ++i)
        bytes[i] = i;
    window->setCurrentImage(new VXImage(4, 2, VXImage::MODE_INDEXED_8BIT, bytes, createGrayscalePalette()),
        QString(), false, false);
    window->setCurrentPalette(createHuePalette(6), 0, QString(), true, true, false);
    EXPECT_EQ(shownPixel(*window, 0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(shownPixel(*window, 3, 1), qRgb(255, 0, 255)); // index 7: entry 5
    window->setCurrentPalette(Palette<unsigned int>(), 0, QString(), true, true, false);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(shownPixel(*window, x, 1), qRgb(0, 0, 0)) << x;
}

} // namespace
} // namespace apptest
