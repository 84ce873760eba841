/*
 * Builds the view on "plasma_fshader", passing true and 2 on to FractalWidget.
 */
#include "img_gen/plasma/plasmawidget.h"

PlasmaWidget::PlasmaWidget(QWidget* parent, const Palette<unsigned int>& palette)
    : FractalWidget(parent, palette, "plasma_fshader", true, 2)
{
}
