// "Selection pattern..." through the main window: the live preview in the
// palette view, accepting with one undo step, cancelling, and the extremes.

#include "mainwindowfixture.h"

#include "dialogs/selectionpatterndialog.h"
#include "macros/vexilloramacroaction.h"
#include "model/fixedpalettes.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

#include <set>

namespace apptest
{
namespace
{

enum Box { BEGIN, END, SET, SKIP };

class SelectionPatternCommandTest : public MainWindowTest
{
protected:
    void newWindow(unsigned int entries, const std::set<int>& selection, int maximumPaletteSize = 1024)
    {
        m_window.reset();
        m_window = makeWindow();
        m_window->setSettings(selection, false, maximumPaletteSize, true);
        m_window->setCurrentPalette(createHuePalette(entries), 0, QString(), false, false, true);
        // The macro recorder is started by slot name through Qt's meta-object system, before any
        // command runs, so the accepted pattern shows up as the last entry of
        // getMacroSystem().getActions().
        QMetaObject::invokeMethod(m_window.get(), "macroRecord");
    }
    void trigger(const QString& name) { MainWindowTest::trigger(*m_window, name); }
    // Returns a copy of the palette view's selection, so a snapshot taken inside the prompt stays
    // as it was when later spin box changes move the preview.
    std::set<int> selection() const { return *m_window->getPaletteView()->getSelection(); }
    // Picks the dialog's spin boxes by their position in findChildren, which is assumed to follow
    // the begin, end, set, skip order of Box.
    static QSpinBox* box(QDialog* dialog, Box which) { return dialog->findChildren<QSpinBox*>().at(which); }

    std::unique_ptr<VexilloraMainWindow> m_window;
};

TEST_F(SelectionPatternCommandTest, PreviewAcceptUndoRedo)
{
    newWindow(16, { 5 });
    std::vector<std::set<int>> shown;
    // onExec runs while the dialog is open, so selection() read here is the live preview in the
    // palette view, not the committed result.
    m_prompts->onExec = [this, &shown](QDialog* dialog) {
        EXPECT_NE(qobject_cast<SelectionPatternDialog*>(dialog), nullptr);
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        // First use: preset 1, every second entry, already shown in the palette view.
        shown.push_back(selection());
        box(dialog, SET)->setValue(2);
        shown.push_back(selection());
        box(dialog, SKIP)->setValue(6);
        shown.push_back(selection());
        return int(QDialog::Accepted);
    };
    trigger("selectPatternAct");
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], std::set<int>({ 0, 2, 4, 6, 8, 10, 12, 14 }));
    // With set 2 and skip 1 the period is 3: indices 0 and 1 are taken and 2 is skipped, then 3
    // and 4 are taken and 5 is skipped, and so on up to 15.
    EXPECT_EQ(shown[1], std::set<int>({ 0, 1, 3, 4, 6, 7, 9, 10, 12, 13, 15 }));
    // Set 2 and skip 6 make a period of 8, so a 16-entry palette yields 0,1 and then 8,9.
    EXPECT_EQ(shown[2], std::set<int>({ 0, 1, 8, 9 }));
    EXPECT_EQ(selection(), std::set<int>({ 0, 1, 8, 9 }));
    EXPECT_TRUE(action(*m_window, "cutAct")->isEnabled());
    const auto& steps = m_window->getMacroSystem().getActions();
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back()->getName(), "select_pattern");
    EXPECT_EQ(steps.back()->getParameter(),
        "start_index:0\nend_index:16\nfull_palette:1\nset_number:2\nskip_number:6\n");
    EXPECT_EQ(QSettings().value("dialog_selectionpattern_settings").toString(), steps.back()->getParameter());

    // Undo restores the selection from before the dialog, {5}, not the preview that was first
    // shown.
    trigger("undoAct");
    EXPECT_EQ(selection(), std::set<int>({ 5 }));
    trigger("redoAct");
    EXPECT_EQ(selection(), std::set<int>({ 0, 1, 8, 9 }));
}

TEST_F(SelectionPatternCommandTest, CancelLeavesTheSelectionThatWasThere)
{
    // An index past the palette's end stays too.
    newWindow(16, { 3, 300 });
    m_prompts->onExec = [this](QDialog* dialog) {
        // Skip 0 previews all 16 palette entries, while the stored index 300 lies outside the
        // palette.
        box(dialog, SKIP)->setValue(0);
        EXPECT_EQ(selection().size(), 16u);
        return int(QDialog::Rejected);
    };
    trigger("selectPatternAct");
    // Rejecting restores the earlier selection exactly, including the index past the palette's
    // end.
    EXPECT_EQ(selection(), std::set<int>({ 3, 300 }));
    // Neither an undo step nor saved dialog settings may be left behind by a cancelled dialog.
    EXPECT_EQ(m_window->getUndoSystem().size(), 0);
    EXPECT_FALSE(QSettings().contains("dialog_selectionpattern_settings"));
}

TEST_F(SelectionPatternCommandTest, Extremes)
{
    struct ExtremeCase {
        const char* name;
        unsigned int entries;
    };
    const ExtremeCase cases[] = { { "empty palette", 0 }, { "one entry", 1 }, { "largest palette", 65536 } };
    for (const ExtremeCase& c : cases) {
        SCOPED_TRACE(c.name);
        QSettings().clear();
        // The maximum is raised to 65536 so that the largest case is not cut down by the default
        // limit of 1024.
        newWindow(c.entries, {}, 65536);
        ASSERT_EQ(m_window->getPaletteView()->getPalette()->colors.size(), c.entries);
        m_prompts->onExec = [](QDialog* dialog) {
            // Skip 0 means set 1, skip 0 selects every entry.
            box(dialog, SKIP)->setValue(0);
            return int(QDialog::Accepted);
        };
        trigger("selectPatternAct");
        // Every entry, and nothing past the palette.
        ASSERT_EQ(selection().size(), c.entries);
        if (c.entries > 0) {
            // The highest selected index must be entries - 1, for example 65535 for the largest
            // palette.
            EXPECT_EQ(*selection().rbegin(), int(c.entries) - 1);
        }
        trigger("undoAct");
        EXPECT_TRUE(selection().empty());
    }
}

} // namespace
} // namespace apptest
