// The brightness/contrast dialog: what it emits when its controls move, its
// settings text and its refusals, and its settings through the store.

#include "pal_manip/brightnesscontrastdialog.h"

#include "manipdialogfixture.h"
#include "pal_manip/brightnesscontrast.h"

#include <QCheckBox>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <functional>

namespace
{

// Tests BrightnessContrastDialog over a four-entry sample palette. The fixture's record() collects
// each emitted palette in m_emitted, and each test compares those palettes with a direct
// adjustBrightnessContrast call or checks the settings text. Applied settings text is a header
// line, the ID and a version, followed by key:value lines; getSettingsString returns only the
// three lines brightness, contrast and sel_only, in that order. Settings persist in QSettings
// under "dialog_<ID>_settings" for the last values used and in the settings table of m_db for
// named presets, and a new dialog reads them when it is built. ID names the dialog in both the
// header and the database rows.
const QString ID = QStringLiteral("brightness_contrast");

// Entries with varied low bytes and alphas 0xffff, 0x8000 and 0x0000.
Palette<unsigned int> samplePalette()
{
    Palette<unsigned int> palette;
    palette.addColor(0x1000, 0x2000, 0x3000, 0xffff);
    palette.addColor(0x8000, 0x8080, 0x7f7f, 0x8000);
    palette.addColor(0xff00, 0x0100, 0x7f00, 0xffff);
    palette.addColor(0x4444, 0xcccc, 0x0000, 0x0000);
    return palette;
}

class BrightnessContrastDialogTest : public palmaniptest::ManipDialogTest
{
protected:
    // selection holds the selected indices. With an empty set the "Selected only" box is disabled,
    // as Frame shows.
    std::unique_ptr<BrightnessContrastDialog> makeDialog(const std::set<int>& selection = {})
    {
        return std::make_unique<BrightnessContrastDialog>(nullptr, &m_db, samplePalette(), selection);
    }

    // The version in the header is ignored when applying; only the ID must match, as
    // OtherIdOrVersionInHeader shows.
    static QString header() { return ID + QStringLiteral(" 2.0.0\n"); }
};

TEST_F(BrightnessContrastDialogTest, Frame)
{
    auto dialog = makeDialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Brightness / contrast"));
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(dialog->minimumWidth(), 320);
    EXPECT_EQ(dialog->maximumWidth(), 320);
    EXPECT_TRUE(dialog->adaptsImage());
    EXPECT_EQ(dialog->getSettingsID(), ID);
    EXPECT_EQ(dialog->getSettingsString(), QStringLiteral("brightness:0\ncontrast:0\nsel_only:0\n"));

    const QList<QCheckBox*> boxes = dialog->findChildren<QCheckBox*>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0]->text(), QStringLiteral("Selected only"));
    EXPECT_FALSE(boxes[0]->isChecked());
    // The box is disabled here, but settings text can still check it, as
    // SelectedOnlyWithoutSelection shows.
    EXPECT_FALSE(boxes[0]->isEnabled());
    auto withSelection = makeDialog({ 1 });
    EXPECT_TRUE(withSelection->findChildren<QCheckBox*>()[0]->isEnabled());

    const QList<QSlider*> sliders = dialog->findChildren<QSlider*>();
    ASSERT_EQ(sliders.size(), 2);
    for (const QSlider* slider : sliders) {
        EXPECT_EQ(slider->minimum(), -255);
        EXPECT_EQ(slider->maximum(), 255);
        EXPECT_EQ(slider->tickInterval(), 32);
    }
}

// Each control change emits one palette: the slider-spin control reports it
// twice, and the repeat must not recompute and re-colour again.
TEST_F(BrightnessContrastDialogTest, EachChangeEmitsOnce)
{
    // A selection of {0, 2} enables the box, so checking it restricts the change to those entries.
    auto dialog = makeDialog({ 0, 2 });
    record(*dialog);
    const QList<QSlider*> sliders = dialog->findChildren<QSlider*>();
    const QList<QSpinBox*> spins = dialog->findChildren<QSpinBox*>();
    ASSERT_EQ(sliders.size(), 2);
    ASSERT_EQ(spins.size(), 2);
    QCheckBox* selectedOnly = dialog->findChildren<QCheckBox*>()[0];

    struct Step {
        const char* name;
        std::function<void()> change;
        int brightness;
        int contrast;
        bool selectedOnly;
    };
    // The steps build on each other: each row's expected values include the changes made by
    // earlier rows.
    const Step steps[] = {
        { "BrightnessSlider", [&] { sliders[0]->setValue(10); }, 10, 0, false },
        { "ContrastSpin", [&] { spins[1]->setValue(-100); }, 10, -100, false },
        { "SelectedOnly", [&] { selectedOnly->setChecked(true); }, 10, -100, true },
        { "BrightnessSpin", [&] { spins[0]->setValue(-30); }, -30, -100, true },
    };
    int count = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        ++count;
        ASSERT_EQ(static_cast<int>(m_emitted.size()), count);
        // The restriction follows the checkbox. Once the box is checked, only entries 0 and 2 are
        // recomputed.
        const std::set<int> restrictTo = step.selectedOnly ? std::set<int> { 0, 2 } : std::set<int>();
        EXPECT_EQ(m_emitted[count - 1].colors,
            adjustBrightnessContrast(samplePalette(), step.brightness, step.contrast, restrictTo).colors);
    }
}

TEST_F(BrightnessContrastDialogTest, UpdateWhileApplyingEmitsOnlyWhenForced)
{
    auto dialog = makeDialog();
    record(*dialog);
    // While applying, an unforced update emits nothing and updatePalette(true) still emits once.
    // After applying ends, an unforced update emits again.
    dialog->setApplying(true);
    dialog->updatePalette(false);
    EXPECT_EQ(static_cast<int>(m_emitted.size()), 0);
    dialog->updatePalette(true);
    EXPECT_EQ(static_cast<int>(m_emitted.size()), 1);
    dialog->setApplying(false);
    dialog->updatePalette(false);
    ASSERT_EQ(static_cast<int>(m_emitted.size()), 2);
    EXPECT_EQ(m_emitted[1].colors, adjustBrightnessContrast(samplePalette(), 0, 0, {}).colors);
}

TEST_F(BrightnessContrastDialogTest, AppliedSettingsTexts)
{
    struct Row {
        const char* name;
        QString lines;
        bool taken;
        QString result; ///< settings after applying to a dialog at 5, 6, 1
    };
    // Each row starts from a dialog at brightness 5, contrast 6 and sel_only 1. A refused text
    // must leave exactly these values.
    const QString start = QStringLiteral("brightness:5\ncontrast:6\nsel_only:1\n");
    // Rules shown by the rows: unknown keys and lines without a colon are skipped; a key that is
    // left out keeps its value; CRLF line ends and a missing final newline are accepted; only
    // sel_only 1 checks the box. Numbers too large for an int are clamped like any out-of-range
    // value. Any value that is not a plain decimal integer refuses the whole text, even when an
    // earlier line already gave that key a valid value.
    const Row rows[] = {
        { "AllKeys", QStringLiteral("brightness:-255\ncontrast:255\nsel_only:0\n"), true,
            QStringLiteral("brightness:-255\ncontrast:255\nsel_only:0\n") },
        { "AnyOrderUnknownKeysIgnored", QStringLiteral("colour:x\ncontrast:-7\nnokey\nbrightness:12"), true,
            QStringLiteral("brightness:12\ncontrast:-7\nsel_only:1\n") },
        { "SelOnlyTwoUnchecks", QStringLiteral("sel_only:2\n"), true,
            QStringLiteral("brightness:5\ncontrast:6\nsel_only:0\n") },
        { "CarriageReturns", QStringLiteral("brightness:9\r\ncontrast:8\r\n"), true,
            QStringLiteral("brightness:9\ncontrast:8\nsel_only:1\n") },
        { "NotANumber", QStringLiteral("contrast:1\nbrightness:abc\n"), false, start },
        { "Empty", QStringLiteral("brightness:\n"), false, start },
        { "Fraction", QStringLiteral("brightness:1.5\n"), false, start },
        { "Hex", QStringLiteral("contrast:0x10\n"), false, start },
        // The controls clamp what lies outside their ranges.
        { "BrightnessAboveRangeClamped", QStringLiteral("brightness:300\n"), true,
            QStringLiteral("brightness:255\ncontrast:6\nsel_only:1\n") },
        { "ContrastBelowRangeClamped", QStringLiteral("contrast:-256\n"), true,
            QStringLiteral("brightness:5\ncontrast:-255\nsel_only:1\n") },
        { "ContrastAtPoleClamped", QStringLiteral("contrast:259\n"), true,
            QStringLiteral("brightness:5\ncontrast:255\nsel_only:1\n") },
        { "BeyondIntClamped", QStringLiteral("brightness:99999999999\n"), true,
            QStringLiteral("brightness:255\ncontrast:6\nsel_only:1\n") },
        { "BeyondAnyIntegerClamped",
            QStringLiteral("brightness:99999999999999999999\ncontrast:-1") + QString(400, QLatin1Char('0'))
                + QLatin1Char('\n'),
            true, QStringLiteral("brightness:255\ncontrast:-255\nsel_only:1\n") },
        { "SelOnlyBeyondAnyIntegerUnchecks", QStringLiteral("sel_only:10000000000000000000001\n"), true,
            QStringLiteral("brightness:5\ncontrast:6\nsel_only:0\n") },
        { "Exponent", QStringLiteral("brightness:1e2\n"), false, start },
        { "LaterValueNotANumber", QStringLiteral("brightness:7\nbrightness:x\n"), false, start },
        { "SelOnlyNotANumber", QStringLiteral("sel_only:yes\n"), false, start },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The selection {3} enables the box, so sel_only can be seen to change.
        auto dialog = makeDialog({ 3 });
        // The start text is applied before recording, so its own emission is not counted.
        ASSERT_TRUE(dialog->applySettingsString(header() + start));
        record(*dialog);
        EXPECT_EQ(dialog->applySettingsString(header() + row.lines), row.taken);
        EXPECT_EQ(dialog->getSettingsString(), row.result);
        // Applying recomputes once at its end; a refused text computes nothing.
        EXPECT_EQ(static_cast<int>(m_emitted.size()), row.taken ? 1 : 0);
    }
}

TEST_F(BrightnessContrastDialogTest, OtherIdOrVersionInHeader)
{
    auto dialog = makeDialog();
    // A header with another ID refuses the text. A different version with the right ID is
    // accepted.
    EXPECT_FALSE(dialog->applySettingsString(QStringLiteral("tint 2.0.0\nbrightness:3\n")));
    EXPECT_TRUE(dialog->applySettingsString(ID + QStringLiteral(" 9.9.9\nbrightness:3\n")));
    EXPECT_EQ(dialog->getSettingsString(), QStringLiteral("brightness:3\ncontrast:0\nsel_only:0\n"));
}

// A stored 1 checks the disabled box; with no selection every entry still changes.
TEST_F(BrightnessContrastDialogTest, SelectedOnlyWithoutSelection)
{
    auto dialog = makeDialog();
    record(*dialog);
    // sel_only:1 checks the disabled box, but with no selection the emitted palette matches an
    // unrestricted adjustment.
    ASSERT_TRUE(dialog->applySettingsString(header() + QStringLiteral("brightness:20\nsel_only:1\n")));
    EXPECT_TRUE(dialog->findChildren<QCheckBox*>()[0]->isChecked());
    ASSERT_EQ(static_cast<int>(m_emitted.size()), 1);
    EXPECT_EQ(m_emitted[0].colors, adjustBrightnessContrast(samplePalette(), 20, 0, {}).colors);
}

TEST_F(BrightnessContrastDialogTest, LastSettingsRoundTrip)
{
    const QString moved = QStringLiteral("brightness:-40\ncontrast:17\nsel_only:1\n");
    {
        auto dialog = makeDialog({ 1 });
        ASSERT_TRUE(dialog->applySettingsString(header() + moved));
        // The dialog is destroyed at the end of the block, after it has written its settings text,
        // without header, to QSettings.
        dialog->storeLastSettings();
    }
    EXPECT_EQ(QSettings().value(QStringLiteral("dialog_brightness_contrast_settings")).toString(), moved);
    // A new dialog with no stored preset reads these last settings when it is built.
    auto reopened = makeDialog({ 1 });
    EXPECT_EQ(reopened->getSettingsString(), moved);
}

TEST_F(BrightnessContrastDialogTest, DatabasePresetRoundTrip)
{
    const QString stored = QStringLiteral("brightness:100\ncontrast:-50\nsel_only:0\n");
    QSqlQuery insert(m_db);
    // The raw insert fills the columns dialog, version, name and vals of the settings table in
    // m_db.
    ASSERT_TRUE(insert.prepare(QStringLiteral(
        "INSERT INTO settings (dialog, version, name, vals) VALUES (:dialog, '2.0.0', :name, :vals)")));
    insert.bindValue(QStringLiteral(":dialog"), ID);
    insert.bindValue(QStringLiteral(":name"), QStringLiteral("bright"));
    insert.bindValue(QStringLiteral(":vals"), stored);
    ASSERT_TRUE(insert.exec());

    // With no last settings the store applies its first entry, the stored preset.
    auto dialog = makeDialog();
    EXPECT_EQ(dialog->getSettingsString(), stored);
    // What the dialog writes is what it reads back.
    auto other = makeDialog();
    // Brightness is moved away first, so the next apply has to change something for the check to
    // mean anything.
    ASSERT_TRUE(other->applySettingsString(header() + QStringLiteral("brightness:0\n")));
    ASSERT_TRUE(other->applySettingsString(header() + dialog->getSettingsString()));
    EXPECT_EQ(other->getSettingsString(), stored);
}

} // namespace
