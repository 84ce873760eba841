#include "img_gen/ifs/ifswidget.h"

IFSWidget::IFSWidget(QWidget* parent, const Palette<unsigned int>& palette)
    : FractalWidget(parent, palette, ":res/shader/julia_fshader.glsl", true, 2)
{
}
