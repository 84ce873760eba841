#pragma once

#include "img_gen/fractaldialog.h"
#include "model/palette.h"

/// The "Mandelbrot fractals" dialog around a MandelbrotWidget; settings id "mandelbrot".
class MandelbrotDialog : public FractalDialog
{
    Q_OBJECT

public:
    /// A dialog whose view colours through palette; its settings store uses db (lent).
    MandelbrotDialog(QWidget* parent, const Palette<unsigned int>& palette, QSqlDatabase* db);
};
