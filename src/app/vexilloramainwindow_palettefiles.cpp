// Palette and selection files.
#include "app/vexilloramainwindow.h"

#include "app/vexilloraapp.h"
#include "formats/palettefile.h"
#include "formats/palettefilefilters.h"
#include "formats/paletteformat.h"
#include "model/vximage.h"
#include "utils/describedexception.h"
#include "utils/numberformatexception.h"
#include "utils/numberutils.h"
#include "utils/optioncontainer.h"
#include "utils/qt/colorwidgets/paletteview.h"
#include "utils/qt/widgets/busycursor.h"
#include "utils/qt/widgets/vexilloraprompts.h"
#include "utils/replacingfile.h"
#include "utils/stringutils.h"
#include "utils/textlinereader.h"
#include "utils/workprobe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>
#include <QStatusBar>
#include <QStringList>

#include <climits>
#include <string>
#include <utility>

namespace
{

/// The format of the text after the path's last "." (the whole path when it has none); 0 unknown.
int paletteFormatOfExtension(const QString& fileName)
{
    const QString extension = fileName.split(QLatin1Char('.')).last();
    return static_cast<int>(getPaletteFormat(extension.toLocal8Bit().toStdString()));
}

/// The format a file dialog's answer stands for: the filter's own format, or for the two
/// catch-all filters the file's extension; 0 unknown.
int paletteFormatOfChoice(const QString& filter, const QString& fileName)
{
    const std::pair<const char*, PaletteFormat> fixed[]
        = { { GIMP_FILTER, PaletteFormat::Gimp }, { ADOBE_FILTER, PaletteFormat::Photoshop },
              { FRACTINT_FILTER, PaletteFormat::Fractint }, { MICROSOFT_FILTER, PaletteFormat::Microsoft } };
    for (const auto& entry : fixed) {
        if (filter == QLatin1String(entry.first))
            return static_cast<int>(entry.second);
    }
    return paletteFormatOfExtension(fileName);
}

/// Whether text is an optional sign followed by at least one decimal digit.
bool isDecimalInteger(const std::string& text)
{
    const size_t start = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (start == text.size())
        return false;
    for (size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    return true;
}

} // namespace

void VexilloraMainWindow::openPalette()
{
    if (m_image != nullptr && m_image->mode == VXImage::MODE_RGB) {
        const QMessageBox::StandardButton answer = m_prompts->warning(this, tr("RGB format warning"),
            tr("The current image is an RGB image.<br/>Applying a new palette is impossible without prior "
               "conversion.<br/>When loading a new palette, the image will be discarded."),
            QMessageBox::Ok | QMessageBox::Cancel);
        if (answer != QMessageBox::Ok)
            return;
    }
    if (!maybeSavePalette() || !maybeSaveImage())
        return;

    QSettings settings;
    QString filter
        = settings.value(KEY_DEFAULT_PALETTE_LOAD_TYPE, QLatin1String(ALL_PALETTES_FILTER)).toString();
    const QString fileName = m_prompts->openFileName(this, tr("Open palette"),
        settings.value(KEY_DEFAULT_PALETTE_DIR, QDir::currentPath()).toString(), paletteFileFilter(),
        &filter);
    if (fileName.isEmpty())
        return;
    const int format = paletteFormatOfChoice(filter, fileName);
    if (format == 0) {
        m_prompts->critical(
            this, tr("Could not load"), tr("Unable to load palette %1.\nUnrecognized format.").arg(fileName));
        return;
    }
    Palette<unsigned int> palette;
    if (!readPaletteFile(fileName, format, &palette))
        return;
    // A true-colour image cannot take the palette; it goes once the palette is read, in the
    // same undo step.
    const bool dropsImage = m_image != nullptr && m_image->mode == VXImage::MODE_RGB;
    if (dropsImage) {
        m_undoSystem.beginCombinedAction(this);
        setCurrentImage(nullptr, QString(), false, false);
    }
    setCurrentPalette(palette, format, fileName, false, true, false);
    if (dropsImage)
        m_undoSystem.endCombinedAction();
    statusBar()->showMessage(tr("Palette loaded"), 2000);
    logMacroAction(QStringLiteral("load_palette"),
        QStringLiteral("filename: ") + fileName + QLatin1Char('\n'), QString());
    settings.setValue(KEY_DEFAULT_PALETTE_LOAD_TYPE, filter);
    settings.setValue(KEY_DEFAULT_PALETTE_DIR, QFileInfo(fileName).absolutePath());
}

bool VexilloraMainWindow::readPaletteFile(const QString& fileName, int format, Palette<unsigned int>* palette)
{
    const std::string path = QFile::encodeName(fileName).toStdString();
    try {
        BusyCursor busy;
        probeWork("read palette");
        *palette = importPalette(path, static_cast<PaletteFormat>(format));
        palette->populateFileAttributes(path);
    } catch (const DescribedException& error) {
        m_prompts->critical(this, QGuiApplication::applicationDisplayName(), tr(error.getMessage().c_str()));
        return false;
    } catch (const std::exception&) {
        // Anything else (memory, a reader's own error) must not leave the slot either.
        m_prompts->critical(this, tr("Could not load"), tr("Unable to load palette %1.").arg(fileName));
        return false;
    }
    return true;
}

bool VexilloraMainWindow::savePalette()
{
    if (m_paletteFileName.isEmpty())
        return savePaletteAs();
    int format = m_paletteFormat;
    // A palette that came with a project has no format of its own: its file's extension
    // decides, and without a known one the user chooses.
    if (format == 0)
        format = paletteFormatOfExtension(m_paletteFileName);
    if (format == 0)
        return savePaletteAs();
    OptionContainer options;
    return savePaletteFile(m_paletteFileName, format, options);
}

bool VexilloraMainWindow::savePaletteAs()
{
    QSettings settings;
    QString filter = settings.value(KEY_DEFAULT_PALETTE_SAVE_TYPE, QLatin1String(GIMP_FILTER)).toString();
    const QString fileName = m_prompts->saveFileNameOfType(this, tr("Save palette as"),
        settings.value(KEY_DEFAULT_PALETTE_DIR, QDir::currentPath()).toString(), paletteFileFilter(),
        &filter);
    if (fileName.isEmpty())
        return false;
    const int format = paletteFormatOfChoice(filter, fileName);
    if (format == 0) {
        m_prompts->critical(
            this, tr("Could not save"), tr("Unable to save palette %1.\nUnrecognized format.").arg(fileName));
        return false;
    }
    OptionContainer options;
    if (!savePaletteFile(fileName, format, options))
        return false;
    settings.setValue(KEY_DEFAULT_PALETTE_SAVE_TYPE, filter);
    settings.setValue(KEY_DEFAULT_PALETTE_DIR, QFileInfo(fileName).absolutePath());
    return true;
}

bool VexilloraMainWindow::savePaletteFile(const QString& fileName, int format, OptionContainer& options)
{
    // The writers' own message would name only the system's reason.
    const QString missingFolder = VexilloraPrompts::missingFolderText(fileName);
    if (!missingFolder.isEmpty()) {
        m_prompts->critical(this, tr("Could not save"),
            tr("Unable to save palette %1.").arg(fileName) + QLatin1Char('\n') + missingFolder);
        return false;
    }
    try {
        exportPalette(*m_paletteView->getPalette(), QFile::encodeName(fileName).toStdString(),
            static_cast<PaletteFormat>(format), options);
    } catch (const DescribedException& error) {
        m_prompts->critical(this, QGuiApplication::applicationDisplayName(), tr(error.getMessage().c_str()));
        return false;
    } catch (const std::exception&) {
        m_prompts->critical(this, tr("Could not save"), tr("Unable to save palette %1.").arg(fileName));
        return false;
    }
    // The palette now matches this file: Save palette writes here, in this format.
    m_paletteFileName = fileName;
    m_paletteFormat = format;
    m_paletteModified = false;
    refreshPropertyPanel();
    updateWindowTitle();
    updateActions();
    return true;
}

bool VexilloraMainWindow::maybeSavePalette()
{
    // A true-colour image shows no palette, so there is nothing to ask about.
    const bool paletteShown = m_image == nullptr || m_image->mode != VXImage::MODE_RGB;
    if (m_paletteModified && paletteShown) {
        const QMessageBox::StandardButton answer = m_prompts->warning(this, VX_APPLICATION_NAME,
            tr("The palette has been modified.\nDo you want to save your changes?"),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        if (answer == QMessageBox::Save)
            return savePalette();
        if (answer != QMessageBox::Discard)
            return false;
    }
    // Discard keeps the mark: a later question or file dialog may still be cancelled, and the
    // palette then is as unsaved as before. Replacing the palette sets the mark of the new one.
    return true;
}

void VexilloraMainWindow::loadSelection()
{
    QSettings settings;
    const QString textFilter = tr("text files (*.txt)");
    QString filter = settings.value(KEY_DEFAULT_SELECTION_SAVE_TYPE, textFilter).toString();
    const QString fileName = m_prompts->openFileName(this, tr("Load selection"),
        settings.value(KEY_DEFAULT_SELECTION_DIR, QDir::currentPath()).toString(), textFilter, &filter);
    if (fileName.isEmpty())
        return;
    TextLineReader reader(QFile::encodeName(fileName).toStdString());
    if (!reader.good()) {
        m_prompts->critical(
            this, QGuiApplication::applicationDisplayName(), tr("Could not open file '%1'.").arg(fileName));
        return;
    }
    const size_t paletteSize = m_paletteView->getPalette()->colors.size();
    std::set<int> selection;
    bool parsed = true;
    try {
        reader.readAll([&](const std::string& line) {
            const std::string text = trim(line);
            if (text.empty())
                return true;
            if (!isDecimalInteger(text)) {
                parsed = false;
                return false;
            }
            // The file is outside input: indices the palette does not have, negative ones and
            // ones past the int range are dropped rather than kept in the selection.
            if (text.size() > static_cast<size_t>(INT_MAX))
                return true;
            try {
                const int index = parseInt(text.c_str(), static_cast<int>(text.size()));
                if (index >= 0 && static_cast<size_t>(index) < paletteSize)
                    selection.insert(index);
            } catch (const NumberFormatException&) {
            }
            return true;
        });
    } catch (const DescribedException& error) {
        // A line longer than any index could be.
        m_prompts->critical(
            this, QGuiApplication::applicationDisplayName(), QString::fromStdString(error.getMessage()));
        return;
    }
    if (!parsed) {
        m_prompts->critical(this, QGuiApplication::applicationDisplayName(),
            tr("Could not parse file '%1'.\nA non-integer value occured.").arg(fileName));
        return;
    }
    m_paletteView->setSelected(selection);
    settings.setValue(KEY_DEFAULT_SELECTION_SAVE_TYPE, filter);
    settings.setValue(KEY_DEFAULT_SELECTION_DIR, QFileInfo(fileName).absolutePath());
    logMacroAction(QStringLiteral("load_selection"),
        QStringLiteral("filename: ") + fileName + QLatin1Char('\n'), QString());
    // Cut, Delete, Edit and the rest follow the selection.
    updateActions();
}

void VexilloraMainWindow::saveSelection()
{
    QSettings settings;
    const QString textFilter = tr("text files (*.txt)");
    QString filter = settings.value(KEY_DEFAULT_SELECTION_SAVE_TYPE, textFilter).toString();
    const QString fileName = m_prompts->saveFileNameOfType(this, tr("Save selection as"),
        settings.value(KEY_DEFAULT_SELECTION_DIR, QDir::currentPath()).toString(), textFilter, &filter);
    if (fileName.isEmpty())
        return;
    const size_t paletteSize = m_paletteView->getPalette()->colors.size();
    ReplacingFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        m_prompts->critical(this, QGuiApplication::applicationDisplayName(),
            VexilloraPrompts::saveFailureText(
                tr("Could not open file '%1'.").arg(fileName), fileName, file.failureReason()));
        return;
    }
    // Indices past the palette's end name no entry and would be dropped when read back.
    QByteArray text;
    for (const int index : m_paletteView->getSelectionVector()) {
        if (index >= 0 && static_cast<size_t>(index) < paletteSize)
            text += QByteArray::number(index) + '\n';
    }
    // The old file stays until the new one is complete.
    if (file.write(text) != text.size() || !file.commit()) {
        m_prompts->critical(this, tr("Could not save"),
            VexilloraPrompts::saveFailureText(
                tr("Unable to save %1.").arg(fileName), fileName, file.failureReason()));
        return;
    }
    settings.setValue(KEY_DEFAULT_SELECTION_SAVE_TYPE, filter);
    settings.setValue(KEY_DEFAULT_SELECTION_DIR, QFileInfo(fileName).absolutePath());
    logMacroAction(QStringLiteral("save_selection"),
        QStringLiteral("filename: ") + fileName + QLatin1Char('\n'), QString());
}
