#pragma once
// The screen size the movie writers size their buffers and bit rates by.

#include <QSize>

/// Size of the primary screen.
class ScreenMetrics
{
public:
    /// The primary screen's size in pixels; 0 x 0 without a GUI application or screen.
    static QSize primaryScreenSize();
};
