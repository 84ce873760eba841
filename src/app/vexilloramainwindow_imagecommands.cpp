// Image menu commands, image printing and the Help menu.
#include "app/vexilloramainwindow.h"

#include "app/imagelabel.h"
#include "app/vexilloraprompts.h"
#include "dialogs/vexilloraaboutdialog.h"
#include "model/fixedpalettes.h"
#include "model/imageoperations.h"
#include "model/vximage.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QAction>
#include <QDesktopServices>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QSignalBlocker>
#include <QUrl>

namespace
{
const char* const WEB_SITE = "https://vexillora.example.org/";
const char* const PDF_DOCUMENTATION = "https://vexillora.example.org/docs/vexillora.pdf";
} // namespace

void VexilloraMainWindow::installImageResult(VXImage* result, const QString& macroName)
{
    // An operation that gives nothing (the median cut can fail) must not take
    // the image away.
    if (result == nullptr) {
        myPrompts->warning(this, tr("Could not convert"), tr("Unable to convert the image."));
        return;
    }
    setCurrentImage(result, myImageFileName, true, false);
    logMacroAction(macroName, QString(), QString());
}

void VexilloraMainWindow::imageGenerateGradient() { }
void VexilloraMainWindow::imageGenerateMoiree() { }
void VexilloraMainWindow::imageGenerateMandelbrot() { }
void VexilloraMainWindow::imageGenerateJulia() { }
void VexilloraMainWindow::imageGenerateApollonian() { }
void VexilloraMainWindow::imageGenerateNoise() { }
void VexilloraMainWindow::imageGeneratePlasma() { }
void VexilloraMainWindow::imageGenerateIFS() { }
void VexilloraMainWindow::imageModeConvert() { }

void VexilloraMainWindow::imageModeGrayscale()
{
    if (myImage != nullptr)
        installImageResult(toIndexed8WithPalette(myImage, createGrayscalePalette()),
            QStringLiteral("image_convert_grayscale"));
}

void VexilloraMainWindow::imageModeExtendedGrayscale()
{
    if (myImage != nullptr)
        installImageResult(toIndexed32WithPalette(myImage, createExtendedGrayscalePalette()),
            QStringLiteral("image_convert_extended_grayscale"));
}

void VexilloraMainWindow::imageModeContinuousGrayscale()
{
    if (myImage != nullptr)
        installImageResult(toContinuousWithPalette(myImage, createExtendedGrayscalePalette()),
            QStringLiteral("image_convert_continuous_grayscale"));
}

void VexilloraMainWindow::imageModeIndexedLastPalette()
{
    if (myImage != nullptr)
        installImageResult(toIndexed8WithPalette(myImage, myLastPalette),
            QStringLiteral("image_convert_indexed8bit_lastpalette"));
}

void VexilloraMainWindow::imageModeContinuousLastPalette()
{
    if (myImage != nullptr)
        installImageResult(toContinuousWithPalette(myImage, myLastPalette),
            QStringLiteral("image_convert_continuous_lastpalette"));
}

void VexilloraMainWindow::imageModeIndexed8bit()
{
    if (myImage != nullptr)
        installImageResult(toIndexed8(myImage), QStringLiteral("image_convert_indexed8bit"));
}

void VexilloraMainWindow::imageModeIndexed32bitInt()
{
    if (myImage != nullptr)
        installImageResult(
            toIndexed32(myImage, myMaxPaletteSize), QStringLiteral("image_convert_indexed32bitint"));
}

void VexilloraMainWindow::imageModeContinuous()
{
    if (myImage != nullptr)
        installImageResult(toContinuous(myImage), QStringLiteral("image_convert_real"));
}

void VexilloraMainWindow::imageQuantisize() { }

void VexilloraMainWindow::imageInterpolateEntries()
{
    if (myImage == nullptr)
        return;
    const bool interpolate = myInterpolateColorsAct->isChecked();
    if (interpolate) {
        const QMessageBox::StandardButton answer = myPrompts->information(this, tr("Performance warning"),
            tr("Please note that interpolating indices slows \ndown image processing.\nApplication of new "
               "palettes will be previewed \nwith a delay."),
            QMessageBox::Ok | QMessageBox::Cancel);
        if (answer != QMessageBox::Ok) {
            const QSignalBlocker blocker(myInterpolateColorsAct);
            myInterpolateColorsAct->setChecked(false);
            return;
        }
    }
    auto* copy = new VXImage(*myImage);
    copy->setInterpolate(interpolate);
    setCurrentImage(copy, QString(), true, false);
    refreshPropertyPanel();
    logMacroAction(QStringLiteral("image_interpolate_entries"),
        interpolate ? QStringLiteral("1") : QStringLiteral("0"), QString());
}

void VexilloraMainWindow::imageMirrorHorizontally()
{
    if (myImage != nullptr)
        installImageResult(mirrorHorizontally(myImage), QStringLiteral("image_mirror_h"));
}

void VexilloraMainWindow::imageMirrorVertically()
{
    if (myImage != nullptr)
        installImageResult(mirrorVertically(myImage), QStringLiteral("image_mirror_v"));
}

void VexilloraMainWindow::imageRotateCW()
{
    if (myImage != nullptr)
        installImageResult(rotateCW(myImage), QStringLiteral("image_rotate_cw"));
}

void VexilloraMainWindow::imageRotateCCW()
{
    if (myImage != nullptr)
        installImageResult(rotateCCW(myImage), QStringLiteral("image_rotate_ccw"));
}

void VexilloraMainWindow::imageBatchApply() { }

void VexilloraMainWindow::printImage()
{
    const QPixmap pixmap = myImageLabel->pixmap(Qt::ReturnByValue);
    if (pixmap.isNull())
        return;
    QPrintDialog dialog(&myPrinter, this);
    if (myPrompts->exec(&dialog) != QDialog::Accepted)
        return;
    QPainter painter;
    if (!painter.begin(&myPrinter)) {
        myPrompts->warning(this, tr("Could not print"), tr("Unable to print the image."));
        return;
    }
    // The image at its own pixel size, scaled to fill the page as far as its
    // aspect ratio allows.
    const QRect rect = painter.viewport();
    QSize size = pixmap.size();
    size.scale(rect.size(), Qt::KeepAspectRatio);
    painter.setViewport(rect.x(), rect.y(), size.width(), size.height());
    painter.setWindow(pixmap.rect());
    painter.drawPixmap(0, 0, pixmap);
    painter.end();
    logMacroAction(
        QStringLiteral("print_image"), QString(), tr("Do you really want to print images in batch?"));
}

void VexilloraMainWindow::about()
{
    VexilloraAboutDialog dialog(this);
    dialog.setWindowModality(Qt::WindowModal);
    myPrompts->exec(&dialog);
}

void VexilloraMainWindow::help() { }

void VexilloraMainWindow::visit()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(WEB_SITE)));
}

void VexilloraMainWindow::openPDFdocs()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(PDF_DOCUMENTATION)));
}
