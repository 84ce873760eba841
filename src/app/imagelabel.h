#pragma once

#include <QLabel>

/// Shows an image as a scaled pixmap and turns wheel movement into zoom requests.
class ImageLabel : public QLabel
{
    Q_OBJECT

public:
    /// A label with an empty text.
    explicit ImageLabel(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

signals:
    /// Wheel movement: notches up (positive) or down (negative), or a pixel delta.
    void zoomChanged(double val);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};
