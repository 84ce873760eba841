// Stored presentation settings of the main window and the Settings menu.
#include "app/vexilloramainwindow.h"

#include "model/vximage.h"
#include "utils/qt/colorwidgets/paletteview.h"
#include "utils/qt/widgets/vexilloraprompts.h"

#include <QAction>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>

namespace
{

// Stored values are outside input: a hand-edited or foreign store may hold
// anything, and the palette view must never be asked for an absurd size.
constexpr int MIN_MAXIMUM_PALETTE_SIZE = 256;
// Together with the lower bound, this is the range a stored maximum palette size must fall in;
// readSettings keeps the current maximum for any stored value outside it.
constexpr int MAX_MAXIMUM_PALETTE_SIZE = static_cast<int>(LARGEST_MAXIMUM_PALETTE_SIZE);

// Ties a stored show/hide key to the widget it hides and to the menu action whose check mark must
// agree with it, so readSettings restores every bar in one loop.
struct BarSetting {
    const char* key;
    QWidget* bar;
    QAction* action;
};

} // namespace

// Sets each action's check mark to whether it is the given one; a null or unlisted pointer leaves
// every action unchecked.
void VexilloraMainWindow::checkExactly(const std::vector<QAction*>& actions, const QAction* checked)
{
    for (QAction* action : actions)
        action->setChecked(action == checked);
}

// Each key changes state only when present and, for numbers, only when it parses and lies in
// range; otherwise the window keeps what it was built with. The maximum is settled before the
// palette size is checked against it.
void VexilloraMainWindow::readSettings()
{
    QSettings settings;
    // A stored maximized flag wins over pos and size; writeSettings leaves size unwritten while
    // maximized, so the stored size stays the last normal one.
    if (settings.value(QStringLiteral("maximized"), false).toBool()) {
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        if (settings.contains(QStringLiteral("pos")))
            move(settings.value(QStringLiteral("pos")).toPoint());
        if (settings.contains(QStringLiteral("size")))
            resize(settings.value(QStringLiteral("size")).toSize());
    }

    // The default is the action's current check, so a missing key changes nothing; the value is
    // only handed to setSettings further down.
    const bool fix
        = settings.value(QStringLiteral("fixpalettesize"), m_fixPaletteSizeAct->isChecked()).toBool();
    if (settings.contains(QStringLiteral("interpolateentries")))
        m_interpolateColorsAct->setChecked(settings.value(QStringLiteral("interpolateentries")).toBool());

    // The stored size is only accepted within the stored (or current) maximum;
    // a negative or huge number would otherwise be allocated as entries.
    int maximum = m_maxPaletteSize;
    if (settings.contains(QStringLiteral("maximum_palette_size"))) {
        bool ok = false;
        // toInt with ok rejects text that is not a number; a stored 100, for example, fails the
        // lower bound and the maximum stays m_maxPaletteSize.
        const int stored = settings.value(QStringLiteral("maximum_palette_size")).toInt(&ok);
        if (ok && stored >= MIN_MAXIMUM_PALETTE_SIZE && stored <= MAX_MAXIMUM_PALETTE_SIZE)
            maximum = stored;
    }
    if (settings.contains(QStringLiteral("palettesize"))) {
        bool ok = false;
        const int size = settings.value(QStringLiteral("palettesize")).toInt(&ok);
        // Zero is allowed; with a maximum of 256, a stored 300 or -1 is ignored and the view keeps
        // its current size.
        if (ok && size >= 0 && size <= maximum)
            m_paletteView->setPaletteSize(static_cast<size_t>(size));
    }
    m_paletteView->setFixPaletteSize(m_fixPaletteSizeAct->isChecked());

    const BarSetting bars[] = {
        { "showbar_project", m_projectToolBar, m_showBarProjectAct },
        { "showbar_palette", m_paletteToolBar, m_showBarPaletteAct },
        { "showbar_image", m_imageToolBar, m_showBarImageAct },
        { "showbar_undo", m_undoToolBar, m_showBarUndoAct },
        { "showbar_edit", m_editToolBar, m_showBarEditAct },
        { "showbar_db", m_dbToolBar, m_showBarDBAct },
        { "showbar_export", m_exportToolBar, m_showBarExportAct },
        { "showbar_help", m_helpToolBar, m_showBarHelpAct },
        { "showbar_status", statusBar(), m_showStatusBarAct },
    };
    for (const BarSetting& bar : bars) {
        const QString key = QLatin1String(bar.key);
        // A missing key leaves both the bar and its action as they were built.
        if (!settings.contains(key))
            continue;
        const bool shown = settings.value(key).toBool();
        bar.bar->setHidden(!shown);
        bar.action->setChecked(shown);
    }

    if (settings.contains(QStringLiteral("rgb_onload_action"))) {
        bool ok = false;
        const int action = settings.value(QStringLiteral("rgb_onload_action")).toInt(&ok);
        // The stored number is used as an index into m_rgbOnLoadActs, so it must lie between 0 and
        // that count minus one.
        if (ok && action >= 0 && action < static_cast<int>(m_rgbOnLoadActs.size())) {
            m_rgbOnLoadAction = action;
            checkExactly(m_rgbOnLoadActs, m_rgbOnLoadActs[action]);
        }
    }

    // Only a maximum that differs from the current one is pushed into the member, the menu and the
    // view; if no entry's data equals it, every entry ends unchecked.
    if (maximum != m_maxPaletteSize) {
        m_maxPaletteSize = maximum;
        const QAction* match = nullptr;
        for (const QAction* action : m_maxPaletteSizeActs) {
            if (action->data().toInt() == maximum)
                match = action;
        }
        checkExactly(m_maxPaletteSizeActs, match);
        m_paletteView->setMaximumPaletteSize(maximum);
    }

    // Applies the selection, fix flag and maximum together; this restore passes true like the undo
    // steps, while settingsMaxPaletteSize passes false for a change it groups into an undo step.
    setSettings(*m_paletteView->getSelection(), fix, m_maxPaletteSize, true);

    QString header, entry, divider, footer;
    // The view's current format seeds the four parts, so each stored part overrides only its own
    // piece.
    m_paletteView->getPaletteClipboardFormat(header, entry, divider, footer);
    header = settings.value(QStringLiteral("pal_clipboard_header"), header).toString();
    entry = settings.value(QStringLiteral("pal_clipboard_entry"), entry).toString();
    divider = settings.value(QStringLiteral("pal_clipboard_divider"), divider).toString();
    footer = settings.value(QStringLiteral("pal_clipboard_footer"), footer).toString();
    m_paletteView->setPaletteClipboardFormat(header, entry, divider, footer);

    if (settings.contains(QStringLiteral("col_clipboard"))) {
        bool ok = false;
        const int format = settings.value(QStringLiteral("col_clipboard")).toInt(&ok);
        // As with the on-load choice, the stored format is used as an index into m_copyFormatActs.
        if (ok && format >= 0 && format < static_cast<int>(m_copyFormatActs.size())) {
            m_paletteView->setColorClipboardFormat(format);
            checkExactly(m_copyFormatActs, m_copyFormatActs[format]);
        }
    }
}

void VexilloraMainWindow::writeSettings()
{
    QSettings settings;
    const bool maximized = isMaximized();
    settings.setValue(QStringLiteral("pos"), pos());
    // Skipping size while maximized keeps the stored size the last unmaximized one.
    if (!maximized)
        settings.setValue(QStringLiteral("size"), size());
    settings.setValue(QStringLiteral("maximized"), maximized);
    settings.setValue(QStringLiteral("fixpalettesize"), m_fixPaletteSizeAct->isChecked());
    settings.setValue(QStringLiteral("interpolateentries"), m_interpolateColorsAct->isChecked());
    settings.setValue(
        QStringLiteral("palettesize"), static_cast<int>(m_paletteView->getPalette()->colors.size()));
    settings.setValue(QStringLiteral("showbar_project"), m_showBarProjectAct->isChecked());
    settings.setValue(QStringLiteral("showbar_palette"), m_showBarPaletteAct->isChecked());
    settings.setValue(QStringLiteral("showbar_image"), m_showBarImageAct->isChecked());
    settings.setValue(QStringLiteral("showbar_undo"), m_showBarUndoAct->isChecked());
    settings.setValue(QStringLiteral("showbar_edit"), m_showBarEditAct->isChecked());
    settings.setValue(QStringLiteral("showbar_db"), m_showBarDBAct->isChecked());
    settings.setValue(QStringLiteral("showbar_export"), m_showBarExportAct->isChecked());
    settings.setValue(QStringLiteral("showbar_help"), m_showBarHelpAct->isChecked());
    settings.setValue(QStringLiteral("showbar_status"), m_showStatusBarAct->isChecked());
    settings.setValue(QStringLiteral("rgb_onload_action"), m_rgbOnLoadAction);
    settings.setValue(QStringLiteral("maximum_palette_size"), m_maxPaletteSize);
    QString header, entry, divider, footer;
    m_paletteView->getPaletteClipboardFormat(header, entry, divider, footer);
    settings.setValue(QStringLiteral("pal_clipboard_header"), header);
    settings.setValue(QStringLiteral("pal_clipboard_entry"), entry);
    settings.setValue(QStringLiteral("pal_clipboard_divider"), divider);
    settings.setValue(QStringLiteral("pal_clipboard_footer"), footer);
    settings.setValue(QStringLiteral("col_clipboard"), m_paletteView->getColorClipboardFormat());
}

void VexilloraMainWindow::settingsSetCopyFormat()
{
    // When the slot is called directly, sender is null or not a QAction and nothing changes;
    // otherwise the action's data is the format given to the view.
    auto* action = qobject_cast<QAction*>(sender());
    if (action == nullptr)
        return;
    m_paletteView->setColorClipboardFormat(action->data().toInt());
    checkExactly(m_copyFormatActs, action);
}

void VexilloraMainWindow::settingsOpenRGBImage()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (action == nullptr)
        return;
    m_rgbOnLoadAction = action->data().toInt();
    checkExactly(m_rgbOnLoadActs, action);
}

void VexilloraMainWindow::settingsMaxPaletteSize()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (action == nullptr)
        return;
    const int size = action->data().toInt();
    // Only lowering the maximum while an indexed 32-bit image is open is refused: going from 1024
    // to 256 with such an image shows the prompt and keeps 1024, while raising it or having no
    // such image goes ahead.
    if (size < m_maxPaletteSize && m_image != nullptr && m_image->mode == VXImage::MODE_INDEXED_32BIT) {
        m_prompts->information(this, tr("Image conflict"),
            tr("The current image may use more colors than the new maximum value.\n"
               "Please close the image first."));
        // The triggered entry toggled itself; the menu keeps showing the maximum in force.
        const QAction* current = nullptr;
        for (const QAction* entry : m_maxPaletteSizeActs) {
            if (entry->data().toInt() == m_maxPaletteSize)
                current = entry;
        }
        checkExactly(m_maxPaletteSizeActs, current);
        return;
    }
    checkExactly(m_maxPaletteSizeActs, action);
    // The view would cut a longer palette on its own, without an undo step and
    // without re-colouring the image: cut it here as a palette change, grouped
    // with the new maximum so that one undo brings both back.
    const Palette<unsigned int>& current = *m_paletteView->getPalette();
    // A palette of 300 entries with a new maximum of 256 is cut to 256; the default colour given
    // to resize would only fill entries if the palette grew, which cuts rules out.
    const bool cuts = static_cast<int>(current.colors.size()) > size;
    if (cuts) {
        Palette<unsigned int> cut = current;
        cut.resize(static_cast<unsigned int>(size), RGBAColor<unsigned int>());
        // Opening the group before the palette change puts that step and the settings step from
        // setSettings into one undo step.
        m_undoSystem.beginCombinedAction(this);
        // Format and file name stay as they are, the palette is marked modified and the image flag
        // is kept; the final false, unlike the true the undo steps pass, lets this change be
        // recorded.
        setCurrentPalette(cut, m_paletteFormat, m_paletteFileName, true, m_imageModified, false);
    }
    // The selection is passed unchanged; the new maximum and the fix flag as the menu shows it
    // take effect.
    setSettings(*m_paletteView->getSelection(), m_fixPaletteSizeAct->isChecked(), size, false);
    if (cuts)
        m_undoSystem.endCombinedAction();
}
