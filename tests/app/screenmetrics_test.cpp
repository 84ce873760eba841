// Where the main window opens on its first start: on the usual small screens
// it lies whole on the free area with its frame, at least at its minimum size.
#include "app/screenmetrics.h"

#include "mainwindowfixture.h"

namespace apptest
{
namespace
{

using FirstStartGeometryTest = MainWindowTest;

TEST_F(FirstStartGeometryTest, TheWindowAndItsFrameLieOnTheFreeArea)
{
    // The main window's own minimum, tool bars wrapped at the size it opens with here.
    const QSize windowMinimum = makeWindow()->minimumSizeHint();
    ASSERT_TRUE(windowMinimum.isValid());
    const QMargins frame(8, 40, 8, 8);
    struct Row {
        const char* name;
        QRect available;
        QSize minimum;
        QRect expected;
    };
    const Row rows[] = {
        // A common laptop screen, bare and below a 27-pixel panel.
        { "1366 x 768", QRect(0, 0, 1366, 768), windowMinimum, QRect(170, 112, 1025, 576) },
        { "1366 x 768 below a panel", QRect(0, 27, 1366, 741), windowMinimum, QRect(170, 136, 1025, 556) },
        { "1024 x 768", QRect(0, 0, 1024, 768), windowMinimum, QRect(128, 112, 768, 576) },
        { "800 x 600", QRect(0, 0, 800, 600), windowMinimum, QRect(100, 91, 600, 450) },
        // The minimum wins over three quarters where it still fits.
        { "800 x 600, tall minimum", QRect(0, 0, 800, 600), QSize(336, 540), QRect(100, 46, 600, 540) },
        // A minimum that cannot fit keeps the title bar on the screen.
        { "minimum larger than the screen", QRect(0, 0, 800, 600), QSize(900, 700), QRect(8, 40, 900, 700) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QRect window = ScreenMetrics::firstStartGeometry(row.available, frame, row.minimum);
        EXPECT_EQ(window, row.expected);
        EXPECT_GE(window.width(), row.minimum.width());
        EXPECT_GE(window.height(), row.minimum.height());
        if (row.minimum.width() + frame.left() + frame.right() <= row.available.width()
            && row.minimum.height() + frame.top() + frame.bottom() <= row.available.height()) {
            EXPECT_TRUE(row.available.contains(window.marginsAdded(frame)));
        } else {
            EXPECT_EQ(window.marginsAdded(frame).topLeft(), row.available.topLeft());
        }
    }
}

} // namespace
} // namespace apptest
