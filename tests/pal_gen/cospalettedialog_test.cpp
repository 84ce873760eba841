// The cosine palette dialog: its controls and preset names, the settings text
// with its number formatting, and every preset against numpy's formula.

#include "generatordialogtest.h"
#include "pal_gen/cospalettedialog.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QSlider>

#include <map>

using palgentest::GeneratorDialogTest;

namespace
{

class CosPaletteDialogTest : public GeneratorDialogTest
{
protected:
    // The maximum becomes the slider's upper bound and the clamp for the size setting; m_db is the
    // fixture's settings database.
    std::unique_ptr<CosPaletteDialog> makeDialog(int maximum = 1024)
    {
        return std::make_unique<CosPaletteDialog>(nullptr, &m_db, maximum);
    }
};

// Preset 1's coefficient lines in the order the dialog prints them: a, b, c, d for red, then
// green, then blue. Numbers carry no trailing zeros.
const QString PRESET_1 = QStringLiteral("a_r:0.2\nb_r:1.1\nc_r:1.5\nd_r:0.4\na_g:0.5\nb_g:0.4\nc_g:1.6\n"
                                        "d_g:0.55\na_b:-0.2\nb_b:0.6\nc_b:0.6\nd_b:-0.95\n");

TEST_F(CosPaletteDialogTest, Frame)
{
    auto dialog = makeDialog(4096);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Generate cosinus palette"));
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_TRUE(dialog->adaptsImage());
    // Twelve entries: entries 1 to 4 are named "Predefined #n", and entries 5 to 11 only share the
    // numbering suffix #1 to #7.
    const QStringList entries = storeEntries(*dialog);
    ASSERT_EQ(entries.size(), 12);
    EXPECT_EQ(entries[1], QStringLiteral("Predefined #1"));
    EXPECT_EQ(entries[4], QStringLiteral("Predefined #4"));
    for (int i = 5; i <= 11; ++i)
        EXPECT_TRUE(entries[i].endsWith(QStringLiteral(" #%1").arg(i - 4))) << entries[i].toStdString();
    // There is one spin box per coefficient, twelve in all, and each takes -2 to 2 in steps of 0.1
    // with two decimals.
    const QList<QDoubleSpinBox*> spins = dialog->findChildren<QDoubleSpinBox*>();
    ASSERT_EQ(spins.size(), 12);
    for (const QDoubleSpinBox* spin : spins) {
        EXPECT_EQ(spin->minimum(), -2.0);
        EXPECT_EQ(spin->maximum(), 2.0);
        EXPECT_EQ(spin->decimals(), 2);
        EXPECT_EQ(spin->singleStep(), 0.1);
    }
    const QList<QSlider*> sliders = dialog->findChildren<QSlider*>();
    ASSERT_EQ(sliders.size(), 1);
    EXPECT_EQ(sliders[0]->minimum(), 1);
    EXPECT_EQ(sliders[0]->maximum(), 4096);
    EXPECT_EQ(sliders[0]->tickInterval(), 256);
    EXPECT_EQ(dialog->findChild<QCheckBox*>()->text(), QStringLiteral("Keep aspect"));
    // Preset 1 was applied at construction.
    EXPECT_EQ(dialog->getSettingsString(), PRESET_1 + QStringLiteral("size:256\nkeep_aspect:0\n"));
}

// Every preset, applied the way a user chooses it, against numpy's formula:
// at 256 entries, and at 100 entries with one period over the palette.
TEST_F(CosPaletteDialogTest, PresetsMatchNumpy)
{
    // The CSV rows are keyed by preset, size and keep flag (columns 0 to 2). Column 3 is an entry
    // index and columns 4 to 6 are its expected red, green and blue. The 22 keys are 11 presets
    // times 2 variants.
    std::map<std::tuple<int, int, int>, std::vector<QStringList>> reference;
    for (const QStringList& row : vxtest::readTable(QStringLiteral("pal_gen/cosine.csv")))
        reference[{ row[0].toInt(), row[1].toInt(), row[2].toInt() }].push_back(row);
    ASSERT_EQ(reference.size(), 22u);

    auto dialog = makeDialog();
    record(*dialog);
    for (int n = 1; n <= 11; ++n) {
        for (const int keep : { 0, 1 }) {
            SCOPED_TRACE(n * 2 + keep);
            // A size other than 256 is set first, so the check after the preset shows that the
            // preset reset the size while leaving the keep flag alone.
            ASSERT_TRUE(applyText(
                *dialog, QStringLiteral("size:%1\nkeep_aspect:%2\n").arg(keep ? 100 : 50).arg(keep)));
            // Clearing here means the palettes checked below come only from the preset and the
            // later resize.
            m_emitted.clear();
            choosePreset(*dialog, n);
            // A preset carries no size: 256 then; "Keep aspect" stays.
            EXPECT_TRUE(
                dialog->getSettingsString().endsWith(QStringLiteral("size:256\nkeep_aspect:%1\n").arg(keep)));
            if (keep) {
                // The keep-aspect reference has one period over 100 entries, so the size the
                // preset reset to 256 must be set back to 100, which emits the palette checked.
                ASSERT_TRUE(applyText(*dialog, QStringLiteral("size:100\n")));
            }
            ASSERT_FALSE(m_emitted.empty());
            // back() takes the latest emission, which for the keep case is the one after the
            // resize.
            const Palette<unsigned int>& palette = m_emitted.back();
            const std::vector<QStringList>& rows = reference[{ n, keep ? 100 : 256, keep }];
            ASSERT_FALSE(rows.empty());
            ASSERT_EQ(palette.colors.size(), keep ? 100u : 256u);
            for (const QStringList& row : rows) {
                const RGBAColor<unsigned int>& got = palette.colors[row[3].toUInt()];
                SCOPED_TRACE(row[3].toStdString());
                // A tolerance of 1 on the 0 to 65535 scale absorbs rounding differences from
                // numpy.
                EXPECT_NEAR(got.r, row[4].toDouble(), 1.0);
                EXPECT_NEAR(got.g, row[5].toDouble(), 1.0);
                EXPECT_NEAR(got.b, row[6].toDouble(), 1.0);
                EXPECT_EQ(got.a, 65535u);
            }
        }
    }
}

TEST_F(CosPaletteDialogTest, SettingsTextRoundTripsClampsAndRefuses)
{
    // A maximum of 300 lets the size clamp below show a value other than 256.
    auto dialog = makeDialog(300);
    const QString text
        = QStringLiteral("a_r:0.5\nb_r:2\nc_r:-1.25\nd_r:0\na_g:0.1\nb_g:-0.3\nc_g:1\nd_g:0.33\n"
                         "a_b:-2\nb_b:0.01\nc_b:1.5\nd_b:0.67\nsize:77\nkeep_aspect:1\n");
    // The exact round trip shows the number formatting: "2" and "0" print without decimals, and
    // "-1.25" keeps both of its decimals.
    ASSERT_TRUE(applyText(*dialog, text));
    EXPECT_EQ(dialog->getSettingsString(), text);
    auto other = makeDialog(300);
    record(*other);
    ASSERT_TRUE(applyText(*other, dialog->getSettingsString()));
    EXPECT_EQ(other->getSettingsString(), text);
    // Applying a whole text emits exactly one palette, not one per control it changes.
    ASSERT_EQ(m_emitted.size(), 1u);
    EXPECT_EQ(m_emitted[0].colors.size(), 77u);

    // Controls clamp; a missing size means 256 (here clamped to the maximum 300, so 256).
    ASSERT_TRUE(applyText(*dialog, QStringLiteral("a_r:7\nd_b:-9.5\n")));
    // a_r:7 clamps to the spin boxes' upper bound 2, and d_b:-9.5 clamps to the lower bound -2.
    EXPECT_TRUE(dialog->getSettingsString().startsWith(QStringLiteral("a_r:2\n")));
    EXPECT_TRUE(dialog->getSettingsString().endsWith(QStringLiteral("d_b:-2\nsize:256\nkeep_aspect:1\n")));
    ASSERT_TRUE(applyText(*dialog, QStringLiteral("size:5000\n")));
    // 5000 is above the dialog's maximum of 300, so the size clamps to 300.
    EXPECT_TRUE(dialog->getSettingsString().endsWith(QStringLiteral("size:300\nkeep_aspect:1\n")));
    // Any number of the key's kind is clamped, whatever its digits or exponent.
    const std::pair<const char*, const char*> clamped[] = {
        { "a_r:99999999999999999999", "a_r:2" },
        { "b_r:1e-400", "b_r:0" },
        { "c_r:-1e99999999999", "c_r:-2" },
        { "d_r:inf", "d_r:2" },
        { "a_g:-INF", "a_g:-2" },
        { "size:99999999999999999999", "size:300" },
        { "keep_aspect:99999999999", "keep_aspect:0" },
    };
    // Each line is applied on its own. Comparing against the split lines matches a whole setting,
    // so "a_r:2" would not be matched by "a_r:2.5". Out-of-range values in both directions end at
    // the bounds, and 1e-400 ends as 0.
    for (const auto& [line, setting] : clamped) {
        SCOPED_TRACE(line);
        ASSERT_TRUE(applyText(*dialog, QString::fromLatin1(line) + QLatin1Char('\n')));
        EXPECT_TRUE(dialog->getSettingsString().split(QLatin1Char('\n')).contains(QLatin1String(setting)));
    }
    // Each refused text must leave every setting as it was, so nothing is applied in part: words,
    // trailing letters, an empty value, nan of either sign, and exponents or decimals in
    // whole-number keys.
    const QString before = dialog->getSettingsString();
    for (const char* refused : { "a_r:zero\n", "size:12x\n", "keep_aspect:\n", "c_g:nan\n", "b_g:-nan\n",
             "size:1e3\n", "keep_aspect:1.0\n" }) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(applyText(*dialog, QString::fromLatin1(refused)));
        EXPECT_EQ(dialog->getSettingsString(), before);
    }
}

TEST_F(CosPaletteDialogTest, EachChangeEmitsOnce)
{
    auto dialog = makeDialog();
    record(*dialog);
    // Each kind of control (spin box, slider, check box) emits exactly one palette per change.
    dialog->findChildren<QDoubleSpinBox*>()[0]->setValue(1.0);
    EXPECT_EQ(m_emitted.size(), 1u);
    dialog->findChild<QSlider*>()->setValue(512);
    EXPECT_EQ(m_emitted.size(), 2u);
    // The slider's value becomes the size of the emitted palette.
    EXPECT_EQ(m_emitted.back().colors.size(), 512u);
    dialog->findChild<QCheckBox*>()->setChecked(true);
    EXPECT_EQ(m_emitted.size(), 3u);
}

} // namespace
