/*
 * Sets up the Apollonian dialog with 11 presets and an offset step of 0.001, around a new
 * parentless ApollonianWidget.
 */
#include "img_gen/apollonian/apolloniandialog.h"

#include "img_gen/apollonian/apollonianwidget.h"

ApollonianDialog::ApollonianDialog(QWidget* parent, const Palette<unsigned int>& palette, QSqlDatabase* db)
    : FractalDialog(parent, tr("Apollonian fractals"), QStringLiteral("apollonian"), 11, db,
        new ApollonianWidget(nullptr, palette), 0.001)
{
}
