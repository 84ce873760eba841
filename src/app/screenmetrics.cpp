#include "app/screenmetrics.h"

#include <QGuiApplication>
#include <QScreen>

QSize ScreenMetrics::primaryScreenSize()
{
    // Core-only programs (benchmarks, tools) have no screen; a zero size lets
    // the frame's own size decide.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return QSize(0, 0);
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->size() : QSize(0, 0);
}
