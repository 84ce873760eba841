#pragma once

#include "img_gen/fractalwidget.h"

/// An Apollonian gasket in its own colours; c, iterations and scale change nothing.
class ApollonianWidget : public FractalWidget
{
    Q_OBJECT

public:
    /// A view of palette (copied).
    ApollonianWidget(QWidget* parent, const Palette<unsigned int>& palette);
};
