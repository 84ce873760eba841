/*
 * Hands FractalDialog the Moiree title, settings id "Moiree" with a capital M, a new MoireeWidget
 * and the numbers 7 and 0.0001.
 */
#include "img_gen/moiree/moireedialog.h"

#include "img_gen/moiree/moireewidget.h"

MoireeDialog::MoireeDialog(QWidget* parent, const Palette<unsigned int>& palette, QSqlDatabase* db)
    : FractalDialog(parent, tr("Moiree fractals"), QStringLiteral("Moiree"), 7, db,
        new MoireeWidget(nullptr, palette), 0.0001)
{
}
