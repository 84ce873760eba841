#pragma once

#include "img_gen/fractaldialog.h"
#include "model/palette.h"

/// The "Moiree fractals" dialog around a MoireeWidget; settings id "Moiree".
class MoireeDialog : public FractalDialog
{
    Q_OBJECT

public:
    /// A dialog whose view colours through palette; its settings store uses db (lent).
    MoireeDialog(QWidget* parent, const Palette<unsigned int>& palette, QSqlDatabase* db);
};
