// The palette bar: its geometry before and after setPalette, the cells it
// draws, and the clicks and slots that change nothing but the picture.

#include "utils/qt/colorwidgets/palettebar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace
{

// Builds a palette from 24-bit RGB values, giving each entry alpha 65535; the tests below expect,
// for example, 0xFF0000 to show as the opaque pixel 0xFFFF0000.
Palette<unsigned int> paletteOf(const std::vector<unsigned int>& rgbs)
{
    Palette<unsigned int> palette;
    for (unsigned int rgb : rgbs)
        palette.addColor(RGBAColor<unsigned int>(static_cast<int>(rgb), 65535));
    return palette;
}

// Grabs the whole widget by default, since QWidget::grab treats a size of -1, -1 as the full rect,
// or else just the given rectangle. The result is converted to ARGB32 so that pixel() returns QRgb
// values comparable with the literals below.
QImage shown(PaletteBar& bar, const QRect& part = QRect(QPoint(0, 0), QSize(-1, -1)))
{
    return bar.grab(part).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The colour of the bar's background role, which every pixel outside the drawn cells is expected
// to show.
QRgb backgroundOf(const PaletteBar& bar)
{
    return bar.palette().color(bar.backgroundRole()).rgba();
}

// Delivers a synthetic left-button event straight to the widget with sendEvent, so it is handled
// before the call returns, with no event loop running.
void click(QWidget& widget, QEvent::Type type, int x, int y)
{
    QMouseEvent event(type, QPointF(x, y), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Four colours in a bar sized for 256 cells of 2 pixels: 256 × 2 gives the fixed 512 × 16, and
// only x 0 to 7 are painted.
TEST(PaletteBarTest, BuiltForMoreCellsThanThePaletteHas)
{
    PaletteBar bar(paletteOf({ 0xFF0000, 0x00FF00, 0x0000FF, 0x123456 }), 16, 256, 2, 0, 0);
    EXPECT_EQ(bar.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(bar.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    // The owner's layout sees count cells until the next palette.
    EXPECT_EQ(bar.minimumSize(), QSize(512, 16));
    EXPECT_EQ(bar.maximumSize(), QSize(512, 16));
    const QImage image = shown(bar);
    ASSERT_EQ(image.size(), QSize(512, 16));
    const QRgb expected[] = { 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF123456 };
    // Each cell is two pixels wide, so x / 2 picks the entry: x 5 falls in cell 2 and must be
    // 0x0000FF. Rows 0 and 15 show that the colour fills the full height.
    for (int x = 0; x < 8; ++x) {
        for (int y : { 0, 15 })
            EXPECT_EQ(image.pixel(x, y), expected[x / 2]) << x << "," << y;
    }
    // x 8 is the first pixel past the fourth cell and 511 the last of the bar; both lie in cells
    // with no entry.
    for (int x : { 8, 511 })
        EXPECT_EQ(image.pixel(x, 8), backgroundOf(bar)) << x;

    // Three entries of 2 pixels shrink the fixed size to 6 × 16, and x 5 is the second pixel of
    // the last, grey cell.
    bar.setPalette(paletteOf({ 0x000000, 0xFFFFFF, 0x808080 }));
    EXPECT_EQ(bar.minimumSize(), QSize(6, 16));
    EXPECT_EQ(bar.maximumSize(), QSize(6, 16));
    EXPECT_EQ(shown(bar).pixel(5, 8), 0xFF808080);
}

// The colours of a photograph: a million cells, of which only those painted are drawn.
TEST(PaletteBarTest, MillionCellsArePaintedWhereShown)
{
    // 2^20 entries with colours i * 16 + 15 run up to exactly 0xFFFFFF, so each fits in 24 bits
    // and no two cells share a colour.
    Palette<unsigned int> palette;
    // Reserving the million slots up front keeps addColor from regrowing the storage along the
    // way.
    palette.colors.reserve(1 << 20);
    for (unsigned int i = 0; i < (1u << 20); ++i)
        palette.addColor(RGBAColor<unsigned int>(static_cast<int>(i * 16 + 15), 65535));
    PaletteBar bar(palette, 16, 256, 2, 0, 0);
    bar.setPalette(palette);
    // One 2-pixel cell per entry gives 2 × 2^20 = 2097152 pixels.
    EXPECT_EQ(bar.width(), 2 << 20);
    // Pixel x of this 6-pixel window is bar pixel 1000001 + x, which lies in cell (1000001 + x) /
    // 2 = 500000 + (x + 1) / 2; for example, x 2 is pixel 1000003, in cell 500001.
    const QImage part = shown(bar, QRect(1000001, 0, 6, 16));
    ASSERT_EQ(part.size(), QSize(6, 16));
    // x 1000001 is the second pixel of cell 500000.
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(part.pixel(x, 3), 0xFF000000u | ((500000u + (x + 1) / 2) * 16 + 15)) << x;
}

// One entry whose 16-bit channels 0x12FF, 0x34FF and 0x5600 must come out as the pixel 0xFF123456.
// The 7 × 3 picture is 2 margin pixels, one 4-pixel cell, then 1 margin pixel.
TEST(PaletteBarTest, EntriesAreOpaqueHighBytesAfterTheMargin)
{
    Palette<unsigned int> palette;
    palette.addColor(0x12FF, 0x34FF, 0x5600, 0); // alpha 0 is not shown
    PaletteBar bar(palette, 3, 1, 4, 2, 1);
    const QImage image = shown(bar);
    ASSERT_EQ(image.size(), QSize(2 + 4 + 1, 3));
    EXPECT_EQ(image.pixel(0, 1), backgroundOf(bar));
    EXPECT_EQ(image.pixel(1, 1), backgroundOf(bar));
    for (int x = 2; x < 6; ++x)
        EXPECT_EQ(image.pixel(x, 1), 0xFF123456) << x;
    EXPECT_EQ(image.pixel(6, 1), backgroundOf(bar));
}

TEST(PaletteBarTest, WithoutAPaletteShowsTheBackground)
{
    // With no palette yet, the bar still takes the room of 256 cells of 2 pixels, 512 × 8, all
    // background.
    PaletteBar bar(2, 8, 256, 0, 0);
    EXPECT_EQ(bar.minimumSize(), QSize(512, 8));
    const QImage image = shown(bar);
    ASSERT_EQ(image.size(), QSize(512, 8));
    for (int x : { 0, 100, 511 })
        EXPECT_EQ(image.pixel(x, 4), backgroundOf(bar)) << x;

    // An empty palette leaves no cell, so the width drops to 0 while the height of 8 stays.
    bar.setPalette(Palette<unsigned int>());
    EXPECT_EQ(bar.minimumSize(), QSize(0, 8));
}

TEST(PaletteBarTest, ClicksAndSlotsKeepThePalette)
{
    // Two entries in cells 3 pixels wide and 4 high. Only the double-click emits paletteChanged;
    // the press and the selection slots emit nothing, and the colour slot leaves the picture as it
    // was.
    PaletteBar bar(paletteOf({ 0x102030, 0x405060 }), 4, 2, 3, 0, 0);
    // Taken before any event, so the last comparison covers everything sent after it.
    const QImage before = shown(bar);
    QSignalSpy changed(&bar, &PaletteBar::paletteChanged);

    click(bar, QEvent::MouseButtonPress, 1, 1);
    EXPECT_EQ(changed.size(), 0);
    click(bar, QEvent::MouseButtonDblClick, 1, 1);
    EXPECT_EQ(changed.size(), 1);
    bar.selectAll();
    bar.selectInvert();
    bar.selectNone();
    EXPECT_EQ(changed.size(), 1);
    // Nothing ever makes an entry current, so a colour reaches no entry.
    bar.currentColorChanged(QColor(Qt::yellow));
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(shown(bar), before);
}

} // namespace
