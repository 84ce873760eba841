#pragma once

#include "img_gen/genpatterndialog.h"
#include "model/palette.h"

/// The "Gradient images" dialog around a GradientWidget; settings id "Gradient".
class GradientDialog : public GenPatternDialog
{
    Q_OBJECT

public:
    /// A dialog whose view colours through palette; its settings store uses db (lent).
    GradientDialog(QWidget* parent, const Palette<unsigned int>& palette, QSqlDatabase* db);
};
