#pragma once

#include "img_gen/fractalwidget.h"

/// The IFS generator; it draws the Julia set of c.
class IFSWidget : public FractalWidget
{
    Q_OBJECT

public:
    /// A view of palette (copied).
    IFSWidget(QWidget* parent, const Palette<unsigned int>& palette);
};
