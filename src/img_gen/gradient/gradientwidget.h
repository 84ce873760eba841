#pragma once

#include "img_gen/patternwidget.h"

/// Radial, linear and rectangle gradients around the view's centre moved by the offset; the steps
/// only set how far a drag moves them.
class GradientWidget : public PatternWidget
{
    Q_OBJECT

public:
    /// A view of palette (copied), starting with the radial gradient.
    GradientWidget(QWidget* parent, const Palette<unsigned int>& palette);
};
