/*
 * Gives GenPatternDialog a new GradientWidget, seven presets and three method names in the
 * widget's program order. The combo is ungrouped, and only method 1, Linear, enables z.
 */
#include "img_gen/gradient/gradientdialog.h"

#include "img_gen/gradient/gradientwidget.h"

GradientDialog::GradientDialog(QWidget* parent, const Palette<unsigned int>& palette, QSqlDatabase* db)
    : GenPatternDialog(parent, tr("Gradient images"), QStringLiteral("Gradient"), 7, db,
        new GradientWidget(nullptr, palette),
        { { tr("Radial"), tr("Linear"), tr("Rectangle") }, QString(), tr("offset"), tr("steps:"), { 1 } })
{
}
