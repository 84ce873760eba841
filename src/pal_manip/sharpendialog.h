#pragma once

#include "pal_manip/palettefilterdialog.h"

/// Sharpens the whole palette or the selected entries along the index axis, with live preview.
class SharpenDialog : public PaletteFilterDialog
{
    Q_OBJECT

public:
    /// A dialog on a copy of palette; its settings store ("sharpen") uses db (lent).
    SharpenDialog(QWidget* parent, QSqlDatabase* db, const Palette<unsigned int>& palette,
        const std::set<int>& selection);
};
