// The current palette and its settings: replacing them with undo steps, and
// running palette dialogs with live preview.
#include "app/vexilloramainwindow.h"

#include "app/vexilloraundoaction_palettechange.h"
#include "app/vexilloraundoaction_settingschange.h"
#include "app/vxpropertywidget.h"
#include "dialogs/palettedialog.h"
#include "model/vximage.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QAction>
#include <QScrollArea>

void VexilloraMainWindow::setCurrentPalette(const Palette<unsigned int>& oldPalette,
    const Palette<unsigned int>& newPalette, int format, const QString& fileName, bool paletteModified,
    bool imageModified, bool noUndo)
{
    if (!noUndo) {
        myUndoSystem.addUndoAction(new VexilloraUndoAction_PaletteChange(this, oldPalette, myPaletteFormat,
            myPaletteFileName, myPaletteModified, myImageModified, newPalette, format, fileName,
            paletteModified, imageModified));
    }
    myPaletteView->setPalette(newPalette);
    if (myImage != nullptr)
        myImage->setPalette(newPalette);
    setImagePixmap();
    // A palette change counts as a change of the image.
    myImageModified = noUndo ? imageModified : myImage != nullptr;
    myPaletteScrollArea->adjustSize();
    myPaletteScrollArea->updateGeometry();
    refreshPropertyPanel();
    myPaletteFileName = fileName;
    myPaletteModified = paletteModified;
    myPaletteFormat = format;
    updateWindowTitle();
    updateActions();
}

void VexilloraMainWindow::setCurrentPalette(const Palette<unsigned int>& newPalette, int format,
    const QString& fileName, bool paletteModified, bool imageModified, bool noUndo)
{
    // A copy: the view's palette is replaced while the step is built.
    const Palette<unsigned int> oldPalette = *myPaletteView->getPalette();
    setCurrentPalette(oldPalette, newPalette, format, fileName, paletteModified, imageModified, noUndo);
}

void VexilloraMainWindow::setSettings(
    const std::set<int>& selection, bool fixPaletteSize, int maximumPaletteSize, bool noUndo)
{
    if (!noUndo) {
        myUndoSystem.addUndoAction(new VexilloraUndoAction_SettingsChange(this, myAppliedSelection,
            myFixPaletteSize, myMaxPaletteSize, selection, fixPaletteSize, maximumPaletteSize));
    }
    myPaletteView->setSelected(selection);
    myPaletteView->setFixPaletteSize(fixPaletteSize);
    myFixPaletteSizeAct->setChecked(fixPaletteSize);
    if (maximumPaletteSize != myMaxPaletteSize) {
        myMaxPaletteSize = maximumPaletteSize;
        myPaletteView->setMaximumPaletteSize(maximumPaletteSize);
    }
    myPaletteView->repaint();
    myAppliedSelection = selection;
    myFixPaletteSize = fixPaletteSize;
    updateWindowTitle();
    updateActions();
}

void VexilloraMainWindow::paletteViewPaletteChange()
{
    myPaletteModified = true;
    if (myImage != nullptr && myImage->mode != VXImage::MODE_RGB) {
        myImage->setPalette(*myPaletteView->getPalette());
        setImagePixmap();
    }
    refreshPropertyPanel();
    updateWindowTitle();
    updateActions();
}

void VexilloraMainWindow::paletteViewSelectionChange()
{
    setSettings(*myPaletteView->getSelection(), myFixPaletteSizeAct->isChecked(), myMaxPaletteSize, false);
}

void VexilloraMainWindow::clearHistory()
{
    myUndoSystem.reset();
    logMacroAction(QStringLiteral("reset_undo"), QString(), QString());
    updateActions();
}

void VexilloraMainWindow::adaptPalette(const Palette<unsigned int>& palette)
{
    myPaletteView->setPalette(palette);
    paletteViewPaletteChange();
    refreshPropertyPanel();
}

void VexilloraMainWindow::adaptPaletteOnly(const Palette<unsigned int>& palette)
{
    myPaletteView->setPalette(palette);
    refreshPropertyPanel();
}

bool VexilloraMainWindow::execPaletteDialog(PaletteDialog* dialog)
{
    // The connection dies with the dialog, which the caller destroys.
    if (dialog->adaptsImage())
        connect(dialog, &PaletteDialog::paletteChanged, this, &VexilloraMainWindow::adaptPalette);
    else
        connect(dialog, &PaletteDialog::paletteChanged, this, &VexilloraMainWindow::adaptPaletteOnly);
    const Palette<unsigned int> oldPalette = *myPaletteView->getPalette();
    dialog->setPrompts(myPrompts.get());
    dialog->updatePalette(false);
    dialog->setWindowModality(Qt::WindowModal);

    bool accepted = false;
    if (myPrompts->exec(dialog) == QDialog::Accepted) {
        if (dialog->adaptsImage()) {
            // The view already shows the new palette from the preview; this
            // records the step and completes the bookkeeping.
            const Palette<unsigned int> newPalette = *myPaletteView->getPalette();
            setCurrentPalette(oldPalette, newPalette, myPaletteFormat, myPaletteFileName, myPaletteModified,
                myImageModified, false);
        }
        accepted = true;
        dialog->storeLastSettings();
        logMacroAction(dialog->getSettingsID(), dialog->getSettingsString(), QString());
    } else {
        adaptPalette(oldPalette);
    }
    updateActions();
    return accepted;
}
