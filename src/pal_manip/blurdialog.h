#pragma once

#include "pal_manip/palettefilterdialog.h"

/// Blurs the whole palette or the selected entries along the index axis, with live preview.
class BlurDialog : public PaletteFilterDialog
{
    Q_OBJECT

public:
    /// A dialog on a copy of palette; its settings store ("blur") uses db (lent).
    BlurDialog(QWidget* parent, QSqlDatabase* db, const Palette<unsigned int>& palette,
        const std::set<int>& selection);
};
