/*
 * Builds the view on the "moiree" program with the same false and 3 as MandelbrotWidget.
 */
#include "img_gen/moiree/moireewidget.h"

MoireeWidget::MoireeWidget(QWidget* parent, const Palette<unsigned int>& palette)
    : FractalWidget(parent, palette, "moiree", false, 3)
{
}
