#pragma once

#include "img_gen/patternwidget.h"

/// Cellular, classic and simplex noise in two and three dimensions; the steps set how many noise
/// cells the view spans.
class NoiseWidget : public PatternWidget
{
    Q_OBJECT

public:
    /// A view of palette (copied), starting with 2D cellular noise.
    NoiseWidget(QWidget* parent, const Palette<unsigned int>& palette);
};
