// Palette export and printing, animation export and the palette clipboard format.
#include "app/vexilloramainwindow.h"

#include "app/animationexport.h"
#include "app/animationwriter.h"
#include "app/vexilloraapp.h"
#include "dialogs/exportanimationdialog.h"
#include "dialogs/paletterenderdialog.h"
#include "dialogs/palettetextencoderdialog.h"
#include "formats/qtimagefile.h"
#include "model/vximage.h"
#include "utils/qt/colorwidgets/paletteview.h"
#include "utils/qt/widgets/busycursor.h"
#include "utils/qt/widgets/vexilloraprompts.h"
#include "utils/replacingfile.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QProgressDialog>
#include <QSettings>
#include <QTextStream>

#include <algorithm>
#include <climits>
#include <optional>

// Picks a single reason, in this order: the obstacle when one is given, else the missing-folder
// text for the path, else a generic open or write message with the system's reason appended;
// opened chooses between "open" and "write", and reason only shows in that generic case.
void VexilloraMainWindow::reportPaletteSaveError(
    const QString& fileName, bool opened, const QString& obstacle, const QString& reason)
{
    QString why = obstacle.isEmpty() ? VexilloraPrompts::missingFolderText(fileName) : obstacle;
    if (why.isEmpty()) {
        why = opened ? tr("Could not write file.") : tr("Could not open file.");
        if (!reason.isEmpty())
            why += QLatin1Char('\n') + reason;
    }
    m_prompts->critical(this, tr("Could not save"),
        tr("Unable to save palette under\n%1.").arg(fileName) + QLatin1Char('\n') + why);
}

// Runs in order: render dialog, file name, size obstacle, open, write; any failure reports and
// returns, so the remembered type and folder change only after a successful write.
void VexilloraMainWindow::exportPaletteToImage()
{
    PaletteRenderDialog dialog(
        this, tr("Export palette as image"), &m_database, *m_paletteView->getPalette());
    dialog.setPrompts(m_prompts.get());
    if (m_prompts->exec(&dialog) != QDialog::Accepted)
        return;
    dialog.storeLastSettings();
    const QImage picture = *dialog.getImage();

    QSettings settings;
    QString patterns;
    // patterns gets " *.x" for every writer format and the result gets ";;X files (*.x)" chunks,
    // so png and jpg give "All image formats (*.png *.jpg);;PNG files (*.png);;JPG files
    // (*.jpg);;All files (* *.*)" once trimmed.
    const QString formats = imageWriterFilters(&patterns);
    const QString filters = tr("All image formats (") + patterns.trimmed() + QStringLiteral(")") + formats
        + QStringLiteral(";;") + tr("All files (* *.*)");
    // filter is in and out: it preselects the last type and the file dialog writes back the chosen
    // one, which is stored only on success.
    QString filter
        = settings.value(KEY_DEFAULT_PALETTE_IMGEXPORT_SAVE_TYPE, QStringLiteral("PNG files (*.png)"))
              .toString();
    const QString fileName = m_prompts->saveFileNameOfType(this, tr("Export palette to"),
        settings.value(KEY_DEFAULT_PALETTE_IMGEXPORT_DIR, QDir::currentPath()).toString(), filters, &filter);
    if (fileName.isEmpty())
        return;
    // Checked before the file is opened, so a picture the format cannot take is reported with its
    // limit instead of as a bare write failure.
    const QString obstacle = imageWriteObstacle(fileName, picture, QFileInfo(fileName).suffix());
    if (!obstacle.isEmpty()) {
        reportPaletteSaveError(fileName, false, obstacle);
        return;
    }
    ReplacingFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        reportPaletteSaveError(fileName, false, QString(), file.failureReason());
        return;
    }
    // The lambda bounds the busy cursor to the write itself, so the error box that may follow
    // shows the normal cursor.
    const bool written = [&] {
        BusyCursor busy;
        return writeQtImage(picture, file, QFileInfo(fileName).suffix());
    }();
    if (!written) {
        reportPaletteSaveError(fileName, true, QString(), file.failureReason());
        return;
    }
    settings.setValue(KEY_DEFAULT_PALETTE_IMGEXPORT_SAVE_TYPE, filter);
    settings.setValue(KEY_DEFAULT_PALETTE_IMGEXPORT_DIR, QFileInfo(fileName).absolutePath());
}

// Same flow as the image export, except that the file type can come from the chosen preset and the
// step is logged for macros.
void VexilloraMainWindow::exportPaletteToText()
{
    PaletteTextEncoderDialog dialog(
        this, tr("Export palette as text"), &m_database, *m_paletteView->getPalette(), true);
    dialog.setPrompts(m_prompts.get());
    if (m_prompts->exec(&dialog) != QDialog::Accepted)
        return;
    dialog.storeLastSettings();

    QSettings settings;
    // A preset names its language; the user's own templates keep the type chosen last.
    QString filter = dialog.presetFileFilter();
    if (filter.isEmpty())
        filter = settings.value(KEY_DEFAULT_PALETTE_TXTEXPORT_SAVE_TYPE, tr("CSS files (*.css)")).toString();
    const QString fileName = m_prompts->saveFileNameOfType(this, tr("Export palette to"),
        settings.value(KEY_DEFAULT_PALETTE_TXTEXPORT_DIR, QDir::currentPath()).toString(),
        PaletteTextEncoderDialog::fileFilters(), &filter);
    if (fileName.isEmpty())
        return;
    // The old file stays until the whole text is written.
    ReplacingFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        reportPaletteSaveError(fileName, false, QString(), file.failureReason());
        return;
    }
    QTextStream stream(&file);
    // The dialog writes the whole text into the stream; nothing reaches the disk for sure before
    // the flush below.
    dialog.encode(stream, INT_MAX);
    // The stream buffers: a full disk shows only once it has flushed.
    stream.flush();
    // The check short-circuits: after a stream error commit is not called, so the file being
    // replaced keeps its old contents.
    if (stream.status() != QTextStream::Ok || !file.commit()) {
        reportPaletteSaveError(fileName, true, QString(), file.failureReason());
        return;
    }
    settings.setValue(KEY_DEFAULT_PALETTE_TXTEXPORT_SAVE_TYPE, filter);
    settings.setValue(KEY_DEFAULT_PALETTE_TXTEXPORT_DIR, QFileInfo(fileName).absolutePath());
    // The macro step carries the dialog's settings followed by a "filename:" line.
    logMacroAction(QStringLiteral("export_palette_text"),
        dialog.getSettingsString() + QStringLiteral("filename: ") + fileName + QLatin1Char('\n'), QString());
}

// Renders with the same dialog as the image export; the step is logged only when printing
// succeeded, together with the question text passed for batch runs.
void VexilloraMainWindow::printPalette()
{
    PaletteRenderDialog dialog(this, tr("Print palette"), &m_database, *m_paletteView->getPalette());
    dialog.setPrompts(m_prompts.get());
    if (m_prompts->exec(&dialog) != QDialog::Accepted)
        return;
    dialog.storeLastSettings();
    if (printPixmap(QPixmap::fromImage(*dialog.getImage()), tr("Unable to print the palette.")))
        logMacroAction(
            QStringLiteral("print_palette"), QString(), tr("Do you really want to print palettes in batch?"));
}

void VexilloraMainWindow::imageExportAnimation()
{
    // Three refusals in turn: no image, a true-colour image with no palette, then a palette with
    // no colours, which would leave the rotation no index range.
    if (m_image == nullptr) {
        m_prompts->information(this, tr("No image error"), tr("You need an image to generate an animation."));
        return;
    }
    if (m_image->mode == VXImage::MODE_RGB) {
        m_prompts->information(this, tr("Format error"), tr("An image with a palette to rotate is needed."));
        return;
    }
    if (m_image->palette.colors.empty()) {
        m_prompts->information(this, tr("Format error"), tr("The image's palette has no colors to rotate."));
        return;
    }
    QString filters = tr("AVI movies (*.avi);;WMV movies (*.wmv)");
    // GIF is offered only for 8-bit indexed images; other modes get the movie formats alone.
    if (m_image->mode == VXImage::MODE_INDEXED_8BIT)
        filters += tr(";;GIF files (*.gif)");
    QSettings settings;
    const QString dir = settings.value(KEY_DEFAULT_IMAGE_DIR, QDir::currentPath()).toString();
    QString filter = settings.value(KEY_DEFAULT_ANIMATION_EXPORT_TYPE).toString();
    const QString fileName
        = m_prompts->saveFileNameOfType(this, tr("Export animation as"), dir, filters, &filter);
    if (fileName.isEmpty())
        return;
    const QString missingFolder = VexilloraPrompts::missingFolderText(fileName);
    if (!missingFolder.isEmpty()) {
        m_prompts->critical(this, tr("Animation export error"), missingFolder);
        return;
    }

    // GIF frames hold byte indices, so the rotation ends at 255 there.
    int lastIndex = static_cast<int>(m_image->palette.colors.size()) - 1;
    if (QFileInfo(fileName).suffix().compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0)
        lastIndex = std::min(lastIndex, 255);
    ExportAnimationDialog dialog(this, 0, lastIndex, 10);
    dialog.setWindowModality(Qt::WindowModal);
    if (m_prompts->exec(&dialog) != QDialog::Accepted)
        return;
    const int start = dialog.getStartIndex();
    const int end = dialog.getEndIndex();
    // An empty range would leave a file without a single frame.
    if (end < start) {
        m_prompts->critical(this, tr("Animation export error"),
            tr("The start index %1 is past the end index %2: there is nothing to rotate.")
                .arg(start)
                .arg(end));
        return;
    }
    // This count is both what the writer is opened for and the progress maximum; the callback sees
    // frame == frames on its last call.
    const int frames = rotationFrameCount(start, end);

    AnimationWriter writer;
    // Captures writer by reference, so it reads the error and reason as they stand when a failure
    // is reported, either at open or after the export.
    const auto reportFailure = [&] {
        m_prompts->critical(this, tr("Animation export error"),
            VexilloraPrompts::saveFailureText(writer.getError(), fileName, writer.failureReason()));
    };
    if (!writer.open(fileName, dialog.getFramesPerSecond(), frames, m_image)) {
        reportFailure();
        return;
    }
    // The progress window lives only while frames are written: left behind, it
    // shows itself over the box that follows and takes its clicks.
    const AnimationExportResult result = [&] {
        QProgressDialog progress(tr("Progress..."), tr("Cancel"), 0, frames, this);
        progress.setFixedWidth(400);
        progress.setWindowTitle(tr("Exporting Animation..."));
        progress.setWindowFlags(progress.windowFlags() & ~Qt::WindowContextHelpButtonHint);
        progress.setWindowModality(Qt::WindowModal);
        // The window stays up at 100% while the file is finished.
        progress.setAutoReset(false);
        // Stays empty until the last frame, so the busy cursor shows only while the file is
        // finished, and it goes when the lambda returns.
        std::optional<BusyCursor> busy;
        return exportAnimation(writer, *m_image, start, end, [&](int frame) {
            // Once the window shows, this lets a click on Cancel through.
            progress.setValue(frame);
            // Returning false asks exportAnimation to stop; the result below then reads Cancelled.
            if (progress.wasCanceled())
                return false;
            // Reached once, on the final frame; from here the window only reports that the file is
            // being completed.
            if (frame == frames) {
                // Finishing the file cannot be stopped: a Cancel button would do nothing.
                progress.setCancelButton(nullptr);
                progress.setLabelText(tr("Finishing the file..."));
                busy.emplace();
                progress.repaint();
            }
            return true;
        });
    }();
    // Type, folder and dialog settings are stored only when the export completed; a cancel or
    // failure leaves the remembered choices as they were.
    if (result == AnimationExportResult::Cancelled) {
        m_prompts->information(this, tr("Animation export cancelled"),
            tr("The animation export was cancelled; nothing was written."));
    } else if (result == AnimationExportResult::Failed) {
        reportFailure();
    } else {
        settings.setValue(KEY_DEFAULT_IMAGE_DIR, QFileInfo(fileName).absolutePath());
        settings.setValue(KEY_DEFAULT_ANIMATION_EXPORT_TYPE, filter);
        dialog.writeSettings();
    }
}

// The encoder dialog is opened with false here, unlike the text export's true; a cancel leaves the
// view's clipboard format untouched.
void VexilloraMainWindow::settingsPaletteCopyFormat()
{
    PaletteTextEncoderDialog dialog(
        this, tr("Edit palette clipboard representation"), &m_database, *m_paletteView->getPalette(), false);
    dialog.setPrompts(m_prompts.get());
    if (m_prompts->exec(&dialog) != QDialog::Accepted)
        return;
    QString header, entry, divider, footer;
    // The four templates go straight to the palette view, which uses them for later copies; no
    // undo step or macro step is recorded.
    dialog.getTemplates(header, entry, divider, footer);
    m_paletteView->setPaletteClipboardFormat(header, entry, divider, footer);
}
