/*
 * Gives GenPatternDialog a new NoiseWidget, seven presets and six method names in the widget's
 * program order, grouped under "Method". Methods 1, 3 and 5, the 3D ones, enable the z offset.
 */
#include "img_gen/noise/noisedialog.h"

#include "img_gen/noise/noisewidget.h"

NoiseDialog::NoiseDialog(QWidget* parent, const Palette<unsigned int>& palette, QSqlDatabase* db)
    : GenPatternDialog(parent, tr("Noise images"), QStringLiteral("noise"), 7, db,
        new NoiseWidget(nullptr, palette),
        { { tr("Worley noise 2D"), tr("Worley noise 3D"), tr("Classic noise 2D"), tr("Classic noise 3D"),
              tr("Simplex noise 2D"), tr("Simplex noise 3D") },
            tr("Method"), tr("Offset"), tr("Steps"), { 1, 3, 5 } })
{
}
