#pragma once

#include "img_gen/fractalwidget.h"

/// The Mandelbrot set, coloured by escape time.
class MandelbrotWidget : public FractalWidget
{
    Q_OBJECT

public:
    /// A view of palette (copied).
    MandelbrotWidget(QWidget* parent, const Palette<unsigned int>& palette);
};
