// Edit menu: history, clipboard and selection commands.
#include "app/vexilloramainwindow.h"

#include "dialogs/selectionpatterndialog.h"
#include "utils/qt/colorwidgets/paletteview.h"

void VexilloraMainWindow::undo()
{
    m_undoSystem.undo();
    logMacroAction(QStringLiteral("undo"), QString(), QString());
    updateActions();
}

void VexilloraMainWindow::redo()
{
    m_undoSystem.redo();
    logMacroAction(QStringLiteral("redo"), QString(), QString());
    updateActions();
}

void VexilloraMainWindow::runPaletteViewCommand(
    const std::function<bool()>& command, const QString& macroStep, bool unchangedIsNoEdit)
{
    const Palette<unsigned int> oldPalette = *m_paletteView->getPalette();
    // The view's signals mark the palette modified on the way; the step's before half
    // needs the mark as it was.
    const bool modifiedBefore = m_paletteModified;
    const bool done = command();
    // The view has already changed its palette (and emitted its signals); this records the
    // step and completes the bookkeeping. A copy, because the view's palette is replaced.
    const Palette<unsigned int> newPalette = *m_paletteView->getPalette();
    m_paletteModified = modifiedBefore;
    if (!done || (unchangedIsNoEdit && newPalette == oldPalette)) {
        // Nothing changed, though the view may have signalled on the way: the mark stays.
        updateWindowTitle();
        return;
    }
    installPalette(oldPalette, newPalette, PaletteSource::Edit);
    logMacroAction(macroStep, QString(), QString());
    updateActions();
}

void VexilloraMainWindow::cut()
{
    // The overload without argument copies to the clipboard before removing.
    runPaletteViewCommand([this] { return m_paletteView->cut_remove(); }, QStringLiteral("cut"));
}

void VexilloraMainWindow::copy()
{
    m_paletteView->copy();
    logMacroAction(QStringLiteral("copy"), QString(), QString());
    // Paste and Replace depend on what the clipboard holds now.
    updateActions();
}

void VexilloraMainWindow::paste()
{
    runPaletteViewCommand([this] { return m_paletteView->paste(); }, QStringLiteral("paste"));
}

void VexilloraMainWindow::replace()
{
    runPaletteViewCommand([this] { return m_paletteView->replace(); }, QStringLiteral("replace"));
}

void VexilloraMainWindow::deleteA()
{
    runPaletteViewCommand([this] { return m_paletteView->deleteA(); }, QStringLiteral("delete"));
}

void VexilloraMainWindow::edit()
{
    // A cancelled colour dialog restores the palette yet reports the edit.
    runPaletteViewCommand([this] { return m_paletteView->edit(); }, QStringLiteral("edit"), true);
}

void VexilloraMainWindow::editEntry(int index)
{
    runPaletteViewCommand(
        [this, index] { return m_paletteView->editEntry(index); }, QStringLiteral("edit"), true);
}

void VexilloraMainWindow::selectPattern()
{
    SelectionPatternDialog dialog(this, &m_database, *m_paletteView->getPalette(), m_maxPaletteSize);
    dialog.setPrompts(m_prompts.get());
    const std::set<int> oldSelection = *m_paletteView->getSelection();
    dialog.setWindowModality(Qt::WindowModal);
    // Every change shows in the palette view at once.
    connect(&dialog, &SelectionPatternDialog::selectionChanged, m_paletteView, &PaletteView::setSelected);
    m_paletteView->setSelected(dialog.computeSelection());
    if (m_prompts->exec(&dialog) == QDialog::Accepted) {
        setSettings(dialog.computeSelection(), m_fixPaletteSize, m_maxPaletteSize, false);
        dialog.storeLastSettings();
        logMacroAction(QStringLiteral("select_pattern"), dialog.getSettingsString(), QString());
    } else {
        m_paletteView->setSelected(oldSelection);
    }
    updateActions();
}
