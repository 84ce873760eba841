/*
 * Six noise programs, each after "noise_prelude"; drags move against the cursor, and the steps go
 * to "scale".
 */
#include "img_gen/noise/noisewidget.h"

NoiseWidget::NoiseWidget(QWidget* parent, const Palette<unsigned int>& palette)
    : PatternWidget(parent, palette,
        { "cellular2D", "cellular3D", "classicnoise2D", "classicnoise3D", "noise2D", "noise3D" },
        "noise_prelude", -1, true)
{
}
