// Zoom by command and by wheel, and the Shift and Control tracking of the window.
#include "mainwindowfixture.h"

#include "app/imagelabel.h"
#include "macros/vexilloramacroaction.h"
#include "model/fixedpalettes.h"
#include "model/vximage.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QWheelEvent>

#include <cmath>

namespace apptest
{
namespace
{

// Fixture that holds a window with an 8-bit indexed grayscale image of a chosen size; label() is
// the widget that shows the image and receives the wheel events.
class ZoomTest : public MainWindowTest
{
protected:
    void open(int width, int height)
    {
        m_window = makeWindow();
        m_window->setCurrentImage(
            new VXImage(width, height, VXImage::MODE_INDEXED_8BIT, nullptr, createGrayscalePalette()),
            QString(), false, false);
    }
    ImageLabel* label() const { return m_window->findChild<ImageLabel*>(); }
    void wheel(QPoint pixelDelta, QPoint angleDelta)
    {
        // A wheel event at (5, 5) with no buttons, no modifiers and no scroll phase; the label
        // must accept it even when it changes nothing.
        QWheelEvent event(QPointF(5, 5), QPointF(5, 5), pixelDelta, angleDelta, Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(label(), &event);
        EXPECT_TRUE(event.isAccepted());
    }
    std::unique_ptr<VexilloraMainWindow> m_window;
};

TEST_F(ZoomTest, ZoomInStopsAtTen)
{
    open(1000, 1000);
    QAction* zoomIn = action(*m_window, "zoomInAct");
    double expected = 1.0;
    // 1.25^10 is about 9.31 and 1.25^11 about 11.64, so the eleventh press reaches the cap of 10
    // and the twelfth stays there.
    for (int step = 0; step < 12; ++step) {
        zoomIn->trigger();
        expected = std::min(expected * 1.25, 10.0);
        EXPECT_DOUBLE_EQ(m_window->getZoomFactor(), expected) << step;
    }
    // At the cap, the 1000-pixel image is drawn 10000 pixels wide.
    EXPECT_EQ(label()->size(), QSize(10000, 10000));
    EXPECT_FALSE(zoomIn->isEnabled());
    action(*m_window, "normalSizeAct")->trigger();
    EXPECT_DOUBLE_EQ(m_window->getZoomFactor(), 1.0);
    // Adjusting to the contents adds the sunken panel's frame of one pixel on each side.
    EXPECT_EQ(label()->size(), QSize(1002, 1002));
    EXPECT_TRUE(zoomIn->isEnabled());
}

// The zoom keys: "+", and "=", the same key without the Shift that "+" takes
// on most keyboards; "-" zooms out.
TEST_F(ZoomTest, ControlKeysZoom)
{
    open(100, 100);
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    // The key clicks go through the window's shortcuts, so the window is shown and made active
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        double factor;
    } keys[] = {
        { "Ctrl+=", Qt::Key_Equal, Qt::ControlModifier, 1.25 },
        { "Ctrl++", Qt::Key_Plus, Qt::ControlModifier, 1.25 },
        { "Ctrl+-", Qt::Key_Minus, Qt::ControlModifier, 0.75 },
    };
    double expected = 1.0;
    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        QTest::keyClick(m_window.get(), key.key, key.modifiers);
        // The factor builds up: 1.25, then 1.5625, then 1.171875 after zooming out.
        expected *= key.factor;
        EXPECT_DOUBLE_EQ(m_window->getZoomFactor(), expected);
    }
}

TEST_F(ZoomTest, ZoomOutStepsAndStopsAtOneTenth)
{
    open(100, 60);
    QAction* zoomOut = action(*m_window, "zoomOutAct");
    // These are 0.75^n for n from 1 to 5.
    const double steps[] = { 0.75, 0.5625, 0.421875, 0.31640625, 0.2373046875 };
    for (double expected : steps) {
        zoomOut->trigger();
        EXPECT_DOUBLE_EQ(m_window->getZoomFactor(), expected);
    }
    // 100 × 0.2373046875 = 23.73 and 60 × 0.2373046875 = 14.24, rounded.
    EXPECT_EQ(label()->size(), QSize(24, 14));
    // 0.75^8 is about 0.1001 and 0.75^9 about 0.075, so the ninth press in all reaches the floor
    // of 0.1 and the later presses change nothing.
    for (int i = 0; i < 10; ++i)
        zoomOut->trigger();
    EXPECT_DOUBLE_EQ(m_window->getZoomFactor(), 0.1);
    EXPECT_FALSE(zoomOut->isEnabled());
}

TEST_F(ZoomTest, PixelLimitStopsZoomingIn)
{
    // 16 million pixels: 1.25^5 gives 48.8 million, 1.25^6 would give 61 million.
    open(4000, 4000);
    // Eight presses are made, but the factor stays at 1.25^5, about 3.05, so the last three are
    // refused.
    for (int i = 0; i < 8; ++i)
        action(*m_window, "zoomInAct")->trigger();
    EXPECT_DOUBLE_EQ(m_window->getZoomFactor(), std::pow(1.25, 5));
    // Zooming out is never refused by the pixel limit.
    action(*m_window, "zoomOutAct")->trigger();
    EXPECT_DOUBLE_EQ(m_window->getZoomFactor(), std::pow(1.25, 5) * 0.75);
}

// One wheel step to send: its pixel and angle deltas, how often to send it, and the zoom factor
// expected afterwards.
struct WheelCase {
    const char* name;
    QPoint pixelDelta;
    QPoint angleDelta;
    int repeat;
    double zoom;
};

class WheelTest : public ZoomTest, public ::testing::WithParamInterface<WheelCase>
{
};

TEST_P(WheelTest, ZoomsByTheWheel)
{
    open(50, 40);
    for (int i = 0; i < GetParam().repeat; ++i)
        wheel(GetParam().pixelDelta, GetParam().angleDelta);
    EXPECT_DOUBLE_EQ(m_window->getZoomFactor(), GetParam().zoom);
}

const WheelCase wheelCases[] = {
    { "NotchUp", { 0, 0 }, { 0, 120 }, 1, 1.2 },
    { "NotchDown", { 0, 0 }, { 0, -120 }, 1, 1 / 1.2 },
    { "TwoNotchesAtOnce", { 0, 0 }, { 0, 240 }, 1, 2.4 },
    { "TwoNotchesDownAtOnce", { 0, 0 }, { 0, -240 }, 1, 1 / 2.4 },
    { "HalfNotchUp", { 0, 0 }, { 0, 60 }, 1, std::pow(1.2, 0.5) },
    { "HalfNotchDown", { 0, 0 }, { 0, -60 }, 1, std::pow(1.2, -0.5) },
    { "FineWheelEightUnits", { 0, 0 }, { 0, 8 }, 1, std::pow(1.2, 8 * 0.125 / 15.0) },
    { "FineWheelUpThenDown", { 0, 0 }, { 0, 8 }, 1, std::pow(1.2, 8 * 0.125 / 15.0) },
    { "PixelDeltaFive", { 0, 5 }, { 0, 120 }, 1, 6.0 },
    { "PixelDeltaFiveTwiceCapsAtTen", { 0, 5 }, { 0, 0 }, 2, 10.0 },
    { "NoDelta", { 0, 0 }, { 0, 0 }, 1, 1.0 },
    { "HorizontalOnly", { 0, 0 }, { 120, 0 }, 1, 1.0 },
};

// Each case's name becomes its test name, so the names must be unique and valid identifiers.
INSTANTIATE_TEST_SUITE_P(Wheel, WheelTest, ::testing::ValuesIn(wheelCases),
    [](const ::testing::TestParamInfo<WheelCase>& info) { return info.param.name; });

TEST_F(ZoomTest, WheelWithoutImageChangesNothing)
{
    // With no image set, the wheel event is accepted, but the factor stays at 1 and zoom in stays
    // disabled.
    m_window = makeWindow();
    wheel({ 0, 0 }, { 0, 120 });
    EXPECT_DOUBLE_EQ(m_window->getZoomFactor(), 1.0);
    EXPECT_FALSE(action(*m_window, "zoomInAct")->isEnabled());
}

TEST_F(ZoomTest, ZoomCommandsAreRecordedWhileRecording)
{
    open(10, 10);
    action(*m_window, "zoomInAct")->trigger();
    // Zooming before recording starts leaves the macro empty.
    EXPECT_TRUE(m_window->getMacroSystem().getActions().empty());
    ASSERT_TRUE(QMetaObject::invokeMethod(m_window.get(), "macroRecord"));
    EXPECT_EQ(m_window->statusBar()->findChildren<QLabel*>().size() >= 1, true);
    action(*m_window, "zoomInAct")->trigger();
    action(*m_window, "zoomOutAct")->trigger();
    action(*m_window, "normalSizeAct")->trigger();
    QStringList names;
    for (const VexilloraMacroAction* step : m_window->getMacroSystem().getActions())
        names << step->getName();
    // Only the three commands given after macroRecord are recorded, under these step names.
    EXPECT_EQ(names, (QStringList { "zoom_in", "zoom_out", "zoom_reset" }));
}

TEST_F(ZoomTest, NewImageResetsZoom)
{
    open(20, 20);
    action(*m_window, "zoomInAct")->trigger();
    m_window->setCurrentImage(
        new VXImage(30, 10, VXImage::MODE_INDEXED_8BIT, nullptr, createGrayscalePalette()), QString(), false,
        false);
    // Loading another image returns the factor to 1.0 even after zooming in.
    EXPECT_DOUBLE_EQ(m_window->getZoomFactor(), 1.0);
    EXPECT_EQ(label()->size(), QSize(32, 12)); // with the label's frame
}

// Centre of palette entry i in the 16-column grid of 12-pixel cells with gaps of 2 and padding 1.
QPoint cell(int i)
{
    // Cells are 14 pixels apart (12 of cell and 2 of gap), and the centre lies 6 pixels in; entry
    // 17 sits in column 1, row 1, at (21, 21).
    return { 1 + (i % 16) * 14 + 6, 1 + (i / 16) * 14 + 6 };
}

void key(QWidget* window, QEvent::Type type, int code)
{
    // The event is sent straight to the window rather than to a focused widget, so the window's
    // own key tracking is what sees it.
    QKeyEvent event(type, code, Qt::NoModifier);
    QApplication::sendEvent(window, &event);
}

TEST_F(MainWindowTest, ShiftHeldOnTheWindowExtendsThePaletteSelection)
{
    auto window = makeWindow();
    PaletteView* view = window->getPaletteView();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, cell(2));
    // Shift goes to the window while the click itself carries no modifier, so the range 2 to 5
    // comes from the window's tracking alone.
    key(window.get(), QEvent::KeyPress, Qt::Key_Shift);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, cell(5));
    EXPECT_EQ(*view->getSelection(), (std::set<int> { 2, 3, 4, 5 }));
    key(window.get(), QEvent::KeyRelease, Qt::Key_Shift);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, cell(9));
    // Once Shift is released, a click selects only its own entry.
    EXPECT_EQ(*view->getSelection(), (std::set<int> { 9 }));
}

TEST_F(MainWindowTest, DeactivationReleasesShiftAndControl)
{
    auto window = makeWindow();
    PaletteView* view = window->getPaletteView();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, cell(2));
    key(window.get(), QEvent::KeyPress, Qt::Key_Shift);
    key(window.get(), QEvent::KeyPress, Qt::Key_Control);
    // The release happens in another window; only the deactivation reaches us.
    QEvent deactivated(QEvent::ActivationChange);
    QApplication::sendEvent(window.get(), &deactivated);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, cell(7));
    // With both keys forgotten, the click neither extends the selection nor adds to it: only 7
    // remains.
    EXPECT_EQ(*view->getSelection(), (std::set<int> { 7 }));
}

} // namespace
} // namespace apptest
