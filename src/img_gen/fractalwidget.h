#pragma once

#include "img_gen/genimagewidget.h"

#include <string>

class QKeyEvent;
class QMouseEvent;

/// View of the escape-time family (Julia, Apollonian, plasma, IFS, Mandelbrot, moiré): the left
/// button pans, the wheel and "+"/"-" zoom, the arrows move, and in the Julia group the right button
/// picks the complex parameter c.
class FractalWidget : public GenImageWidget
{
    Q_OBJECT

public:
    /// A view drawn by the fragment program named program (see fragmentProgram). steersC: the right
    /// button picks c and the "c" uniform is set; dragFactorY: units the picture spans vertically at
    /// zoom 1.
    FractalWidget(QWidget* parent, const Palette<unsigned int>& palette, const std::string& program,
        bool steersC, double dragFactorY);

    /// Whether c belongs to this view.
    bool steersC() const { return m_steersC; }
    /// Sets c and repaints.
    void setCParam(double real, double imag);
    /// Sets the iteration count and the norm (iterations per palette cycle) and repaints.
    void setIterationParam(int iterations, float norm);
    /// Sets the offsets and the zoom and repaints.
    void setViewParam(double xoff, double yoff, double zoom);

    double xOffset() const { return m_xOffset; }
    double yOffset() const { return m_yOffset; }
    double zoom() const { return m_zoom; }
    double cReal() const { return m_cReal; }
    double cImag() const { return m_cImag; }
    int iterations() const { return m_iterations; }
    float norm() const { return m_norm; }

signals:
    /// The user moved or zoomed the view.
    void viewChanged(double xoff, double yoff, double zoom);
    /// The user picked c with the right button.
    void cChanged(double real, double imag);

protected:
    void setUniforms() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// Moves the offsets by the cursor's way from the anchor and makes the cursor the anchor.
    void dragTo(const QPoint& position);
    /// c from the cursor: real 2 at the left edge to -2 at the right, imaginary 2 at the top to 0 at
    /// the bottom.
    void pickC(const QPoint& position);
    void clampView();

    const bool m_steersC;
    const double m_dragFactorY; ///< units across the view's height at zoom 1, for the drag
    double m_xOffset = 0; ///< -4..4
    double m_yOffset = 0; ///< -4..4
    double m_zoom = 1; ///< 0.1..100000
    double m_cReal = 0; ///< -2..2
    double m_cImag = 0; ///< 0..2
    int m_iterations = 100;
    float m_norm = 100; ///< iterations per palette cycle (the dialog's "Scale")
};
