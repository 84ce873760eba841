// Palette export and printing, animation export and the palette clipboard format.
#include "app/vexilloramainwindow.h"

#include "app/animationexport.h"
#include "app/animationwriter.h"
#include "app/vexilloraapp.h"
#include "dialogs/exportanimationdialog.h"
#include "model/vximage.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSettings>

#include <algorithm>

void VexilloraMainWindow::exportPaletteToImage() { }
void VexilloraMainWindow::exportPaletteToText() { }
void VexilloraMainWindow::printPalette() { }

void VexilloraMainWindow::imageExportAnimation()
{
    if (m_image == nullptr) {
        m_prompts->information(this, tr("No image error"), tr("You need an image to generate an animation."));
        return;
    }
    if (m_image->mode == VXImage::MODE_RGB) {
        m_prompts->information(this, tr("Format error"), tr("An image with a palette to rotate is needed."));
        return;
    }
    QString filters = tr("AVI movies (*.avi)");
    if (m_image->mode == VXImage::MODE_INDEXED_8BIT)
        filters += tr(";;GIF files (*.gif)");
    QSettings settings;
    const QString dir = settings.value(KEY_DEFAULT_IMAGE_DIR, QDir::currentPath()).toString();
    QString filter = settings.value(KEY_DEFAULT_ANIMATION_EXPORT_TYPE, filters).toString();
    const QString fileName = m_prompts->saveFileName(this, tr("Export animation as"), dir, filters, &filter);
    if (fileName.isEmpty())
        return;

    // GIF frames hold byte indices, so the rotation ends at 255 there.
    int lastIndex = static_cast<int>(m_image->palette.colors.size()) - 1;
    if (QFileInfo(fileName).suffix() == QLatin1String("gif"))
        lastIndex = std::min(lastIndex, 255);
    ExportAnimationDialog dialog(this, 0, lastIndex, 10);
    dialog.setWindowModality(Qt::WindowModal);
    if (m_prompts->exec(&dialog) != QDialog::Accepted)
        return;
    const int start = dialog.getStartIndex();
    const int end = dialog.getEndIndex();
    const int frames = std::max(end - start, 0);

    QProgressDialog progress(tr("Progress..."), tr("Cancel"), 0, frames, this);
    progress.setFixedWidth(400);
    progress.setWindowTitle(tr("Exporting Animation..."));
    progress.setWindowFlags(progress.windowFlags() & ~Qt::WindowContextHelpButtonHint);
    progress.setWindowModality(Qt::WindowModal);

    AnimationWriter writer;
    if (!writer.open(fileName, dialog.getFramesPerSecond(), frames, m_image)) {
        m_prompts->critical(this, tr("Animation export error"), writer.getError());
        return;
    }
    const AnimationExportResult result
        = exportAnimation(writer, *m_image, start, end, [&progress](int frame) {
              if (progress.wasCanceled())
                  return false;
              progress.setValue(frame);
              return true;
          });
    if (result == AnimationExportResult::Cancelled) {
        m_prompts->critical(
            this, tr("Animation export aborted."), tr("Animation export aborted.\nThe file may be corrupt."));
    } else if (result == AnimationExportResult::Failed) {
        m_prompts->critical(this, tr("Animation export error"), writer.getError());
    } else {
        settings.setValue(KEY_DEFAULT_IMAGE_DIR, QFileInfo(fileName).absolutePath());
        settings.setValue(KEY_DEFAULT_ANIMATION_EXPORT_TYPE, filter);
        dialog.writeSettings();
        progress.setValue(frames);
    }
}

void VexilloraMainWindow::settingsPaletteCopyFormat() { }
