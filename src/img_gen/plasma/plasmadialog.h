#pragma once

#include "img_gen/fractaldialog.h"
#include "model/palette.h"

/// The "Plasma fractals" dialog around a PlasmaWidget; settings id "plasma".
class PlasmaDialog : public FractalDialog
{
    Q_OBJECT

public:
    /// A dialog whose view colours through palette; its settings store uses db (lent).
    PlasmaDialog(QWidget* parent, const Palette<unsigned int>& palette, QSqlDatabase* db);
};
