/*
 * Draws a fractal through GenImageWidget's fragment program, giving it iterations, norm, offsets,
 * zoom and, when steering c, c as uniforms. The setter slots store values and repaint without
 * emitting anything. Mouse, wheel and key input change the same fields, keep them in range and
 * emit viewChanged or cChanged so a dialog can follow. A left drag pans, the right button picks c,
 * and the wheel and the + and - keys zoom.
 */
#include "img_gen/fractalwidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace
{
constexpr double MAX_OFFSET = 4;
constexpr double MIN_ZOOM = 0.1;
constexpr double MAX_ZOOM = 100000;
constexpr double ZOOM_STEP = 1.2;
constexpr double KEY_STEP = 0.1;
constexpr double DRAG_FACTOR_X = 3; // units across the view's width at zoom 1
} // namespace

FractalWidget::FractalWidget(QWidget* parent, const Palette<unsigned int>& palette,
    const std::string& program, bool steersC, double dragFactorY)
    : GenImageWidget(parent, palette, fragmentProgram(program))
    , m_steersC(steersC)
    , m_dragFactorY(dragFactorY)
{
}

void FractalWidget::setCParam(double real, double imag)
{
    m_cReal = real;
    m_cImag = imag;
    update();
}

void FractalWidget::setIterationParam(int iterations, float norm)
{
    m_iterations = iterations;
    m_norm = norm;
    update();
}

void FractalWidget::setViewParam(double xoff, double yoff, double zoom)
{
    m_xOffset = xoff;
    m_yOffset = yoff;
    m_zoom = zoom;
    update();
}

void FractalWidget::setUniforms()
{
    // c is given to the program only when the view steers c.
    glUniform1i(uniform("iter"), m_iterations);
    glUniform1f(uniform("norm"), m_norm);
    if (m_steersC)
        glUniform2f(uniform("c"), static_cast<float>(m_cReal), static_cast<float>(m_cImag));
    glUniform2f(uniform("off"), static_cast<float>(m_xOffset), static_cast<float>(m_yOffset));
    glUniform1f(uniform("zoom"), static_cast<float>(m_zoom));
}

void FractalWidget::clampView()
{
    // These are the same bounds as the dialog's boxes: offsets -4..4 and zoom 0.1..100000.
    m_xOffset = std::clamp(m_xOffset, -MAX_OFFSET, MAX_OFFSET);
    m_yOffset = std::clamp(m_yOffset, -MAX_OFFSET, MAX_OFFSET);
    m_zoom = std::clamp(m_zoom, MIN_ZOOM, MAX_ZOOM);
}

void FractalWidget::dragTo(const QPoint& position)
{
    // Pixels moved become units: a 100-pixel drag across a 600-pixel view at zoom 1 moves x by
    // 100/600*3 = 0.5, and at zoom 10 by 0.05; y is subtracted because screen y grows downward.
    m_xOffset += static_cast<double>(position.x() - m_lastMouseX) / width() * DRAG_FACTOR_X / m_zoom;
    m_yOffset -= static_cast<double>(position.y() - m_lastMouseY) / height() * m_dragFactorY / m_zoom;
    m_xOffset = std::clamp(m_xOffset, -MAX_OFFSET, MAX_OFFSET);
    m_yOffset = std::clamp(m_yOffset, -MAX_OFFSET, MAX_OFFSET);
    m_lastMouseX = position.x();
    m_lastMouseY = position.y();
    emit viewChanged(m_xOffset, m_yOffset, m_zoom);
    update();
}

void FractalWidget::pickC(const QPoint& position)
{
    const double w = width();
    const double h = height();
    // The right edge gives real -2, the left edge +2, the bottom imag 0 and the top 2; for
    // example, x=100 in a 400-wide view gives 300/400*4-2 = 1.
    m_cReal = std::clamp((w - position.x()) / w * 4 - 2, -2.0, 2.0);
    m_cImag = std::clamp(2 * (h - position.y()) / h, 0.0, 2.0);
    emit cChanged(m_cReal, m_cImag);
    update();
}

void FractalWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_lastMouseX = event->x();
        m_lastMouseY = event->y();
    } else if (event->button() == Qt::RightButton && m_steersC) {
        pickC(event->pos());
    }
}

void FractalWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        dragTo(event->pos());
    if ((event->buttons() & Qt::RightButton) && m_steersC)
        pickC(event->pos());
}

void FractalWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        dragTo(event->pos());
        // Cleared after the drag ends; a press sets it again before the next drag.
        m_lastMouseX = 0;
        m_lastMouseY = 0;
    } else if (event->button() == Qt::RightButton && m_steersC) {
        pickC(event->pos());
    }
}

void FractalWidget::wheelEvent(QWheelEvent* event)
{
    event->accept();
    const int notches = takeWheelNotches(event);
    if (notches == 0)
        return;
    // The factor grows linearly with the notches: one gives 1.2, two give 2.4.
    const double factor = ZOOM_STEP * std::abs(notches);
    m_zoom = notches > 0 ? m_zoom * factor : m_zoom / factor;
    m_zoom = std::clamp(m_zoom, MIN_ZOOM, MAX_ZOOM);
    emit viewChanged(m_xOffset, m_yOffset, m_zoom);
    update();
}

void FractalWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Plus)
        m_zoom *= ZOOM_STEP;
    else if (event->key() == Qt::Key_Minus)
        m_zoom /= ZOOM_STEP;
    else if (!arrowKeyStep(event->key(), KEY_STEP, &m_xOffset, &m_yOffset))
        GenImageWidget::keyPressEvent(event);
    // There is no update() here; with FractalDialog connected, the boxes it changes send the
    // values back through setViewParam, which repaints.
    clampView();
    emit viewChanged(m_xOffset, m_yOffset, m_zoom);
}
