#pragma once
// The screen size the movie writers size their buffers and bit rates by, and
// where the main window opens on its first start.

#include <QMargins>
#include <QRect>
#include <QSize>

/// Size of the primary screen and the first start's window geometry.
class ScreenMetrics
{
public:
    /// The primary screen's size in pixels; 0 x 0 without a GUI application or screen.
    static QSize primaryScreenSize();

    /// The geometry, frame excluded, of a window that opens for the first time on the free area
    /// available, framed by frame: three quarters of the area, but no smaller than minimum and no
    /// larger than the area less the frame, centred with its frame. A minimum that does not fit
    /// keeps the frame's top left corner inside the area, so that the title bar can be reached.
    static QRect firstStartGeometry(const QRect& available, const QMargins& frame, const QSize& minimum);
};
