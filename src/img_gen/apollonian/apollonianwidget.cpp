#include "img_gen/apollonian/apollonianwidget.h"

ApollonianWidget::ApollonianWidget(QWidget* parent, const Palette<unsigned int>& palette)
    : FractalWidget(parent, palette, ":res/shader/apollonian.glsl", true, 2)
{
}
