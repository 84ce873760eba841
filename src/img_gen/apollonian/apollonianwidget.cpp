/*
 * Passes "apollonian" as the program, true for steersC and 2 as the vertical drag factor.
 */
#include "img_gen/apollonian/apollonianwidget.h"

ApollonianWidget::ApollonianWidget(QWidget* parent, const Palette<unsigned int>& palette)
    : FractalWidget(parent, palette, "apollonian", true, 2)
{
}
