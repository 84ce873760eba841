#include "img_gen/mandelbrot/mandelbrotwidget.h"

MandelbrotWidget::MandelbrotWidget(QWidget* parent, const Palette<unsigned int>& palette)
    : FractalWidget(parent, palette, ":res/shader/mandelbrot_fshader.glsl", false, 3)
{
}
