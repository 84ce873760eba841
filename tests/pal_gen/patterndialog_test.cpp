// The pattern dialog: its controls and the ones each pattern uses, presets,
// the settings text with its refusals, and the live divider colour.

#include "generatordialogtest.h"
#include "pal_gen/patterndialog.h"
#include "utils/qt/colorwidgets/colorpushbutton.h"
#include "widgets/fakeprompts.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QSpinBox>

using palgentest::GeneratorDialogTest;

namespace
{

// This is the divider colour handed to the constructor. Preset 1, applied at construction,
// replaces it with black, as Frame checks.
const RGBAColor<unsigned int> DEFAULT_COLOR(0x1200, 0x3400, 0x5600, 65535);

// The source holds three opaque colours: red, green and blue at 0xff00.
Palette<unsigned int> source()
{
    Palette<unsigned int> palette;
    palette.addColor(0xff00, 0, 0, 65535);
    palette.addColor(0, 0xff00, 0, 65535);
    palette.addColor(0, 0, 0xff00, 65535);
    return palette;
}

class PatternDialogTest : public GeneratorDialogTest
{
protected:
    // The fixed-size flag and the maximum reach generatePatternPalette unchanged: a default dialog
    // matches a call with false and 1024.
    std::unique_ptr<PatternDialog> makeDialog(bool fix = false, int maximum = 1024)
    {
        return std::make_unique<PatternDialog>(nullptr, &m_db, source(), DEFAULT_COLOR, fix, maximum);
    }

    // Builds the settings the dialog is expected to pass on. The black default divider is the one
    // every preset uses.
    static PatternSettings settingsOf(int pattern, int width, int dividerSize, bool mirror,
        const RGBAColor<unsigned int>& divider = RGBAColor<unsigned int>(0, 0, 0, 65535))
    {
        PatternSettings settings;
        settings.pattern = pattern;
        settings.width = width;
        settings.dividerSize = dividerSize;
        settings.mirror = mirror;
        settings.divider = divider;
        return settings;
    }
};

TEST_F(PatternDialogTest, Frame)
{
    auto dialog = makeDialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Pattern-based palette generation"));
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(storeEntries(*dialog).size(), 12);
    QComboBox* pattern = nullptr;
    // The pattern combo box is the one that is not the store's.
    for (QComboBox* combo : dialog->findChildren<QComboBox*>()) {
        if (combo != storeCombo(*dialog))
            pattern = combo;
    }
    ASSERT_NE(pattern, nullptr);
    QStringList items;
    for (int i = 0; i < pattern->count(); ++i)
        items.append(pattern->itemText(i));
    EXPECT_EQ(items,
        QStringList({ "Interlacing", "Poor man's dithering", "Full extrusion", "Half extrusion", "Bumped" }));
    // Both spin boxes, width and divider size, range from 0 to 256.
    for (const QSpinBox* box : dialog->findChildren<QSpinBox*>()) {
        EXPECT_EQ(box->minimum(), 0);
        EXPECT_EQ(box->maximum(), 256);
    }
    auto* button = dialog->findChild<ColorPushButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->size(), QSize(32, 32));
    // Preset 1 was applied at construction, with its black dividers.
    EXPECT_EQ(dialog->getSettingsString(),
        QStringLiteral("pattern:0\nwidth:1\nbgcolor:#000000\nbgsize:1\nmirror:0\n"));
    EXPECT_EQ(button->color(), QColor(Qt::black));
}

TEST_F(PatternDialogTest, PresetsApplyAndEnableTheirControls)
{
    struct Preset {
        int pattern, width;
        bool mirror;
    };
    // Preset n's expected pattern, width and mirror flag sit at index n - 1. Every preset uses
    // black dividers of size 1.
    const Preset presets[] = { { 0, 1, false }, { 0, 2, false }, { 1, 2, false }, { 1, 2, true },
        { 1, 3, false }, { 2, 1, false }, { 2, 1, true }, { 3, 1, false }, { 3, 1, true }, { 4, 1, false },
        { 4, 1, true } };
    auto dialog = makeDialog();
    record(*dialog);
    const QList<QSpinBox*> boxes = dialog->findChildren<QSpinBox*>();
    ASSERT_EQ(boxes.size(), 2);
    for (int n = 1; n <= 11; ++n) {
        SCOPED_TRACE(n);
        const Preset& p = presets[n - 1];
        m_emitted.clear();
        choosePreset(*dialog, n);
        EXPECT_EQ(dialog->getSettingsString(),
            QStringLiteral("pattern:%1\nwidth:%2\nbgcolor:#000000\nbgsize:1\nmirror:%3\n")
                .arg(p.pattern)
                .arg(p.width)
                .arg(p.mirror ? 1 : 0));
        ASSERT_EQ(m_emitted.size(), 1u);
        // The emitted palette must equal a direct generation with the same settings, a divider
        // size of 1, no fixed size and the default maximum of 1024.
        EXPECT_EQ(m_emitted[0].colors,
            generatePatternPalette(source(), settingsOf(p.pattern, p.width, 1, p.mirror), false, 1024)
                .colors);
        // One spin box is turned off for bumped, which ignores the width, and the other for poor
        // man's dithering.
        EXPECT_EQ(boxes[0]->isEnabled(), p.pattern != PATTERN_BUMPED);
        EXPECT_EQ(boxes[1]->isEnabled(), p.pattern != PATTERN_POOR_MANS_DITHERING);
    }
}

TEST_F(PatternDialogTest, SettingsTextRoundTripsClampsAndRefuses)
{
    // With a fixed size, the emitted palette has exactly the source's three entries.
    auto dialog = makeDialog(true);
    const QString text = QStringLiteral("pattern:3\nwidth:4\nbgcolor:#a0b1c2\nbgsize:2\nmirror:1\n");
    ASSERT_TRUE(applyText(*dialog, text));
    EXPECT_EQ(dialog->getSettingsString(), text);
    EXPECT_EQ(dialog->findChild<ColorPushButton*>()->color(), QColor(0xa0, 0xb1, 0xc2));
    auto other = makeDialog(true);
    record(*other);
    ASSERT_TRUE(applyText(*other, dialog->getSettingsString()));
    ASSERT_EQ(m_emitted.size(), 1u);
    // The text's 8-bit colour #a0b1c2 reaches the generator scaled to 16 bits: 0xa0 becomes
    // 0xa000.
    const RGBAColor<unsigned int> divider(0xa000, 0xb100, 0xc200, 65535);
    EXPECT_EQ(m_emitted[0].colors,
        generatePatternPalette(source(), settingsOf(3, 4, 2, true, divider), true, 1024).colors);
    EXPECT_EQ(m_emitted[0].colors.size(), 3u);

    // Width 999 clamps to 256 and bgsize -4 clamps to 0, while the keys left out (pattern,
    // bgcolor, mirror) keep their values.
    ASSERT_TRUE(applyText(*dialog, QStringLiteral("width:999\nbgsize:-4\n")));
    EXPECT_EQ(dialog->getSettingsString(),
        QStringLiteral("pattern:3\nwidth:256\nbgcolor:#a0b1c2\nbgsize:0\nmirror:1\n"));
    const QString before = dialog->getSettingsString();
    // Each refused text leaves the settings untouched: a pattern outside 0 to 4, words for
    // numbers, a fraction for an integer, an unreadable colour and a mirror flag that is not a
    // number.
    for (const char* refused : { "pattern:5\n", "pattern:-1\n", "pattern:two\n", "width:1.5\n",
             "bgcolor:nonsense\n", "mirror:yes\n" }) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(applyText(*dialog, QString::fromLatin1(refused)));
        EXPECT_EQ(dialog->getSettingsString(), before);
    }
}

TEST_F(PatternDialogTest, DividerColourPreviewsLive)
{
    struct Case {
        const char* name;
        int result;
        QColor final;
    };
    // Accepting keeps the last colour picked, green here, while rejecting brings back the #123456
    // that the text set.
    const Case cases[] = { { "accepted", QDialog::Accepted, QColor(0x00, 0xbb, 0x00) },
        { "rejected", QDialog::Rejected, QColor(0x12, 0x34, 0x56) } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = makeDialog();
        ASSERT_TRUE(applyText(*dialog, QStringLiteral("bgcolor:#123456\n")));
        // The fake prompts stand in for running the colour dialog. execAnswer runs while the
        // dialog is shown, and its return value becomes the dialog's result.
        widgetstest::FakePrompts prompts;
        dialog->setPrompts(&prompts);
        record(*dialog);
        QColor initial;
        prompts.execAnswer = [&](QDialog* shown) {
            auto* colors = qobject_cast<QColorDialog*>(shown);
            EXPECT_NE(colors, nullptr);
            // The colour dialog opens on the current divider colour.
            initial = colors->currentColor();
            colors->setCurrentColor(QColor(0xaa, 0x00, 0x00));
            colors->setCurrentColor(QColor(0x00, 0xbb, 0x00));
            return c.result;
        };
        dialog->findChild<ColorPushButton*>()->click();
        EXPECT_EQ(initial, QColor(0x12, 0x34, 0x56));
        // There are three emissions: one for each of the two colours picked while the dialog is
        // open, and one after it closes with the final colour.
        ASSERT_EQ(m_emitted.size(), 3u);
        // With preset 1 (interlacing, width 1, one divider) the palette is source, divider,
        // source, divider, source, so entry 1 is the divider.
        EXPECT_EQ(m_emitted[0].colors[1], RGBAColor<unsigned int>(0xaa00, 0, 0, 65535));
        // Each 8-bit channel is shifted into the 16-bit scale, so 0xbb becomes 0xbb00.
        EXPECT_EQ(m_emitted[2].colors[1],
            RGBAColor<unsigned int>(static_cast<unsigned int>(c.final.red()) << 8,
                static_cast<unsigned int>(c.final.green()) << 8,
                static_cast<unsigned int>(c.final.blue()) << 8, 65535));
        EXPECT_EQ(dialog->findChild<ColorPushButton*>()->color(), c.final);
        EXPECT_TRUE(dialog->getSettingsString().contains(QStringLiteral("bgcolor:") + c.final.name()));
    }
}

TEST_F(PatternDialogTest, EmptySourceEmitsAnEmptyPalette)
{
    // With an empty source every preset still emits exactly once, and each emitted palette is
    // empty.
    PatternDialog dialog(nullptr, &m_db, Palette<unsigned int>(), DEFAULT_COLOR, false, 1024);
    record(dialog);
    for (int n = 1; n <= 11; ++n) {
        choosePreset(dialog, n);
        ASSERT_EQ(m_emitted.size(), static_cast<size_t>(n));
        EXPECT_TRUE(m_emitted.back().colors.empty());
    }
}

} // namespace
