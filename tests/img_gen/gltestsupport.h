#pragma once
// OpenGL for the generator tests. The offscreen platform makes its GL
// contexts on the X display named by DISPLAY (Xvfb under scripts/test); with
// no display there is no context, and a GL test fails rather than passing
// untried.

#include <gtest/gtest.h>

class QOpenGLWidget;

namespace gentest
{

/// Whether a GL context can be made; the first call tries once.
bool glAvailable();

/// Builds the view's GL context and paints it once at its current size, as showing it would.
void paintOnce(QOpenGLWidget* view);

} // namespace gentest

/// Fails the current test, with the reason, when no GL context can be made.
#define VX_REQUIRE_GL()                                                                                      \
    do {                                                                                                     \
        if (!gentest::glAvailable())                                                                         \
            GTEST_FAIL() << "No OpenGL context: run the generator tests under xvfb-run with DISPLAY set.";   \
    } while (false)
