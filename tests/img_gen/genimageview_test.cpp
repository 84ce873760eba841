// Mouse and wheel on the generator views: drags, picking c, and wheels that
// turn by fractions of a notch. No GL needed.
#include "app/vexilloraapp.h"
#include "img_gen/gradient/gradientwidget.h"
#include "img_gen/julia/juliawidget.h"
#include "img_gen/noise/noisewidget.h"
#include "model/fixedpalettes.h"

#include <QApplication>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace
{

// The views are square, so a drag across SIZE pixels is one full width or height, and SIZE / 4 is
// a quarter of either.
constexpr int SIZE = 320;

class GenImageViewTest : public ::testing::Test
{
protected:
    // Loaded once for the whole suite, before any view in it is built.
    static void SetUpTestSuite() { initVexilloraResources(); }

    // Each view is built with no parent and the grayscale palette and is never shown, so these
    // tests need no GL context.
    template <typename View> static std::unique_ptr<View> view()
    {
        auto result = std::make_unique<View>(nullptr, createGrayscalePalette());
        result->resize(SIZE, SIZE);
        return result;
    }

    static void wheel(QWidget* target, int delta)
    {
        // Only the vertical angle delta is set and the pixel delta is empty; 120 is one notch, the
        // angle unit being an eighth of a degree.
        const QPointF at(SIZE / 2.0, SIZE / 2.0);
        QWheelEvent event(at, target->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }

    // Sent directly: QTest takes the point (0, 0) for "the centre".
    static void mouse(QWidget* target, QEvent::Type type, Qt::MouseButton button, QPoint at)
    {
        // Press and move report the button as held, and a release reports nothing held; a move
        // carries no button of its own, as Qt sends moves.
        const Qt::MouseButtons held
            = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    static void drag(QWidget* target, Qt::MouseButton button, QPoint from, QPoint to)
    {
        mouse(target, QEvent::MouseButtonPress, button, from);
        mouse(target, QEvent::MouseMove, button, to);
        mouse(target, QEvent::MouseButtonRelease, button, to);
    }
};

// The drag runs along row 100 from x 0 to x 320, so y stays 0 while x moves by 3 at zoom 1 and by
// 1.5 at zoom 2.
TEST_F(GenImageViewTest, DragByTheFullWidthMovesByThreeUnitsOverZoom)
{
    for (double zoom : { 1.0, 2.0 }) {
        SCOPED_TRACE(zoom);
        auto julia = view<JuliaWidget>();
        julia->setViewParam(0, 0, zoom);
        drag(julia.get(), Qt::LeftButton, QPoint(0, 100), QPoint(SIZE, 100));
        EXPECT_DOUBLE_EQ(julia->xOffset(), 3 / zoom);
        EXPECT_DOUBLE_EQ(julia->yOffset(), 0);
    }
}

// The corners map to fixed values of c: a press at the top-left sets (2, 2), and the release at
// the bottom-right sets (-2, 0).
TEST_F(GenImageViewTest, RightButtonPicksC)
{
    auto julia = view<JuliaWidget>();
    mouse(julia.get(), QEvent::MouseButtonPress, Qt::RightButton, QPoint(0, 0));
    EXPECT_DOUBLE_EQ(julia->cReal(), 2);
    EXPECT_DOUBLE_EQ(julia->cImag(), 2);
    mouse(julia.get(), QEvent::MouseButtonRelease, Qt::RightButton, QPoint(SIZE, SIZE));
    EXPECT_DOUBLE_EQ(julia->cReal(), -2);
    EXPECT_DOUBLE_EQ(julia->cImag(), 0);
}

TEST_F(GenImageViewTest, WheelFractionsAddUpToWholeNotches)
{
    struct Row {
        const char* name;
        std::vector<int> deltas;
        double zoom;
    };
    // Deltas add up before they count: eight 15s make 120, one notch, and four -40s make -160, one
    // notch back with -40 left over. 60 alone, or 60 - 60 - 100 = -100, never reaches a whole
    // notch, so the zoom stays 1.
    const Row rows[] = {
        { "one notch forward", { 120 }, 1.2 },
        { "one notch back", { -120 }, 1 / 1.2 },
        { "two notches at once", { 240 }, 2.4 },
        { "eight fifteenths of a notch", { 15, 15, 15, 15, 15, 15, 15, 15 }, 1.2 },
        { "a part of a notch changes nothing", { 60 }, 1 },
        { "back and forth cancel", { 60, -60, -100 }, 1 },
        { "touch pad back", { -40, -40, -40, -40 }, 1 / 1.2 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto julia = view<JuliaWidget>();
        for (int delta : row.deltas)
            wheel(julia.get(), delta);
        EXPECT_DOUBLE_EQ(julia->zoom(), row.zoom);
    }
}

// One notch leaves both steps at 1; the next 8 only adds to a remainder below a notch.
TEST_F(GenImageViewTest, WheelStepsOfPatternsStartAtOne)
{
    auto noise = view<NoiseWidget>();
    wheel(noise.get(), 120);
    EXPECT_DOUBLE_EQ(noise->xStep(), 1);
    EXPECT_DOUBLE_EQ(noise->yStep(), 1);
    wheel(noise.get(), 8); // a fraction: nothing yet
    EXPECT_DOUBLE_EQ(noise->xStep(), 1);
}

// With steps of 1, a quarter width right gives x 0.25 and half a height down gives y -0.5. With
// steps of 2, a quarter width right gives x -0.5, against the cursor. A right drag across the full
// width from right to left takes the x step from 2 to 6.
TEST_F(GenImageViewTest, PatternDragsFollowOrOpposeTheCursor)
{
    auto gradient = view<GradientWidget>();
    gradient->setSteps(1, 1);
    drag(gradient.get(), Qt::LeftButton, QPoint(10, 10), QPoint(10 + SIZE / 4, 10 + SIZE / 2));
    EXPECT_DOUBLE_EQ(gradient->xOffset(), 0.25);
    EXPECT_DOUBLE_EQ(gradient->yOffset(), -0.5);
    auto noise = view<NoiseWidget>();
    noise->setSteps(2, 2);
    drag(noise.get(), Qt::LeftButton, QPoint(10, 10), QPoint(10 + SIZE / 4, 10));
    EXPECT_DOUBLE_EQ(noise->xOffset(), -0.5);
    drag(noise.get(), Qt::RightButton, QPoint(SIZE, 0), QPoint(0, 0));
    EXPECT_DOUBLE_EQ(noise->xStep(), 6);
}

} // namespace
