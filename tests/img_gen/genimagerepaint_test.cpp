// A drag step reaches the view three times (offsets and zoom come back from
// three spin boxes); the view paints once for all of them.
#include "gltestsupport.h"

#include "app/vexilloraapp.h"
#include "img_gen/julia/juliadialog.h"
#include "img_gen/julia/juliawidget.h"
#include "model/fixedpalettes.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace
{

TEST(GenImageRepaint, OneDragStepPaintsOneFrame)
{
    initVexilloraResources();
    VX_REQUIRE_GL();
    JuliaDialog dialog(nullptr, createGrayscalePalette(), nullptr);
    auto* view = dialog.findChild<JuliaWidget*>();
    ASSERT_NE(view, nullptr);
    int frames = 0;
    QObject::connect(view, &QOpenGLWidget::frameSwapped, [&frames] { ++frames; });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // A press on a view without focus gives it focus, and the focus change repaints once more
    // whenever the window's activation arrives: settle activation and focus first.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    view->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->hasFocus(); }));
    // The frames of showing the dialog may still be on their way on a busy machine: count only
    // once a quiet moment has passed without one.
    for (int round = 0; round < 50; ++round) {
        frames = 0;
        QTest::qWait(100);
        if (frames == 0)
            break;
    }
    ASSERT_EQ(frames, 0);

    QMouseEvent press(
        QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    QMouseEvent move(QEvent::MouseMove, QPoint(130, 120), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QTest::qWait(50);
    EXPECT_EQ(frames, 1);
    EXPECT_NE(view->xOffset(), 0.0);
}

} // namespace
