#include "app/imagelabel.h"

#include <QMouseEvent>
#include <QWheelEvent>

ImageLabel::ImageLabel(QWidget* parent, Qt::WindowFlags flags)
    : QLabel(QString(), parent, flags)
{
}

void ImageLabel::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void ImageLabel::wheelEvent(QWheelEvent* event)
{
    if (!event->pixelDelta().isNull())
        emit zoomChanged(event->pixelDelta().y());
    else if (!event->angleDelta().isNull())
        emit zoomChanged(event->angleDelta().y() * 0.125 / 15.0); // 120 units, one notch, give 1.0
    // Accepted in every case so that the scroll area does not scroll on the wheel.
    event->accept();
}
