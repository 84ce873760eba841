/*
 * Binds the shared filter dialog to the sharpen kernel, its two method names and the settings id
 * "sharpen".
 */
#include "pal_manip/sharpendialog.h"

SharpenDialog::SharpenDialog(
    QWidget* parent, QSqlDatabase* db, const Palette<unsigned int>& palette, const std::set<int>& selection)
    : PaletteFilterDialog(parent, db, palette, selection, PaletteFilterKind::Sharpen, tr("Sharpen palette"),
        tr("linear"), tr("normal (Gauss)"), QStringLiteral("sharpen"))
{
}
