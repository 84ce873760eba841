/*
 * Hands FractalDialog the IFS title, settings id "ifs", a new IFSWidget and the numbers 11 and
 * 0.001.
 */
#include "img_gen/ifs/ifsdialog.h"

#include "img_gen/ifs/ifswidget.h"

IFSDialog::IFSDialog(QWidget* parent, const Palette<unsigned int>& palette, QSqlDatabase* db)
    : FractalDialog(
        parent, tr("IFS fractals"), QStringLiteral("ifs"), 11, db, new IFSWidget(nullptr, palette), 0.001)
{
}
