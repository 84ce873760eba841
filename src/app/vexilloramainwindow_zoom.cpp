// Zooming the shown image.
#include "app/vexilloramainwindow.h"

#include "app/imagelabel.h"

#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

namespace
{
// Beyond this many scaled pixels the label's pixmap would exhaust memory.
constexpr double MAX_ZOOMED_PIXELS = 50000000.0;
constexpr double MIN_ZOOM = 0.1;
constexpr double MAX_ZOOM = 10.0;
} // namespace

void VexilloraMainWindow::scaleImage(double factor)
{
    const QPixmap pixmap = m_imageLabel->pixmap(Qt::ReturnByValue);
    if (pixmap.isNull())
        return;
    double zoom = factor * m_zoomFactor;
    // Only a larger picture can hit the pixel limit; zooming out of one that
    // is already above it must stay possible.
    const double pixels = static_cast<double>(static_cast<qint64>(pixmap.width()) * pixmap.height());
    if (zoom > m_zoomFactor && pixels * zoom > MAX_ZOOMED_PIXELS)
        return;
    zoom = std::min(std::max(zoom, MIN_ZOOM), MAX_ZOOM);
    if (zoom == m_zoomFactor)
        return;
    m_imageLabel->resize(static_cast<int>(std::lround(pixmap.width() * zoom)),
        static_cast<int>(std::lround(pixmap.height() * zoom)));
    adjustScrollBar(m_imageScrollArea->horizontalScrollBar(), factor);
    adjustScrollBar(m_imageScrollArea->verticalScrollBar(), factor);
    m_zoomFactor = zoom;
    updateActions();
}

void VexilloraMainWindow::adjustScrollBar(QScrollBar* bar, double factor)
{
    bar->setValue(static_cast<int>(factor * bar->value() + (factor - 1) * bar->pageStep() / 2));
}

void VexilloraMainWindow::zoomIn()
{
    scaleImage(1.25);
    logMacroAction(QStringLiteral("zoom_in"), QString(), QString());
}

void VexilloraMainWindow::zoomOut()
{
    scaleImage(0.75);
    logMacroAction(QStringLiteral("zoom_out"), QString(), QString());
}

void VexilloraMainWindow::normalSize()
{
    m_imageLabel->adjustSize();
    m_zoomFactor = 1.0;
    updateActions();
    logMacroAction(QStringLiteral("zoom_reset"), QString(), QString());
}

void VexilloraMainWindow::zoomChanged(double val)
{
    // Whole notches multiply 1.2 by their count; a fraction of a notch from a
    // high-resolution wheel or touchpad would give a factor near 0 and jump to
    // the limit, so it zooms by 1.2 raised to the fraction instead.
    double factor;
    if (val >= 1.0 || val <= -1.0)
        factor = 1.2 * val;
    else if (val != 0.0)
        factor = std::pow(1.2, val);
    else
        return;
    if (factor > 0)
        scaleImage(factor);
    else
        scaleImage(-1.0 / factor);
}
