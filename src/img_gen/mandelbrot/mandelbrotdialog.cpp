/*
 * Hands FractalDialog the Mandelbrot title, settings id "mandelbrot", a new MandelbrotWidget and
 * the numbers 7 and 0.0001.
 */
#include "img_gen/mandelbrot/mandelbrotdialog.h"

#include "img_gen/mandelbrot/mandelbrotwidget.h"

MandelbrotDialog::MandelbrotDialog(QWidget* parent, const Palette<unsigned int>& palette, QSqlDatabase* db)
    : FractalDialog(parent, tr("Mandelbrot fractals"), QStringLiteral("mandelbrot"), 7, db,
        new MandelbrotWidget(nullptr, palette), 0.0001)
{
}
