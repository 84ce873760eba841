/*
 * Answers the primary screen's size, or 0 x 0 when there is none, and computes where a window
 * first opens.
 */
#include "app/screenmetrics.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

QSize ScreenMetrics::primaryScreenSize()
{
    // Core-only programs (benchmarks, tools) have no screen; a zero size lets
    // the frame's own size decide.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return QSize(0, 0);
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->size() : QSize(0, 0);
}

QRect ScreenMetrics::firstStartGeometry(const QRect& available, const QMargins& frame, const QSize& minimum)
{
    const QRect inside = available.marginsRemoved(frame);
    // A 1920 x 1080 area gives 1440 x 810, shrunk to the area less the frame if that is smaller;
    // minimum overrides both.
    const QSize size = (available.size() * 3 / 4).boundedTo(inside.size()).expandedTo(minimum);
    QRect window(QPoint(0, 0), size);
    window.moveCenter(inside.center());
    // After centring, a window larger than the area would start above or left of it; pulling its
    // top left back in keeps the title bar reachable.
    window.moveTopLeft(QPoint(std::max(window.left(), inside.left()), std::max(window.top(), inside.top())));
    return window;
}
