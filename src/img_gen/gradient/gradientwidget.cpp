/*
 * Three gradient programs with no prelude; drags follow the cursor and no "scale" uniform is sent.
 */
#include "img_gen/gradient/gradientwidget.h"

GradientWidget::GradientWidget(QWidget* parent, const Palette<unsigned int>& palette)
    : PatternWidget(
        parent, palette, { "gradient_radial", "gradient_linear", "gradient_rectangle" }, "", 1, false)
{
}
