/*
 * Hands FractalDialog the Julia title, settings id "julia", a new JuliaWidget and the numbers 12
 * and 0.001.
 */
#include "img_gen/julia/juliadialog.h"

#include "img_gen/julia/juliawidget.h"

JuliaDialog::JuliaDialog(QWidget* parent, const Palette<unsigned int>& palette, QSqlDatabase* db)
    : FractalDialog(parent, tr("Julia fractals"), QStringLiteral("julia"), 12, db,
        new JuliaWidget(nullptr, palette), 0.001)
{
}
