#include "img_gen/plasma/plasmawidget.h"

PlasmaWidget::PlasmaWidget(QWidget* parent, const Palette<unsigned int>& palette)
    : FractalWidget(parent, palette, ":res/shader/plasma_fshader.glsl", true, 2)
{
}
