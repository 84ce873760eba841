/*
 * Builds the view on "mandelbrot_fshader", passing false and 3 on to FractalWidget.
 */
#include "img_gen/mandelbrot/mandelbrotwidget.h"

MandelbrotWidget::MandelbrotWidget(QWidget* parent, const Palette<unsigned int>& palette)
    : FractalWidget(parent, palette, "mandelbrot_fshader", false, 3)
{
}
