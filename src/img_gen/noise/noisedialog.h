#pragma once

#include "img_gen/genpatterndialog.h"
#include "model/palette.h"

/// The "Noise images" dialog around a NoiseWidget; settings id "noise".
class NoiseDialog : public GenPatternDialog
{
    Q_OBJECT

public:
    /// A dialog whose view colours through palette; its settings store uses db (lent).
    NoiseDialog(QWidget* parent, const Palette<unsigned int>& palette, QSqlDatabase* db);
};
