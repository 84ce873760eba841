// Stored presentation settings of the main window and the Settings menu.
#include "app/vexilloramainwindow.h"

#include "app/vexilloraprompts.h"
#include "model/vximage.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QAction>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>

namespace
{

// Stored values are outside input: a hand-edited or foreign store may hold
// anything, and the palette view must never be asked for an absurd size.
constexpr int MIN_MAXIMUM_PALETTE_SIZE = 256;
constexpr int MAX_MAXIMUM_PALETTE_SIZE = 65536;

struct BarSetting {
    const char* key;
    QWidget* bar;
    QAction* action;
};

} // namespace

void VexilloraMainWindow::checkExactly(const std::vector<QAction*>& actions, const QAction* checked)
{
    for (QAction* action : actions)
        action->setChecked(action == checked);
}

void VexilloraMainWindow::readSettings()
{
    QSettings settings;
    if (settings.value(QStringLiteral("maximized"), false).toBool()) {
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        if (settings.contains(QStringLiteral("pos")))
            move(settings.value(QStringLiteral("pos")).toPoint());
        if (settings.contains(QStringLiteral("size")))
            resize(settings.value(QStringLiteral("size")).toSize());
    }

    const bool fix
        = settings.value(QStringLiteral("fixpalettesize"), myFixPaletteSizeAct->isChecked()).toBool();
    if (settings.contains(QStringLiteral("interpolateentries")))
        myInterpolateColorsAct->setChecked(settings.value(QStringLiteral("interpolateentries")).toBool());

    // The stored size is only accepted within the stored (or current) maximum;
    // a negative or huge number would otherwise be allocated as entries.
    int maximum = myMaxPaletteSize;
    if (settings.contains(QStringLiteral("maximum_palette_size"))) {
        bool ok = false;
        const int stored = settings.value(QStringLiteral("maximum_palette_size")).toInt(&ok);
        if (ok && stored >= MIN_MAXIMUM_PALETTE_SIZE && stored <= MAX_MAXIMUM_PALETTE_SIZE)
            maximum = stored;
    }
    if (settings.contains(QStringLiteral("palettesize"))) {
        bool ok = false;
        const int size = settings.value(QStringLiteral("palettesize")).toInt(&ok);
        if (ok && size >= 0 && size <= maximum)
            myPaletteView->setPaletteSize(static_cast<size_t>(size));
    }
    myPaletteView->setFixPaletteSize(myFixPaletteSizeAct->isChecked());

    const BarSetting bars[] = {
        { "showbar_project", myProjectToolBar, myShowBarProjectAct },
        { "showbar_palette", myPaletteToolBar, myShowBarPaletteAct },
        { "showbar_image", myImageToolBar, myShowBarImageAct },
        { "showbar_undo", myUndoToolBar, myShowBarUndoAct },
        { "showbar_edit", myEditToolBar, myShowBarEditAct },
        { "showbar_db", myDBToolBar, myShowBarDBAct },
        { "showbar_export", myExportToolBar, myShowBarExportAct },
        { "showbar_help", myHelpToolBar, myShowBarHelpAct },
        { "showbar_status", statusBar(), myShowStatusBarAct },
    };
    for (const BarSetting& bar : bars) {
        const QString key = QLatin1String(bar.key);
        if (!settings.contains(key))
            continue;
        const bool shown = settings.value(key).toBool();
        bar.bar->setHidden(!shown);
        bar.action->setChecked(shown);
    }

    if (settings.contains(QStringLiteral("rgb_onload_action"))) {
        bool ok = false;
        const int action = settings.value(QStringLiteral("rgb_onload_action")).toInt(&ok);
        if (ok && action >= 0 && action < static_cast<int>(myRGBOnLoadActs.size())) {
            myRGBOnLoadAction = action;
            checkExactly(myRGBOnLoadActs, myRGBOnLoadActs[action]);
        }
    }

    if (maximum != myMaxPaletteSize) {
        myMaxPaletteSize = maximum;
        const QAction* match = nullptr;
        for (const QAction* action : myMaxPaletteSizeActs) {
            if (action->data().toInt() == maximum)
                match = action;
        }
        checkExactly(myMaxPaletteSizeActs, match);
        myPaletteView->setMaximumPaletteSize(maximum);
    }

    setSettings(*myPaletteView->getSelection(), fix, myMaxPaletteSize, true);

    QString header, entry, divider, footer;
    myPaletteView->getPaletteClipboardFormat(header, entry, divider, footer);
    header = settings.value(QStringLiteral("pal_clipboard_header"), header).toString();
    entry = settings.value(QStringLiteral("pal_clipboard_entry"), entry).toString();
    divider = settings.value(QStringLiteral("pal_clipboard_divider"), divider).toString();
    footer = settings.value(QStringLiteral("pal_clipboard_footer"), footer).toString();
    myPaletteView->setPaletteClipboardFormat(header, entry, divider, footer);

    if (settings.contains(QStringLiteral("col_clipboard"))) {
        bool ok = false;
        const int format = settings.value(QStringLiteral("col_clipboard")).toInt(&ok);
        if (ok && format >= 0 && format < static_cast<int>(myCopyFormatActs.size())) {
            myPaletteView->setColorClipboardFormat(format);
            checkExactly(myCopyFormatActs, myCopyFormatActs[format]);
        }
    }
}

void VexilloraMainWindow::writeSettings()
{
    QSettings settings;
    const bool maximized = isMaximized();
    settings.setValue(QStringLiteral("pos"), pos());
    if (!maximized)
        settings.setValue(QStringLiteral("size"), size());
    settings.setValue(QStringLiteral("maximized"), maximized);
    settings.setValue(QStringLiteral("fixpalettesize"), myFixPaletteSizeAct->isChecked());
    settings.setValue(QStringLiteral("interpolateentries"), myInterpolateColorsAct->isChecked());
    settings.setValue(
        QStringLiteral("palettesize"), static_cast<int>(myPaletteView->getPalette()->colors.size()));
    settings.setValue(QStringLiteral("showbar_project"), myShowBarProjectAct->isChecked());
    settings.setValue(QStringLiteral("showbar_palette"), myShowBarPaletteAct->isChecked());
    settings.setValue(QStringLiteral("showbar_image"), myShowBarImageAct->isChecked());
    settings.setValue(QStringLiteral("showbar_undo"), myShowBarUndoAct->isChecked());
    settings.setValue(QStringLiteral("showbar_edit"), myShowBarEditAct->isChecked());
    settings.setValue(QStringLiteral("showbar_db"), myShowBarDBAct->isChecked());
    settings.setValue(QStringLiteral("showbar_export"), myShowBarExportAct->isChecked());
    settings.setValue(QStringLiteral("showbar_help"), myShowBarHelpAct->isChecked());
    settings.setValue(QStringLiteral("showbar_status"), myShowStatusBarAct->isChecked());
    settings.setValue(QStringLiteral("rgb_onload_action"), myRGBOnLoadAction);
    settings.setValue(QStringLiteral("maximum_palette_size"), myMaxPaletteSize);
    QString header, entry, divider, footer;
    myPaletteView->getPaletteClipboardFormat(header, entry, divider, footer);
    settings.setValue(QStringLiteral("pal_clipboard_header"), header);
    settings.setValue(QStringLiteral("pal_clipboard_entry"), entry);
    settings.setValue(QStringLiteral("pal_clipboard_divider"), divider);
    settings.setValue(QStringLiteral("pal_clipboard_footer"), footer);
    settings.setValue(QStringLiteral("col_clipboard"), myPaletteView->getColorClipboardFormat());
}

void VexilloraMainWindow::settingsSetCopyFormat()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (action == nullptr)
        return;
    myPaletteView->setColorClipboardFormat(action->data().toInt());
    checkExactly(myCopyFormatActs, action);
}

void VexilloraMainWindow::settingsOpenRGBImage()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (action == nullptr)
        return;
    myRGBOnLoadAction = action->data().toInt();
    checkExactly(myRGBOnLoadActs, action);
}

void VexilloraMainWindow::settingsMaxPaletteSize()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (action == nullptr)
        return;
    const int size = action->data().toInt();
    if (size < myMaxPaletteSize && myImage != nullptr && myImage->mode == VXImage::MODE_INDEXED_32BIT) {
        myPrompts->information(this, tr("Image conflict"),
            tr("The current image may use more colors than the new maximum value.\n"
               "Please close the image first."));
        // The triggered entry toggled itself; the menu keeps showing the maximum in force.
        const QAction* current = nullptr;
        for (const QAction* entry : myMaxPaletteSizeActs) {
            if (entry->data().toInt() == myMaxPaletteSize)
                current = entry;
        }
        checkExactly(myMaxPaletteSizeActs, current);
        return;
    }
    checkExactly(myMaxPaletteSizeActs, action);
    // The view would cut a longer palette on its own, without an undo step and
    // without re-colouring the image: cut it here as a palette change, grouped
    // with the new maximum so that one undo brings both back.
    const Palette<unsigned int>& current = *myPaletteView->getPalette();
    const bool cuts = static_cast<int>(current.colors.size()) > size;
    if (cuts) {
        Palette<unsigned int> cut = current;
        cut.resize(static_cast<unsigned int>(size), RGBAColor<unsigned int>());
        myUndoSystem.beginCombinedAction(this);
        setCurrentPalette(cut, myPaletteFormat, myPaletteFileName, true, myImageModified, false);
    }
    setSettings(*myPaletteView->getSelection(), myFixPaletteSizeAct->isChecked(), size, false);
    if (cuts)
        myUndoSystem.endCombinedAction();
}
