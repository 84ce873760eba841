// The selection pattern dialog: its controls, what it reports after each change,
// its seven presets, Reset and its settings texts.

#include "dialogs/selectionpatterndialog.h"

#include "model/fixedpalettes.h"
#include "settingsdialogfixture.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>

#include <memory>
#include <set>
#include <vector>

namespace dialogstest
{
namespace
{

// Drives selection pattern dialogs over hue palettes and records each selectionChanged report,
// checking the reported sets against everyNth, which models start, run and step separately. The
// four spin boxes, begin, end, set count and skip count, are found by child order, and the single
// check box ties the end to the palette size. Presets, Reset and settings texts go through the
// fixture's store combo.
const QString ID = QStringLiteral("selectionpattern");

enum Box { BEGIN, END, SET, SKIP };

/// Every step-th index from start while the palette lasts, in runs of run.
std::set<int> everyNth(int start, int run, int step, int size)
{
    // Step is run plus skip: set 2 and skip 6 give everyNth(0, 2, 8, n), e.g. {0, 1, 8, 9} on 16
    // entries; runs are cut off at size.
    std::set<int> out;
    for (int i = start; i < size; i += step) {
        for (int k = i; k < i + run && k < size; ++k)
            out.insert(k);
    }
    return out;
}

class SelectionPatternDialogTest : public SettingsDialogTest
{
protected:
    // maximum becomes the end box's upper limit, and each report is appended to m_reported.
    std::unique_ptr<SelectionPatternDialog> makeDialog(unsigned int entries = 64, int maximum = 1024)
    {
        auto dialog
            = std::make_unique<SelectionPatternDialog>(nullptr, &m_db, createHuePalette(entries), maximum);
        QObject::connect(dialog.get(), &SelectionPatternDialog::selectionChanged,
            [this](const std::set<int>& selected) { m_reported.push_back(selected); });
        return dialog;
    }
    static QSpinBox* box(SelectionPatternDialog& dialog, Box which)
    {
        return dialog.findChildren<QSpinBox*>().at(which);
    }
    static QCheckBox* fullPalette(SelectionPatternDialog& dialog) { return dialog.findChild<QCheckBox*>(); }

    // One set per emission, in order; tests clear it to count the reports of one action.
    std::vector<std::set<int>> m_reported;
};

TEST_F(SelectionPatternDialogTest, FrameAndFirstUse)
{
    auto dialog = makeDialog(64, 4096);
    EXPECT_EQ(dialog->windowTitle(), "Selection pattern...");
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(storeEntries(dialog.get()),
        QStringList({ "", "Predefined #1", "Predefined #2", "Predefined #3", "Predefined #4", "Predefined #5",
            "Predefined #6", "Predefined #7" }));
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    for (QDialogButtonBox::StandardButton button :
        { QDialogButtonBox::Reset, QDialogButtonBox::Ok, QDialogButtonBox::Cancel })
        EXPECT_NE(buttons->button(button), nullptr);
    // The begin box has a fixed limit of 65535, while the end box follows the maximum passed in.
    EXPECT_EQ(box(*dialog, BEGIN)->maximum(), 65535);
    EXPECT_EQ(box(*dialog, END)->maximum(), 4096);
    EXPECT_EQ(box(*dialog, SET)->minimum(), 1);
    EXPECT_EQ(box(*dialog, SKIP)->minimum(), 0);
    // First use applies preset 1 (every second entry), and the range is the palette's.
    EXPECT_EQ(dialog->computeSelection(), everyNth(0, 1, 2, 64));
    EXPECT_EQ(box(*dialog, END)->value(), 64);
    EXPECT_TRUE(fullPalette(*dialog)->isChecked());
    // While full palette is checked, the end box is disabled and holds the palette size, 64.
    EXPECT_FALSE(box(*dialog, END)->isEnabled());
}

TEST_F(SelectionPatternDialogTest, PresetsSelectTheirPatterns)
{
    // Presets 6 and 7 are listed outright: every 15th entry from 15 and every 17th from 0, on 64
    // entries.
    const std::set<int> expected[] = {
        everyNth(0, 1, 2, 64),
        everyNth(1, 1, 2, 64),
        everyNth(0, 1, 8, 64),
        everyNth(0, 2, 8, 64),
        everyNth(0, 2, 16, 64),
        { 15, 30, 45, 60 },
        { 0, 17, 34, 51 },
    };
    auto dialog = makeDialog();
    for (int number = 1; number <= 7; ++number) {
        SCOPED_TRACE(number);
        m_reported.clear();
        storeCombo(dialog.get())->setCurrentIndex(number);
        EXPECT_EQ(dialog->computeSelection(), expected[number - 1]);
        // One report per applied preset, not one per control.
        ASSERT_EQ(m_reported.size(), 1u);
        EXPECT_EQ(m_reported.back(), expected[number - 1]);
        EXPECT_EQ(ID + QStringLiteral(" 2.0.0\n") + dialog->getSettingsString(), presetText(ID, number));
    }
}

TEST_F(SelectionPatternDialogTest, EveryChangeIsReported)
{
    auto dialog = makeDialog(16);
    ASSERT_TRUE(dialog->applySettingsString(
        ID + QStringLiteral(" 2.0.0\nstart_index:0\nfull_palette:1\nset_number:1\nskip_number:0\n")));
    // The defaults select every entry.
    EXPECT_EQ(dialog->computeSelection(), everyNth(0, 1, 1, 16));
    m_reported.clear();
    box(*dialog, SET)->setValue(2);
    box(*dialog, SKIP)->setValue(6);
    // Set 2 and skip 6 repeat every 8 entries.
    EXPECT_EQ(m_reported.back(), std::set<int>({ 0, 1, 8, 9 }));
    EXPECT_EQ(storeCombo(dialog.get())->currentIndex(), 0);

    fullPalette(*dialog)->setChecked(false);
    EXPECT_TRUE(box(*dialog, END)->isEnabled());
    box(*dialog, END)->setValue(8);
    // The end is inclusive: with end 8, the run starting at 8 is cut to index 8 alone.
    EXPECT_EQ(m_reported.back(), std::set<int>({ 0, 1, 8 }));
    box(*dialog, END)->setValue(100);
    // An end past the palette is cut at its 16 entries.
    EXPECT_EQ(m_reported.back(), std::set<int>({ 0, 1, 8, 9 }));
    box(*dialog, BEGIN)->setValue(9);
    EXPECT_EQ(m_reported.back(), std::set<int>({ 9, 10 }));
    box(*dialog, BEGIN)->setValue(200);
    // A start beyond the end selects nothing, and the empty set is still reported.
    EXPECT_EQ(m_reported.back(), std::set<int>());
    // Seven reports: set, skip, unchecking full palette, two ends and two begins, so unchecking
    // reports too.
    EXPECT_EQ(m_reported.size(), 7u);
    // end_index keeps 100 even though the palette has 16 entries; only the box limit bounds it.
    EXPECT_EQ(dialog->getSettingsString(),
        "start_index:200\nend_index:100\nfull_palette:0\nset_number:2\nskip_number:6\n");
}

TEST_F(SelectionPatternDialogTest, EmptyAndOneEntryPalettes)
{
    auto empty = makeDialog(0);
    EXPECT_EQ(empty->computeSelection(), std::set<int>());
    auto one = makeDialog(1);
    // Skip 0 selects every entry, which on one entry is {0}.
    box(*one, SKIP)->setValue(0);
    EXPECT_EQ(one->computeSelection(), std::set<int>({ 0 }));
}

TEST_F(SelectionPatternDialogTest, ResetAppliesTheFirstEntry)
{
    auto dialog = makeDialog();
    storeCombo(dialog.get())->setCurrentIndex(6);
    box(*dialog, SKIP)->setValue(3);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Reset)->click();
    // Reset picks store entry 1, the first preset, and leaves the result at 0, so it does not
    // accept.
    EXPECT_EQ(storeCombo(dialog.get())->currentIndex(), 1);
    EXPECT_EQ(dialog->computeSelection(), everyNth(0, 1, 2, 64));
    EXPECT_EQ(dialog->result(), 0);
}

TEST_F(SelectionPatternDialogTest, SettingsTexts)
{
    auto dialog = makeDialog(64, 256);
    // Clamped to the boxes; the end index box tops out at the maximum palette size.
    ASSERT_TRUE(dialog->applySettingsString(ID
        + QStringLiteral(
            " 2.0.0\nstart_index:-5\nend_index:99999\nfull_palette:0\nset_number:0\nskip_number:70000\n")));
    // -5 rises to 0, 99999 falls to the maximum 256, set 0 rises to its minimum 1, and 70000 falls
    // to 65535.
    EXPECT_EQ(dialog->getSettingsString(),
        "start_index:0\nend_index:256\nfull_palette:0\nset_number:1\nskip_number:65535\n");
    // A run of 1 followed by a skip of 65535 leaves only the start index.
    EXPECT_EQ(dialog->computeSelection(), std::set<int>({ 0 }));
    const QString before = dialog->getSettingsString();
    // The bad skip value refuses the whole text, so start_index:3 is not applied either.
    EXPECT_FALSE(dialog->applySettingsString(ID + QStringLiteral(" 2.0.0\nstart_index:3\nskip_number:x\n")));
    EXPECT_EQ(dialog->getSettingsString(), before);

    // Reopened after acceptance: the stored settings, but the range is the palette's again.
    dialog->storeLastSettings();
    auto again = makeDialog(32, 256);
    // The stored settings return except end_index, which becomes the new palette's 32 entries even
    // though full_palette is 0.
    EXPECT_EQ(again->getSettingsString(),
        "start_index:0\nend_index:32\nfull_palette:0\nset_number:1\nskip_number:65535\n");
}

} // namespace
} // namespace dialogstest
