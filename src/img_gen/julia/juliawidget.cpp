#include "img_gen/julia/juliawidget.h"

// Builds the view on "julia_fshader", passing true and 2 on to FractalWidget.
JuliaWidget::JuliaWidget(QWidget* parent, const Palette<unsigned int>& palette)
    : FractalWidget(parent, palette, "julia_fshader", true, 2)
{
}
