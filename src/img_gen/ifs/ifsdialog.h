#pragma once

#include "img_gen/fractaldialog.h"
#include "model/palette.h"

/// The "IFS fractals" dialog around a IFSWidget; settings id "ifs".
class IFSDialog : public FractalDialog
{
    Q_OBJECT

public:
    /// A dialog whose view colours through palette; its settings store uses db (lent).
    IFSDialog(QWidget* parent, const Palette<unsigned int>& palette, QSqlDatabase* db);
};
