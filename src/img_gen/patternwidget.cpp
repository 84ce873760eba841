/*
 * Implements the view shared by the pattern generators. It keeps one fragment source per method,
 * an offset (x, y, z) and a pair of steps. The offset goes to the "off" uniform, and the steps go
 * to "scale" when m_setsScale is set. Left drags pan by an amount scaled by the steps, right drags
 * and the wheel change the steps, and the arrows nudge the offset. Each user change is clamped and
 * reported through offsetChanged or stepsChanged, while the public setters neither clamp nor emit.
 * Every change except a key press schedules a repaint with update().
 */
#include "img_gen/patternwidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace
{
constexpr double MAX_OFFSET = 100;
// Key presses clamp the offsets to this tighter range, and a wheel turn raises the steps to at
// least MIN_WHEEL_STEP.
constexpr double MAX_KEY_OFFSET = 10;
constexpr double MIN_STEP = 0.1;
constexpr double MIN_WHEEL_STEP = 1;
constexpr double MAX_STEP = 100;
constexpr double STEP_DRAG_FACTOR = 4; // step change across the whole view
// Each notch multiplies or divides the steps by 1.2 times the notch count: one notch forward turns
// 5 into 6, two notches into 12.
constexpr double WHEEL_STEP = 1.2;
constexpr double KEY_STEP = 0.1;

} // namespace

// methods must not be empty, since front() gives the starting program. m_sources[0] is built the
// same way, so index 0 and the first paint use the same text.
PatternWidget::PatternWidget(QWidget* parent, const Palette<unsigned int>& palette,
    const std::vector<std::string>& methods, const std::string& prelude, int dragSign, bool setsScale)
    : GenImageWidget(parent, palette, fragmentProgram(methods.front(), prelude))
    , m_dragSign(dragSign)
    , m_setsScale(setsScale)
{
    for (const std::string& method : methods)
        m_sources.push_back(fragmentProgram(method, prelude));
}

void PatternWidget::setMethod(int index)
{
    // An index with no program is ignored, keeping the current method and source.
    if (index < 0 || static_cast<size_t>(index) >= m_sources.size())
        return;
    m_method = index;
    setFragmentSource(m_sources[static_cast<size_t>(index)]);
    update();
}

void PatternWidget::setOffsetParam(double xoff, double yoff, double zoff)
{
    // No clamp and no signal here: this is the dialog's way in, and emitting would send the values
    // straight back.
    m_xOffset = xoff;
    m_yOffset = yoff;
    m_zOffset = zoff;
    update();
}

void PatternWidget::setSteps(double xAdd, double yAdd)
{
    m_xStep = xAdd;
    m_yStep = yAdd;
    update();
}

void PatternWidget::setUniforms()
{
    // The offset goes out as a vec4 with w set to 0. Without m_setsScale the steps never reach the
    // program and only scale drags.
    glUniform4f(uniform("off"), static_cast<float>(m_xOffset), static_cast<float>(m_yOffset),
        static_cast<float>(m_zOffset), 0.0f);
    if (m_setsScale)
        glUniform4f(uniform("scale"), static_cast<float>(m_xStep), static_cast<float>(m_yStep), 1.0f, 0.0f);
}

void PatternWidget::dragOffsetTo(const QPoint& position)
{
    // The step sets how far a full-width drag pans. With width 400, xStep 2 and dragSign 1, 100
    // pixels right adds 2*100/400 = 0.5. The product is a double before the division, so no
    // integer division happens. y is subtracted because widget y grows downward.
    m_xOffset += m_dragSign * m_xStep * (position.x() - m_lastMouseX) / width();
    m_yOffset -= m_dragSign * m_yStep * (position.y() - m_lastMouseY) / height();
    m_xOffset = std::clamp(m_xOffset, -MAX_OFFSET, MAX_OFFSET);
    m_yOffset = std::clamp(m_yOffset, -MAX_OFFSET, MAX_OFFSET);
    // The anchor follows each move, so the next move is measured from here.
    m_lastMouseX = position.x();
    m_lastMouseY = position.y();
    emit offsetChanged(m_xOffset, m_yOffset, m_zOffset);
    update();
}

void PatternWidget::dragStepsTo(const QPoint& position)
{
    // A drag across the whole width changes a step by 4: at width 400, 100 pixels right lowers
    // xStep by 1, and moving down raises yStep.
    m_xStep -= STEP_DRAG_FACTOR * (position.x() - m_lastMouseX) / width();
    m_yStep += STEP_DRAG_FACTOR * (position.y() - m_lastMouseY) / height();
    m_xStep = std::clamp(m_xStep, MIN_STEP, MAX_STEP);
    m_yStep = std::clamp(m_yStep, MIN_STEP, MAX_STEP);
    m_lastMouseX = position.x();
    m_lastMouseY = position.y();
    emit stepsChanged(m_xStep, m_yStep);
    update();
}

void PatternWidget::mousePressEvent(QMouseEvent* event)
{
    // Only the two dragging buttons set the anchor; a middle press leaves it alone.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        m_lastMouseX = event->x();
        m_lastMouseY = event->y();
    }
}

void PatternWidget::mouseMoveEvent(QMouseEvent* event)
{
    // buttons() holds every pressed button, so with both down, the left-button pan wins.
    if (event->buttons() & Qt::LeftButton)
        dragOffsetTo(event->pos());
    else if (event->buttons() & Qt::RightButton)
        dragStepsTo(event->pos());
}

void PatternWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // button() is the released button; the last stretch up to the release point is applied before
    // the drag ends.
    if (event->button() == Qt::LeftButton)
        dragOffsetTo(event->pos());
    else if (event->button() == Qt::RightButton)
        dragStepsTo(event->pos());
}

void PatternWidget::wheelEvent(QWheelEvent* event)
{
    // Accepted even when less than a notch has built up, so the event does not pass to the parent.
    event->accept();
    const int notches = takeWheelNotches(event);
    if (notches == 0)
        return;
    // One notch back turns step 5 into 5/1.2 ≈ 4.17. One notch forward turns 0.1 into 0.12, which
    // is then clamped up to 1.
    const double factor = WHEEL_STEP * std::abs(notches);
    for (double* step : { &m_xStep, &m_yStep }) {
        *step = notches > 0 ? *step * factor : *step / factor;
        *step = std::clamp(*step, MIN_WHEEL_STEP, MAX_STEP);
    }
    emit stepsChanged(m_xStep, m_yStep);
    update();
}

void PatternWidget::keyPressEvent(QKeyEvent* event)
{
    // A non-arrow key goes to the base handler, but the offsets are still clamped to ±10 and both
    // signals still sent. An offset of 50 from a drag therefore becomes 10 after any key.
    if (!arrowKeyStep(event->key(), KEY_STEP, &m_xOffset, &m_yOffset))
        GenImageWidget::keyPressEvent(event);
    m_xOffset = std::clamp(m_xOffset, -MAX_KEY_OFFSET, MAX_KEY_OFFSET);
    m_yOffset = std::clamp(m_yOffset, -MAX_KEY_OFFSET, MAX_KEY_OFFSET);
    // There is no update() here. In a GenPatternDialog these signals fill the spin boxes, whose
    // setOffset calls setOffsetParam, and that repaints.
    emit offsetChanged(m_xOffset, m_yOffset, m_zOffset);
    emit stepsChanged(m_xStep, m_yStep);
}
