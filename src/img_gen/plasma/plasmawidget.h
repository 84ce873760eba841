#pragma once

#include "img_gen/fractalwidget.h"

/// Plasma waves steered by c, coloured through the palette.
class PlasmaWidget : public FractalWidget
{
    Q_OBJECT

public:
    /// A view of palette (copied).
    PlasmaWidget(QWidget* parent, const Palette<unsigned int>& palette);
};
