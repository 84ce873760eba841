#pragma once

#include "img_gen/fractaldialog.h"
#include "model/palette.h"

/// The "Apollonian fractals" dialog around a ApollonianWidget; settings id "apollonian".
class ApollonianDialog : public FractalDialog
{
    Q_OBJECT

public:
    /// A dialog whose view colours through palette; its settings store uses db (lent).
    ApollonianDialog(QWidget* parent, const Palette<unsigned int>& palette, QSqlDatabase* db);
};
