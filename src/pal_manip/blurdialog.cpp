/*
 * Sets up the shared filter dialog for blurring with its kind, its window title, two option labels
 * and the settings key "blur".
 */
#include "pal_manip/blurdialog.h"

BlurDialog::BlurDialog(
    QWidget* parent, QSqlDatabase* db, const Palette<unsigned int>& palette, const std::set<int>& selection)
    : PaletteFilterDialog(parent, db, palette, selection, PaletteFilterKind::Blur, tr("Blur palette"),
        tr("running mean"), tr("normal (Gauss)"), QStringLiteral("blur"))
{
}
