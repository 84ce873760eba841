#pragma once

#include "img_gen/fractalwidget.h"

/// The Julia set of c, coloured by escape time.
class JuliaWidget : public FractalWidget
{
    Q_OBJECT

public:
    /// A view of palette (copied).
    JuliaWidget(QWidget* parent, const Palette<unsigned int>& palette);
};
