// Image menu commands, image printing and the Help menu.
#include "app/vexilloramainwindow.h"

#include "app/imagelabel.h"
#include "app/vexilloraapp.h"
#include "dialogs/vexilloraaboutdialog.h"
#include "img_gen/apollonian/apolloniandialog.h"
#include "img_gen/genimagewidget.h"
#include "img_gen/gradient/gradientdialog.h"
#include "img_gen/ifs/ifsdialog.h"
#include "img_gen/julia/juliadialog.h"
#include "img_gen/mandelbrot/mandelbrotdialog.h"
#include "img_gen/moiree/moireedialog.h"
#include "img_gen/noise/noisedialog.h"
#include "img_gen/plasma/plasmadialog.h"
#include "img_manip/imagebatchapply.h"
#include "img_manip/imagebatchapplydialog.h"
#include "img_manip/imageconvertdialog.h"
#include "img_manip/imageconverter.h"
#include "img_manip/imageconvertsettingswidget.h"
#include "img_manip/imagequantisizedialog.h"
#include "model/fixedpalettes.h"
#include "model/imageoperations.h"
#include "model/imagetoolargeexception.h"
#include "model/vximage.h"
#include "utils/qt/colorwidgets/paletteview.h"
#include "utils/qt/help/helpwidget.h"
#include "utils/qt/widgets/busycursor.h"
#include "utils/qt/widgets/vexilloraprompts.h"
#include "utils/workprobe.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QSettings>
#include <QSignalBlocker>
#include <QUrl>

#include <memory>
#include <new>
#include <optional>

namespace
{
// The address is joined from string literals at compile time, so VX_HELP_NAMESPACE must expand to
// a string literal; help() opens each new help window on this page.
const char* const HELP_START_PAGE = "qthelp://" VX_HELP_NAMESPACE "/doc/index.html";
} // namespace

// Runs an operation that builds a new image from the current one, then makes that result the
// current image, keeping the current file name. Every path either deletes the result or hands it
// to setCurrentImage. The steps run in this order: check memory, check for a null result, let the
// user save the palette the result replaces, install the image, and log the macro step.
void VexilloraMainWindow::applyImageOperation(
    const std::function<VXImage*(const VXImage*)>& operation, const QString& macroName)
{
    // Without an image, every command routed through here does nothing and logs nothing.
    if (m_image == nullptr)
        return;
    VXImage* result = nullptr;
    // The try covers the operation's own allocations and the picture check below. BusyCursor is a
    // local of the try block, so it is destroyed before any prompt is shown.
    try {
        BusyCursor busy;
        probeWork("compute image");
        result = operation(m_image);
        // A picture that could not be allocated is null: the result cannot be shown.
        const QImage* picture = result != nullptr ? result->getQImage() : nullptr;
        // A result with positive width and height but a null QImage is treated like a failed
        // allocation. It is deleted first and then rethrown, so both kinds of failure reach the
        // same message. A result of zero size with a null picture passes this check.
        if (picture != nullptr && picture->isNull() && result->width > 0 && result->height > 0) {
            delete result;
            throw std::bad_alloc();
        }
    } catch (const std::bad_alloc&) {
        // The current image is untouched, and no macro step is logged.
        m_prompts->critical(this, tr("Not enough memory"),
            tr("There is not enough memory to compute the result; the image stays."));
        return;
    }
    // An operation that gives nothing (the median cut can fail) must not take
    // the image away.
    if (result == nullptr) {
        m_prompts->warning(this, tr("Could not convert"), tr("Unable to convert the image."));
        return;
    }
    // When this returns false, the result is deleted and the current image is not replaced.
    if (!maybeSavePaletteReplacedBy(*result)) {
        delete result;
        return;
    }
    // Ownership of result passes to setCurrentImage. The file name is kept, so the transformed
    // image still refers to the file it came from.
    setCurrentImage(result, m_imageFileName, true, false);
    // The step is logged only after the image was replaced, so failed or declined operations leave
    // no macro step.
    logMacroAction(macroName, QString(), QString());
}

// Returns a copy of the palette shown in the view, or the grayscale palette when the view's
// palette has no colours.
Palette<unsigned int> VexilloraMainWindow::generatorPalette() const
{
    const Palette<unsigned int>& shown = *m_paletteView->getPalette();
    return shown.colors.empty() ? createGrayscalePalette() : shown;
}

// Runs a generator dialog modally. When it is accepted, the dialog's image is rendered, checked,
// given the interpolation setting and installed without a file name. Only after that are the step
// logged and the dialog's settings stored, so a cancel, a render failure or a declined palette
// save keeps the previously stored settings.
void VexilloraMainWindow::runGenImageDialog(GenImageDialog* dialog)
{
    dialog->setPrompts(m_prompts.get());
    dialog->setWindowModality(Qt::WindowModal);
    // The view builds its program and draws its first picture once the dialog shows, which takes
    // seconds with a software GL: the busy cursor stays until the view has painted.
    std::optional<BusyCursor> busy(std::in_place);
    const QMetaObject::Connection painted
        = connect(dialog->view(), &GenImageWidget::painted, this, [&busy] { busy.reset(); });
    const int answer = m_prompts->exec(dialog);
    // The connection is removed before busy leaves scope, so a later painted signal cannot reach a
    // destroyed local.
    disconnect(painted);
    // Ends the busy cursor even if no painted signal arrived while the dialog ran.
    busy.reset();
    if (answer != QDialog::Accepted)
        return;
    VXImage* image = dialog->createImage();
    if (image == nullptr) {
        m_prompts->warning(this, tr("Could not generate"),
            tr("Unable to render the image.") + QLatin1Char('\n') + dialog->view()->renderFailure());
        return;
    }
    if (!maybeSavePaletteReplacedBy(*image)) {
        delete image;
        return;
    }
    // Only continuous images take the menu's interpolation setting; images in other modes keep
    // what createImage gave them.
    if (image->mode == VXImage::MODE_CONTINUOUS)
        image->setInterpolate(m_interpolateColorsAct->isChecked());
    // The empty file name leaves the generated image tied to no file.
    setCurrentImage(image, QString(), true, false);
    logMacroAction(dialog->getSettingsID(), dialog->getSettingsString(), QString());
    dialog->storeLastSettings();
}

void VexilloraMainWindow::imageGenerateGradient()
{
    // Each generator command builds its dialog on the stack from the current or fallback palette;
    // runGenImageDialog does the rest.
    GradientDialog dialog(this, generatorPalette(), &m_database);
    runGenImageDialog(&dialog);
}

void VexilloraMainWindow::imageGenerateMoiree()
{
    MoireeDialog dialog(this, generatorPalette(), &m_database);
    runGenImageDialog(&dialog);
}

void VexilloraMainWindow::imageGenerateMandelbrot()
{
    MandelbrotDialog dialog(this, generatorPalette(), &m_database);
    runGenImageDialog(&dialog);
}

void VexilloraMainWindow::imageGenerateJulia()
{
    JuliaDialog dialog(this, generatorPalette(), &m_database);
    runGenImageDialog(&dialog);
}

void VexilloraMainWindow::imageGenerateApollonian()
{
    ApollonianDialog dialog(this, generatorPalette(), &m_database);
    runGenImageDialog(&dialog);
}

void VexilloraMainWindow::imageGenerateNoise()
{
    NoiseDialog dialog(this, generatorPalette(), &m_database);
    runGenImageDialog(&dialog);
}

void VexilloraMainWindow::imageGeneratePlasma()
{
    PlasmaDialog dialog(this, generatorPalette(), &m_database);
    runGenImageDialog(&dialog);
}

void VexilloraMainWindow::imageGenerateIFS()
{
    IFSDialog dialog(this, generatorPalette(), &m_database);
    runGenImageDialog(&dialog);
}

// Unlike applyImageOperation, the dialog computes the result itself. The settings are stored as
// soon as the dialog is accepted, even if no image comes of it or the palette save is declined.
void VexilloraMainWindow::execImageDialog(ImageDialog* dialog, const QString& macroName)
{
    dialog->setWindowModality(Qt::WindowModal);
    if (m_prompts->exec(dialog) != QDialog::Accepted)
        return;
    dialog->storeLastSettings();
    // With no image from the dialog, or a declined palette save, the command ends without a
    // message.
    if (dialog->getImage() == nullptr || !maybeSavePaletteReplacedBy(*dialog->getImage()))
        return;
    std::unique_ptr<VXImage> result;
    try {
        // A copy is installed, so the image held by the dialog, which lives on the caller's stack,
        // is not handed over.
        result = std::make_unique<VXImage>(*dialog->getImage());
    } catch (const std::bad_alloc&) {
        m_prompts->critical(this, tr("Not enough memory"),
            tr("There is not enough memory to take the result; the image stays."));
        return;
    }
    // release() passes ownership to setCurrentImage; the unique_ptr only guards against the copy
    // failing.
    setCurrentImage(result.release(), m_imageFileName, true, false);
    logMacroAction(macroName, dialog->getSettingsString(), QString());
}

void VexilloraMainWindow::imageModeConvert()
{
    if (m_image == nullptr)
        return;
    // The image is checked here because the dialog's constructor already receives it.
    ImageConvertDialog dialog(this, m_paletteDB, &m_database, m_image, m_lastPalette, m_prompts.get());
    execImageDialog(&dialog, QStringLiteral("image_convert"));
}

void VexilloraMainWindow::imageModeGrayscale()
{
    applyImageOperation(
        [](const VXImage* image) { return toIndexed8WithPalette(image, createGrayscalePalette()); },
        QStringLiteral("image_convert_grayscale"));
}

void VexilloraMainWindow::imageModeExtendedGrayscale()
{
    applyImageOperation(
        [](const VXImage* image) { return toIndexed32WithPalette(image, createExtendedGrayscalePalette()); },
        QStringLiteral("image_convert_extended_grayscale"));
}

void VexilloraMainWindow::imageModeContinuousGrayscale()
{
    applyImageOperation(
        [](const VXImage* image) { return toContinuousWithPalette(image, createExtendedGrayscalePalette()); },
        QStringLiteral("image_convert_continuous_grayscale"));
}

void VexilloraMainWindow::imageModeIndexedLastPalette()
{
    // m_lastPalette is read through this when the operation runs, not when the lambda is made.
    applyImageOperation([this](const VXImage* image) { return toIndexed8WithPalette(image, m_lastPalette); },
        QStringLiteral("image_convert_indexed8bit_lastpalette"));
}

void VexilloraMainWindow::imageModeContinuousLastPalette()
{
    applyImageOperation(
        [this](const VXImage* image) { return toContinuousWithPalette(image, m_lastPalette); },
        QStringLiteral("image_convert_continuous_lastpalette"));
}

void VexilloraMainWindow::imageModeIndexed8bit()
{
    // Plain functions with the right signature convert directly to the std::function parameter.
    applyImageOperation(toIndexed8, QStringLiteral("image_convert_indexed8bit"));
}

void VexilloraMainWindow::imageModeIndexed32bitInt()
{
    applyImageOperation([this](const VXImage* image) { return toIndexed32(image, m_maxPaletteSize); },
        QStringLiteral("image_convert_indexed32bitint"));
}

void VexilloraMainWindow::imageModeContinuous()
{
    applyImageOperation(toContinuous, QStringLiteral("image_convert_real"));
}

void VexilloraMainWindow::imageQuantisize()
{
    if (m_image == nullptr)
        return;
    ImageQuantisizeDialog dialog(
        this, m_paletteDB, &m_database, m_image, m_lastPalette, m_maxPaletteSize, m_prompts.get());
    execImageDialog(&dialog, QStringLiteral("image_quantisize"));
}

// Reads the action's check state, which has already changed when this handler runs, and installs a
// copy of the image with that setting.
void VexilloraMainWindow::imageInterpolateEntries()
{
    if (m_image == nullptr)
        return;
    const bool interpolate = m_interpolateColorsAct->isChecked();
    // Only switching interpolation on asks for confirmation; switching it off goes straight on.
    if (interpolate) {
        const QMessageBox::StandardButton answer = m_prompts->information(this, tr("Performance warning"),
            tr("Please note that interpolating indices slows \ndown image processing.\nApplication of new "
               "palettes will be previewed \nwith a delay."),
            QMessageBox::Ok | QMessageBox::Cancel);
        if (answer != QMessageBox::Ok) {
            // The blocker keeps the action from emitting signals while it is unchecked, so undoing
            // the toggle cannot run this handler again. No image copy and no macro step are made.
            const QSignalBlocker blocker(m_interpolateColorsAct);
            m_interpolateColorsAct->setChecked(false);
            return;
        }
    }
    // The image is copied rather than changed in place, so setCurrentImage receives a fresh image
    // as with every other command. This copy is installed with an empty file name.
    auto* copy = new VXImage(*m_image);
    copy->setInterpolate(interpolate);
    setCurrentImage(copy, QString(), true, false);
    refreshPropertyPanel();
    // "1" or "0" records the chosen state in the macro step.
    logMacroAction(QStringLiteral("image_interpolate_entries"),
        interpolate ? QStringLiteral("1") : QStringLiteral("0"), QString());
}

void VexilloraMainWindow::imageMirrorHorizontally()
{
    applyImageOperation(mirrorHorizontally, QStringLiteral("image_mirror_h"));
}

void VexilloraMainWindow::imageMirrorVertically()
{
    applyImageOperation(mirrorVertically, QStringLiteral("image_mirror_v"));
}

void VexilloraMainWindow::imageRotateCW()
{
    applyImageOperation(rotateCW, QStringLiteral("image_rotate_cw"));
}

void VexilloraMainWindow::imageRotateCCW()
{
    applyImageOperation(rotateCCW, QStringLiteral("image_rotate_ccw"));
}

// The source folder starts at the stored default image directory, or at the current directory if
// none is stored. The converter is built from the dialog's settings and checked for errors, and
// the destination folder is checked. The folder is then converted and the problems are summarised.
void VexilloraMainWindow::imageBatchApply()
{
    ImageBatchApplyDialog dialog(this, m_paletteDB, *m_paletteView->getPalette(),
        QSettings().value(KEY_DEFAULT_IMAGE_DIR, QDir::currentPath()).toString(), m_prompts.get());
    dialog.setWindowModality(Qt::WindowModal);
    if (m_prompts->exec(&dialog) != QDialog::Accepted)
        return;
    ImageConvertSettingsWidget* settings = dialog.settings();
    // The converter is owned here and freed on every return.
    std::unique_ptr<ImageConverter> converter(settings->buildConverter());
    if (!converter->getErrors().empty()) {
        ImageSettingsWidget::reportErrors(m_prompts.get(), this, converter->getErrors());
        return;
    }
    // A true result means a problem was reported, and the batch is not run.
    if (reportMissingBatchFolder(tr("Batch apply palette"), settings->getDestFolder()))
        return;
    ImageBatchResult result;
    {
        BusyCursor busy;
        result = applyToFolder(
            dialog.sourceFolder(), settings->getDestFolder(), settings->getDestExtension(), *converter);
    }
    QStringList problems;
    for (const ImageBatchProblem& problem : result.problems)
        problems << imageBatchProblemText(problem);
    const QString summary
        = batchSummary(tr("Converted %1 of %2 images.").arg(result.converted).arg(result.found), problems);
    m_prompts->information(this, tr("Batch apply palette"), summary);
    // The source folder is put before the converter's settings string, so the logged step holds
    // both.
    logMacroAction(QStringLiteral("image_batch_apply"),
        QStringLiteral("source:%1\n").arg(dialog.sourceFolder()) + settings->getSettingsString(), QString());
}

// Turns one batch failure into a sentence naming the source file in native separators. For
// example, an unreadable C:/in/a.png on Windows gives "Could not convert C:\in\a.png. It cannot be
// read."
QString VexilloraMainWindow::imageBatchProblemText(const ImageBatchProblem& problem)
{
    const QString destination = QDir::toNativeSeparators(problem.destination);
    QString reason;
    switch (problem.failure) {
    case ImageBatchFailure::CannotRead:
        reason = tr("It cannot be read.");
        break;
    case ImageBatchFailure::TooLarge:
        reason = imageTooLargeText(ImageTooLargeException(problem.width, problem.height));
        break;
    case ImageBatchFailure::OutOfMemory:
        reason = tr("There is not enough memory for it.");
        break;
    case ImageBatchFailure::GifNeedsIndexed:
        reason = tr("GIF needs an 8-bit result: choose \"Indexed\".");
        break;
    case ImageBatchFailure::CannotWrite:
        // Without a reason from the writer, the sentence ends without a colon.
        reason = problem.reason.isEmpty()
            ? tr("%1 could not be written.").arg(destination)
            : tr("%1 could not be written: %2.").arg(destination, problem.reason);
        break;
    case ImageBatchFailure::SourceNameTaken:
        reason = tr("The name %1 is taken by a file of the source folder.").arg(destination);
        break;
    case ImageBatchFailure::OutputNameTaken:
        reason = tr("The name %1 is taken by a picture converted before it.").arg(destination);
        break;
    case ImageBatchFailure::NotAFile:
        // For this case the whole explanation comes from the batch result.
        reason = problem.reason;
        break;
    }
    return tr("Could not convert %1. %2").arg(QDir::toNativeSeparators(problem.file), reason);
}

// Returns true only when the page was painted. A null pixmap, a cancelled print dialog or a
// painter that cannot begin gives false, and only the last shows failureText. m_printer keeps its
// settings across calls.
bool VexilloraMainWindow::printPixmap(const QPixmap& pixmap, const QString& failureText)
{
    if (pixmap.isNull())
        return false;
    QPrintDialog dialog(&m_printer, this);
    if (m_prompts->exec(&dialog) != QDialog::Accepted)
        return false;
    QPainter painter;
    if (!painter.begin(&m_printer)) {
        m_prompts->warning(this, tr("Could not print"), failureText);
        return false;
    }
    BusyCursor busy;
    // The picture at its own pixel size, scaled to fill the page as far as its
    // aspect ratio allows.
    const QRect rect = painter.viewport();
    QSize size = pixmap.size();
    // For example, a 400x300 pixmap on a 4800x7000 viewport scales to 4800x3600 and is anchored at
    // the viewport's top-left corner.
    size.scale(rect.size(), Qt::KeepAspectRatio);
    painter.setViewport(rect.x(), rect.y(), size.width(), size.height());
    // Mapping the window to the pixmap's rectangle lets the pixmap be drawn at its own coordinates
    // onto the scaled viewport.
    painter.setWindow(pixmap.rect());
    // The print engine would otherwise embed the picture as a JPEG, which
    // smears neighbouring palette cells into each other.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.drawPixmap(0, 0, pixmap);
    // On a QPrinter, end() finishes the print job.
    painter.end();
    return true;
}

void VexilloraMainWindow::printImage()
{
    // The macro step is logged only when printing actually happened.
    if (printPixmap(m_imageLabel->pixmap(Qt::ReturnByValue), tr("Unable to print the image.")))
        logMacroAction(
            QStringLiteral("print_image"), QString(), tr("Do you really want to print images in batch?"));
}

void VexilloraMainWindow::about()
{
    VexilloraAboutDialog dialog(this);
    dialog.setWindowModality(Qt::WindowModal);
    m_prompts->exec(&dialog);
}

void VexilloraMainWindow::help()
{
    // Every call opens a further window; all of them go with the main window.
    auto* window = new HelpWidget(QString::fromLatin1(HELP_START_PAGE), this, QString());
    window->show();
}

void VexilloraMainWindow::openWebAddress(const QUrl& url)
{
    // openUrl returns false when no application could be started for the address.
    if (!QDesktopServices::openUrl(url)) {
        m_prompts->warning(this, tr("No web browser"),
            tr("No web browser could be started to show %1.").arg(url.toString()));
    }
}

void VexilloraMainWindow::visit()
{
    openWebAddress(VexilloraAboutDialog::webSite());
}

void VexilloraMainWindow::openPDFdocs()
{
    // The relative path is resolved against the web site address: a base whose path ends in a
    // slash gets docs/vexillora.pdf appended, while otherwise the last path segment is replaced.
    openWebAddress(VexilloraAboutDialog::webSite().resolved(QUrl(QStringLiteral("docs/vexillora.pdf"))));
}
