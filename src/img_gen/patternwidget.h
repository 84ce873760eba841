#pragma once

#include "img_gen/genimagewidget.h"

#include <string>
#include <vector>

class QKeyEvent;
class QMouseEvent;

/// View of the generators that choose among several fragment programs (gradient, noise) and steer
/// them with an offset (x, y, z) and steps (x, y): the left button pans, the right button and the
/// wheel change the steps, the arrows move.
class PatternWidget : public GenImageWidget
{
    Q_OBJECT

public:
    /// A view whose methods are the fragment programs named methods, each joined with prelude by
    /// fragmentProgram, in order, starting with the first. dragSign: +1 moves the picture with a left
    /// drag, -1 against it; setsScale: the steps also go to the "scale" uniform.
    PatternWidget(QWidget* parent, const Palette<unsigned int>& palette,
        const std::vector<std::string>& methods, const std::string& prelude, int dragSign, bool setsScale);

    /// Switches to program index (0 to the number of methods - 1); the next paint relinks.
    void setMethod(int index);
    /// Sets the offsets and repaints.
    void setOffsetParam(double xoff, double yoff, double zoff);
    /// Sets the steps and repaints.
    void setSteps(double xAdd, double yAdd);

    int method() const { return m_method; }
    double xOffset() const { return m_xOffset; }
    double yOffset() const { return m_yOffset; }
    double zOffset() const { return m_zOffset; }
    double xStep() const { return m_xStep; }
    double yStep() const { return m_yStep; }

signals:
    /// The user moved the picture.
    void offsetChanged(double xoff, double yoff, double zoff);
    /// The user changed the steps.
    void stepsChanged(double xAdd, double yAdd);

protected:
    void setUniforms() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void dragOffsetTo(const QPoint& position);
    void dragStepsTo(const QPoint& position);

    const int m_dragSign; ///< +1: a left drag moves the picture with the cursor; -1: against it
    const bool m_setsScale;
    int m_method = 0; ///< index into m_sources
    double m_xOffset = 0; ///< -100..100 (-10..10 after a key)
    double m_yOffset = 0; ///< -100..100 (-10..10 after a key)
    double m_zOffset = 0; ///< -100..100
    double m_xStep = 0.1; ///< 0.1..100 (at least 1 after a wheel turn)
    double m_yStep = 0.1; ///< 0.1..100 (at least 1 after a wheel turn)
    std::vector<std::string> m_sources; ///< fragment source per method
};
