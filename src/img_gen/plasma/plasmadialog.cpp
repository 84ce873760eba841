/*
 * Hands FractalDialog the Plasma title, settings id "plasma", a new PlasmaWidget and the numbers
 * 11 and 0.001.
 */
#include "img_gen/plasma/plasmadialog.h"

#include "img_gen/plasma/plasmawidget.h"

PlasmaDialog::PlasmaDialog(QWidget* parent, const Palette<unsigned int>& palette, QSqlDatabase* db)
    : FractalDialog(parent, tr("Plasma fractals"), QStringLiteral("plasma"), 11, db,
        new PlasmaWidget(nullptr, palette), 0.001)
{
}
