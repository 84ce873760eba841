#pragma once

#include "img_gen/fractalwidget.h"

/// A moiré of the angle around the view's centre; iterations and scale change nothing.
class MoireeWidget : public FractalWidget
{
    Q_OBJECT

public:
    /// A view of palette (copied).
    MoireeWidget(QWidget* parent, const Palette<unsigned int>& palette);
};
