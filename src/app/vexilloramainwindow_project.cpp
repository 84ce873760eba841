// Project files: the whole window state in one file.
#include "app/vexilloramainwindow.h"

#include "app/vexilloraapp.h"
#include "formats/projectfile.h"
#include "model/fixedpalettes.h"
#include "model/imagetoolargeexception.h"
#include "model/palettedb.h"
#include "model/vximage.h"
#include "utils/qt/colorwidgets/paletteview.h"
#include "utils/qt/widgets/busycursor.h"
#include "utils/qt/widgets/vexilloraprompts.h"
#include "utils/workprobe.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>

// Asks about the image first and then the palette, and either refusal returns false with nothing
// changed. It then installs an empty image, the grayscale palette with no file name and format 0,
// an empty selection and the size setting switched off, and finally empties the history so no undo
// leads back to the previous work.
bool VexilloraMainWindow::newProject()
{
    if (!maybeSaveImage() || !maybeSavePalette())
        return false;
    setCurrentImage(nullptr, QString(), false, false);
    // With no file name, a later Save palette falls through to savePaletteAs.
    setCurrentPalette(createGrayscalePalette(), 0, QString(), false, false, false);
    setSettings(std::set<int>(), false, m_maxPaletteSize, false);
    // Done after every setter has run, so whatever they change becomes the start of the new
    // history.
    m_undoSystem.reset();
    updateActions();
    return true;
}

void VexilloraMainWindow::openProject()
{
    // The save prompts come before the file dialog, so declining them never shows a dialog.
    if (!maybeSaveImage() || !maybeSavePalette())
        return;
    QSettings settings;
    const QString fileName = m_prompts->openFileName(this, tr("Open Vexillora project"),
        settings.value(KEY_DEFAULT_PROJECT_DIR, QDir::currentPath()).toString(),
        tr("Vexillora project files (*.vxp)") + QStringLiteral(";;") + tr("All files (* *.*)"), nullptr);
    if (fileName.isEmpty())
        return;
    loadProject(fileName);
    settings.setValue(KEY_DEFAULT_PROJECT_DIR, QFileInfo(fileName).absolutePath());
}

bool VexilloraMainWindow::saveProject()
{
    // No command sets a project file name, so every save asks for one.
    return saveProjectAs();
}

bool VexilloraMainWindow::saveProjectAs()
{
    QSettings settings;
    const QString fileName = m_prompts->saveFileNameOfType(this, tr("Save project as"),
        settings.value(KEY_DEFAULT_PROJECT_DIR, QDir::currentPath()).toString(),
        tr("Vexillora project files (*.vxp)"), nullptr);
    if (fileName.isEmpty())
        return false;
    // A folder the save failed in is not where the next dialog should start.
    if (!saveProjectFile(fileName))
        return false;
    settings.setValue(KEY_DEFAULT_PROJECT_DIR, QFileInfo(fileName).absolutePath());
    return true;
}

bool VexilloraMainWindow::saveProjectFile(const QString& fileName)
{
    ProjectContents contents;
    contents.collectionIndex = m_collectionIndex;
    contents.palette = *m_paletteView->getPalette();
    contents.paletteFileName = m_paletteFileName;
    contents.paletteModified = m_paletteModified;
    contents.fixPaletteSize = m_paletteView->getFixPaletteSize();
    const RGBAColor<unsigned int>& color = *m_paletteView->getDefaultColor();
    // Each 16-bit component keeps its high byte and is packed as 0xRRGGBB: r=0xFFFF, g=0x8000, b=0
    // gives 0xFF8000.
    contents.defaultColor
        = ((color.r >> 8) & 0xFFu) << 16 | ((color.g >> 8) & 0xFFu) << 8 | ((color.b >> 8) & 0xFFu);
    contents.imageFileName = m_imageFileName;
    contents.imageModified = m_imageModified;
    // The selection is inserted into a set, so duplicate indices collapse into one.
    for (int index : m_paletteView->getSelectionVector())
        contents.selection.insert(index);
    bool saved = false;
    QString reason;
    {
        // Scoped so the normal cursor is back before any error box.
        BusyCursor busy;
        probeWork("save project");
        saved = ProjectFile::save(fileName, contents, m_image, &reason);
    }
    if (saved)
        return true;
    // The reason filled in by ProjectFile::save goes into the message along with the file name.
    m_prompts->critical(this, QGuiApplication::applicationDisplayName(),
        VexilloraPrompts::saveFailureText(
            tr("Cannot save %1.").arg(QDir::toNativeSeparators(fileName)), fileName, reason));
    return false;
}

void VexilloraMainWindow::loadProject(const QString& fileName)
{
    const QString shownName = QDir::toNativeSeparators(fileName);
    ProjectContents contents;
    std::unique_ptr<VXImage> image;
    ProjectFile::Failure failure = ProjectFile::NoFailure;
    try {
        BusyCursor busy;
        probeWork("read project");
        // Of the exceptions, only ImageTooLargeException is caught here; every other problem comes
        // back as a Failure value.
        failure = ProjectFile::load(fileName, static_cast<int>(m_paletteDB->size()), contents, image);
    } catch (const ImageTooLargeException& error) {
        m_prompts->critical(this, QGuiApplication::applicationDisplayName(),
            tr("Cannot load project %1.").arg(shownName) + QLatin1Char('\n') + imageTooLargeText(error));
        return;
    }
    if (failure != ProjectFile::NoFailure) {
        QString text;
        switch (failure) {
        case ProjectFile::NoFailure: // not reached; listed for the compiler's switch check
        case ProjectFile::MagicFailure:
            text = tr("Cannot load project %1.\nThe file does not match the format.\nExpected 'Vexillora'.");
            break;
        case ProjectFile::SettingsFailure:
            text = tr("Cannot load project %1.\nThe file does not match the format.\nExpected 'settings'.");
            break;
        case ProjectFile::PaletteFailure:
            text = tr("Cannot load project %1.\nThe file does not match the format.\nExpected 'palette'.");
            break;
        case ProjectFile::ImageFailure:
            text = tr("Cannot load project %1.\nThe file does not match the format.\nExpected 'image'.");
            break;
        case ProjectFile::SelectionFailure:
            text = tr("Cannot load project %1.\nThe file does not match the format.\nExpected 'selection'.");
            break;
        case ProjectFile::TruncatedFailure:
            text = tr("Cannot load project %1.\nThe file is cut off: it ends before the project does.");
            break;
        case ProjectFile::DamagedFailure:
            text = tr(
                "Cannot load project %1.\nThe file is damaged: its compressed data or checksum is wrong.");
            break;
        case ProjectFile::ImageModeFailure:
            text = tr("Cannot load project %1.\nThe image is stored in a mode Vexillora does not know.");
            break;
        }
        m_prompts->critical(this, QGuiApplication::applicationDisplayName(), text.arg(shownName));
        return;
    }
    // Held until the end of the method, across installing the image, the palette and the settings.
    BusyCursor busy;
    // The history is emptied at the end, so nothing is recorded on the way:
    // undo steps would hold the image a second time while it is installed.
    // The window's copy shares the image's pixels, which then are its alone.
    setCurrentImage(image.get(), contents.imageFileName, contents.imageModified, true);
    image.reset();
    // As the palette change of any other command does, it marks the image modified.
    setCurrentPalette(
        contents.palette, 0, contents.paletteFileName, contents.paletteModified, m_image != nullptr, true);
    setSettings(contents.selection, contents.fixPaletteSize, m_maxPaletteSize, true);
    // Stored as it was saved; an index this collection does not have makes palettePrevDB and
    // paletteNextDB wrap around.
    m_collectionIndex = contents.collectionIndex;
    const unsigned int stored = contents.defaultColor;
    // This reverses the packing done when saving: 0xFF8000 unpacks to r=65280, g=32768 and b=0,
    // with alpha always fully opaque.
    m_paletteView->setDefaultColor(RGBAColor<unsigned int>(
        ((stored >> 16) & 0xFFu) * 256, ((stored >> 8) & 0xFFu) * 256, (stored & 0xFFu) * 256, 65535));
    updateDefaultColorIcon();
    // Emptied only after the image, palette, settings and colour are all in place, so loading
    // cannot be undone step by step.
    m_undoSystem.reset();
    updateActions();
}
