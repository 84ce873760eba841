// Lowering the maximum palette size below the palette's length: the cut is a
// palette change that re-colours the image, grouped with the new maximum into
// one undo step.

#include "mainwindowfixture.h"

#include "model/fixedpalettes.h"
#include "model/vximage.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QImage>

#include <cstdlib>

namespace
{

using apptest::MainWindowTest;

/// A continuous image whose values run through the whole 0..65535 range.
VXImage* rampImage(const Palette<unsigned int>& palette)
{
    constexpr int width = 64;
    auto* values = static_cast<float*>(std::malloc(width * sizeof(float)));
    for (int x = 0; x < width; ++x)
        values[x] = static_cast<float>(x) * 65535.0f / (width - 1);
    return new VXImage(width, 1, VXImage::MODE_CONTINUOUS, values, palette);
}

TEST_F(MainWindowTest, LoweringTheMaximumCutsThePaletteInOneUndoStep)
{
    auto window = makeWindow();
    const Palette<unsigned int> hues = createHuePalette(600);
    VXImage* image = rampImage(hues);
    window->setCurrentImage(image, QString(), false, true);
    delete image;
    ASSERT_EQ(window->getPaletteView()->getPalette()->colors.size(), 600u);
    const QImage before = window->getCurrentImage()->getQImage()->copy();

    QAction* to256 = action(*window, QStringLiteral("maxPaletteSize256Act"));
    ASSERT_NE(to256, nullptr);
    to256->trigger();

    EXPECT_EQ(window->getMaximumPaletteSize(), 256);
    Palette<unsigned int> cut = hues;
    cut.resize(256, RGBAColor<unsigned int>());
    EXPECT_EQ(window->getPaletteView()->getPalette()->colors, cut.colors);
    // The image shows the cut palette, as a fresh copy painted with it does.
    VXImage expected(*window->getCurrentImage());
    expected.setPalette(cut);
    EXPECT_EQ(*window->getCurrentImage()->getQImage(), *expected.getQImage());
    EXPECT_NE(*window->getCurrentImage()->getQImage(), before);
    EXPECT_EQ(window->getUndoSystem().size(), 1);

    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "undo"));
    EXPECT_EQ(window->getMaximumPaletteSize(), 1024);
    EXPECT_EQ(window->getPaletteView()->getPalette()->colors, hues.colors);
    EXPECT_EQ(*window->getCurrentImage()->getQImage(), before);

    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "redo"));
    EXPECT_EQ(window->getMaximumPaletteSize(), 256);
    EXPECT_EQ(window->getPaletteView()->getPalette()->colors, cut.colors);
}

TEST_F(MainWindowTest, LoweringTheMaximumAboveThePaletteLengthKeepsIt)
{
    auto window = makeWindow();
    const Palette<unsigned int> start = *window->getPaletteView()->getPalette();
    QAction* to512 = action(*window, QStringLiteral("maxPaletteSize512Act"));
    ASSERT_NE(to512, nullptr);
    to512->trigger();
    EXPECT_EQ(window->getMaximumPaletteSize(), 512);
    EXPECT_EQ(*window->getPaletteView()->getPalette(), start);
    EXPECT_EQ(window->getUndoSystem().size(), 1);
}

} // namespace
