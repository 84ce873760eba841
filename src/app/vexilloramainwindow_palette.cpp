// The current palette and its settings: replacing them with undo steps, and
// running palette dialogs with live preview.
#include "app/vexilloramainwindow.h"

#include "app/vexilloraundoaction_palettechange.h"
#include "app/vexilloraundoaction_settingschange.h"
#include "dialogs/palettedialog.h"
#include "model/imageoperations.h"
#include "model/vximage.h"
#include "utils/qt/colorwidgets/paletteview.h"
#include "utils/qt/widgets/busycursor.h"

#include <QAction>
#include <QScrollArea>

void VexilloraMainWindow::setCurrentPalette(const Palette<unsigned int>& oldPalette,
    const Palette<unsigned int>& newPalette, int format, const QString& fileName, bool paletteModified,
    bool imageModified, bool noUndo)
{
    // Drawing a palette of hundreds of thousands of entries takes seconds.
    BusyCursor busy;
    // A palette change counts as a change of the image; without an image there is nothing to
    // mark, and the step's after half records the mark as set here.
    const bool imageModifiedAfter = noUndo ? imageModified : m_image != nullptr;
    if (!noUndo) {
        m_undoSystem.addUndoAction(new VexilloraUndoAction_PaletteChange(this, oldPalette, m_paletteFormat,
            m_paletteFileName, m_paletteModified, m_imageModified, newPalette, format, fileName,
            paletteModified, imageModifiedAfter));
    }
    m_paletteView->setPalette(newPalette);
    if (m_image != nullptr)
        m_image->setPalette(newPalette);
    setImagePixmap();
    m_imageModified = imageModifiedAfter;
    m_paletteScrollArea->adjustSize();
    m_paletteScrollArea->updateGeometry();
    m_paletteFileName = fileName;
    m_paletteModified = paletteModified;
    m_paletteFormat = format;
    refreshPropertyPanel();
    updateWindowTitle();
    updateActions();
}

void VexilloraMainWindow::setCurrentPalette(const Palette<unsigned int>& newPalette, int format,
    const QString& fileName, bool paletteModified, bool imageModified, bool noUndo)
{
    // A copy: the view's palette is replaced while the step is built.
    const Palette<unsigned int> oldPalette = *m_paletteView->getPalette();
    setCurrentPalette(oldPalette, newPalette, format, fileName, paletteModified, imageModified, noUndo);
}

void VexilloraMainWindow::setSettings(
    const std::set<int>& selection, bool fixPaletteSize, int maximumPaletteSize, bool noUndo)
{
    if (!noUndo) {
        m_undoSystem.addUndoAction(new VexilloraUndoAction_SettingsChange(this, m_appliedSelection,
            m_fixPaletteSize, m_maxPaletteSize, selection, fixPaletteSize, maximumPaletteSize));
    }
    m_paletteView->setSelected(selection);
    m_paletteView->setFixPaletteSize(fixPaletteSize);
    m_fixPaletteSizeAct->setChecked(fixPaletteSize);
    if (maximumPaletteSize != m_maxPaletteSize) {
        m_maxPaletteSize = maximumPaletteSize;
        m_paletteView->setMaximumPaletteSize(maximumPaletteSize);
    }
    m_paletteView->repaint();
    m_appliedSelection = selection;
    m_fixPaletteSize = fixPaletteSize;
    updateWindowTitle();
    updateActions();
}

void VexilloraMainWindow::paletteViewPaletteChange()
{
    m_paletteModified = true;
    if (m_image != nullptr && m_image->mode != VXImage::MODE_RGB) {
        m_image->setPalette(*m_paletteView->getPalette());
        setImagePixmap();
    }
    refreshPropertyPanel();
    updateWindowTitle();
    updateActions();
}

void VexilloraMainWindow::paletteViewSelectionChange()
{
    setSettings(*m_paletteView->getSelection(), m_fixPaletteSizeAct->isChecked(), m_maxPaletteSize, false);
}

void VexilloraMainWindow::clearHistory()
{
    m_undoSystem.reset();
    logMacroAction(QStringLiteral("reset_undo"), QString(), QString());
    updateActions();
}

void VexilloraMainWindow::adaptPalette(const Palette<unsigned int>& palette)
{
    m_paletteView->setPalette(palette);
    paletteViewPaletteChange();
    refreshPropertyPanel();
}

void VexilloraMainWindow::adaptPaletteOnly(const Palette<unsigned int>& palette)
{
    m_paletteView->setPalette(palette);
    refreshPropertyPanel();
}

void VexilloraMainWindow::installPalette(
    const Palette<unsigned int>& oldPalette, const Palette<unsigned int>& newPalette, PaletteSource source)
{
    // Only an edit of the file's own palette may be saved over that file.
    const bool edit = source == PaletteSource::Edit;
    setCurrentPalette(oldPalette, newPalette, edit ? m_paletteFormat : 0,
        edit ? m_paletteFileName : QString(), source != PaletteSource::Taken, m_image != nullptr, false);
}

bool VexilloraMainWindow::execPaletteDialog(PaletteDialog* dialog, PaletteSource source)
{
    // A generated or taken palette replaces the file's palette rather than editing it.
    if (source != PaletteSource::Edit && !maybeSavePalette())
        return false;
    const Palette<unsigned int> oldPalette = *m_paletteView->getPalette();
    // The manipulations compute bare colours; an edit of the colours still keeps the name and
    // comment that describe the palette. The connection dies with the dialog, which the caller
    // destroys.
    connect(dialog, &PaletteDialog::paletteChanged, this,
        [this, dialog, source, attributes = oldPalette.attributes](const Palette<unsigned int>& palette) {
            Palette<unsigned int> shown = palette;
            if (source == PaletteSource::Edit)
                shown.attributes = attributes;
            if (dialog->adaptsImage())
                adaptPalette(shown);
            else
                adaptPaletteOnly(shown);
        });
    // The preview marks the palette modified; what the dialog ends in decides the mark.
    const bool modifiedBefore = m_paletteModified;
    dialog->setPrompts(m_prompts.get());
    dialog->updatePalette(false);
    dialog->setWindowModality(Qt::WindowModal);

    bool accepted = false;
    if (m_prompts->exec(dialog) == QDialog::Accepted) {
        // The view already shows the new palette from the preview; this
        // records the step and completes the bookkeeping.
        const Palette<unsigned int> newPalette = *m_paletteView->getPalette();
        m_paletteModified = modifiedBefore;
        if (dialog->adaptsImage())
            installPalette(oldPalette, newPalette, source);
        else
            installReorderedPalette(oldPalette, newPalette, dialog->imageIndexMapping());
        accepted = true;
        dialog->storeLastSettings();
        logMacroAction(dialog->getSettingsID(), dialog->getSettingsString(), QString());
    } else {
        adaptPalette(oldPalette);
        m_paletteModified = modifiedBefore;
        updateWindowTitle();
    }
    updateActions();
    return accepted;
}

void VexilloraMainWindow::installReorderedPalette(const Palette<unsigned int>& oldPalette,
    const Palette<unsigned int>& newPalette, const std::vector<int>& newIndexOfOld)
{
    // The image's indices follow their colours to the new places, so it looks the same; palette
    // and image undo as one step. An RGB image has no indices to follow.
    VXImage* remapped = m_image != nullptr && !newIndexOfOld.empty()
        ? remapIndices(m_image, newIndexOfOld, newPalette)
        : nullptr;
    if (remapped != nullptr)
        m_undoSystem.beginCombinedAction(this);
    installPalette(oldPalette, newPalette, PaletteSource::Edit);
    if (remapped != nullptr) {
        setCurrentImage(remapped, m_imageFileName, m_imageModified, false);
        m_undoSystem.endCombinedAction();
    }
}
