/*
 * Same FractalWidget arguments as JuliaWidget, so this view runs "julia_fshader".
 */
#include "img_gen/ifs/ifswidget.h"

IFSWidget::IFSWidget(QWidget* parent, const Palette<unsigned int>& palette)
    : FractalWidget(parent, palette, "julia_fshader", true, 2)
{
}
