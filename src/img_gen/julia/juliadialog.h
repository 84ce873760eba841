#pragma once

#include "img_gen/fractaldialog.h"
#include "model/palette.h"

/// The "Julia fractals" dialog around a JuliaWidget; settings id "julia".
class JuliaDialog : public FractalDialog
{
    Q_OBJECT

public:
    /// A dialog whose view colours through palette; its settings store uses db (lent).
    JuliaDialog(QWidget* parent, const Palette<unsigned int>& palette, QSqlDatabase* db);
};
