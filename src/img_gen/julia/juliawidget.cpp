#include "img_gen/julia/juliawidget.h"

JuliaWidget::JuliaWidget(QWidget* parent, const Palette<unsigned int>& palette)
    : FractalWidget(parent, palette, ":res/shader/julia_fshader.glsl", true, 2)
{
}
