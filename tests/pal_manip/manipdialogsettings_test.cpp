// The palette manipulation dialogs side by side: window frame, settings text
// written and read back, what applying it emits, values clamped by the
// controls, texts refused as a whole, last settings and predefined presets.

#include "manipdialogfixture.h"
#include "palmaniptestsupport.h"

#include "pal_manip/blurdialog.h"
#include "pal_manip/componentmanip.h"
#include "pal_manip/componentmanipdialog.h"
#include "pal_manip/gradienttintdialog.h"
#include "pal_manip/huesaturationvalue.h"
#include "pal_manip/huesaturationvaluedialog.h"
#include "pal_manip/palettefilter.h"
#include "pal_manip/palettesize.h"
#include "pal_manip/palettesizedialog.h"
#include "pal_manip/sharpendialog.h"
#include "pal_manip/shiftorder.h"
#include "pal_manip/shiftorderdialog.h"
#include "pal_manip/sortcolors.h"
#include "pal_manip/sortcolorsdialog.h"
#include "pal_manip/tint.h"
#include "pal_manip/tintdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLayout>

#include <functional>
#include <memory>

namespace
{

using namespace palmaniptest;

const std::set<int> SELECTION { 1, 2, 7 };
const Color DEFAULT_COLOR(0x1234, 0x5678, 0x9abc, 0xffff);
constexpr int MAXIMUM_SIZE = 1024;

Palette<unsigned int> source()
{
    return spreadPalette(10);
}

Color opaque8(unsigned int rgb)
{
    return Color((rgb >> 16) * 256, ((rgb >> 8) & 0xff) * 256, (rgb & 0xff) * 256, 65535);
}

using Factory = std::function<std::unique_ptr<PaletteDialog>(QSqlDatabase*)>;

template <typename Dialog> Factory withSelection()
{
    return [](QSqlDatabase* db) { return std::make_unique<Dialog>(nullptr, db, source(), SELECTION); };
}

template <typename Dialog> Factory wholePalette()
{
    return [](QSqlDatabase* db) { return std::make_unique<Dialog>(nullptr, db, source()); };
}

struct DialogCase {
    const char* name;
    Factory make;
    QString title;
    QString id;
    int width; ///< fixed width, 0 for a dialog that takes its layout's size
    bool selectedOnly; ///< has the "Selected only" box
    bool adaptsImage;
    QString initial; ///< settings of a new dialog (its first preset, if any)
    QString moved; ///< differs from initial in every key; written back as it is
    std::function<Palette<unsigned int>()> movedResult; ///< what applying moved emits
    std::vector<std::pair<QString, QString>> clamped; ///< lines applied to a new dialog, settings after
    std::vector<QString> refused; ///< lines refused as a whole
};

std::vector<DialogCase> dialogCases()
{
    const QString filterInitial = QStringLiteral(
        "value:0\nmode:0\nmethod:0\ncomp1:0\ncomp2:0\ncomp3:0\ncomp4:0\nwrap:0\nsel_only:0\n");
    const QString filterMoved = QStringLiteral(
        "value:7\nmode:3\nmethod:1\ncomp1:3\ncomp2:5\ncomp3:9\ncomp4:2\nwrap:1\nsel_only:1\n");
    const std::vector<std::pair<QString, QString>> filterClamped {
        { "comp2:256",
            "value:0\nmode:0\nmethod:0\ncomp1:0\ncomp2:255\ncomp3:0\ncomp4:0\nwrap:0\nsel_only:0\n" },
        // A new master size moves the sizes the text does not give.
        { "value:12\ncomp3:-4",
            "value:12\nmode:0\nmethod:0\ncomp1:12\ncomp2:12\ncomp3:0\ncomp4:12\nwrap:0\nsel_only:0\n" },
        // A check box takes any integer and is checked only by 1.
        { "comp1:99999999999999999999\nwrap:99999999999\nsel_only:-99999999999999999999",
            "value:0\nmode:0\nmethod:0\ncomp1:255\ncomp2:0\ncomp3:0\ncomp4:0\nwrap:0\nsel_only:0\n" },
    };
    const std::vector<QString> filterRefused { "method:2", "mode:12", "mode:-1", "wrap:y", "comp1:1.5" };
    const auto filtered = [](PaletteFilterKind kind) {
        return [kind] {
            return filterPalette(
                source(), kind, COLORSPACE_LAB, FILTER_GAUSS, true, { 3, 5, 9, 2 }, SELECTION);
        };
    };
    const QString sizeInitial
        = QStringLiteral("extension_method:0\nreduction_method:0\nsize:10\ndefault_color:#12569a\n");
    return {
        { "HueSaturationValue", withSelection<HueSaturationValueDialog>(), "Hue / saturation / value",
            "hue_saturation_value", 320, true, true, "hue:0\nsaturation:0\nvalue:0\ncolorize:0\nsel_only:0\n",
            "hue:-45\nsaturation:30\nvalue:-20\ncolorize:1\nsel_only:1\n",
            [] { return adjustHueSaturationValue(source(), -45, 30, -20, true, SELECTION); },
            { { "hue:500\nsaturation:-101", "hue:180\nsaturation:-100\nvalue:0\ncolorize:0\nsel_only:0\n" },
                { "hue:99999999999\nvalue:-99999999999",
                    "hue:180\nsaturation:0\nvalue:-100\ncolorize:0\nsel_only:0\n" },
                { "hue:-99999999999999999999\nsaturation:+99999999999999999999\ncolorize:99999999999",
                    "hue:-180\nsaturation:100\nvalue:0\ncolorize:0\nsel_only:0\n" },
                { "colorize:1\nsel_only:1", "hue:0\nsaturation:0\nvalue:0\ncolorize:1\nsel_only:1\n" } },
            { "hue:abc", "colorize:x", "value:1.5", "hue:1e3", "saturation:inf", "colorize:1.0",
                "sel_only:nan" } },
        { "Tint", withSelection<TintDialog>(), "Tint", "tint", 300, true, true,
            "color:#acf9ff\nopacity:25\nsel_only:1\n", "color:#123456\nopacity:70\nsel_only:0\n",
            [] { return tintPalette(source(), opaque8(0x123456), 70, {}); },
            { { "opacity:101", "color:#acf9ff\nopacity:100\nsel_only:1\n" },
                { "opacity:99999999999999999999\nsel_only:99999999999",
                    "color:#acf9ff\nopacity:100\nsel_only:0\n" } },
            { "opacity:x", "color:notacolour", "color:#12345", "color:", "opacity:1e400" } },
        { "GradientTint", withSelection<GradientTintDialog>(), "Gradient tint", "gradienttint", 400, true,
            true, "color1:#aa0000\nopacity1:20\ncolor2:#ffff00\nopacity2:40\nmode:0\nsel_only:0\nindex2:9\n",
            "color1:#010203\nopacity1:55\ncolor2:#fefdfc\nopacity2:5\nmode:3\nsel_only:1\nindex1:2\nindex2:"
            "8\n",
            [] {
                GradientTint gradient;
                gradient.beginColor = opaque8(0x010203);
                gradient.beginOpacity = 55;
                gradient.endColor = opaque8(0xfefdfc);
                gradient.endOpacity = 5;
                gradient.space = COLORSPACE_LAB;
                gradient.beginIndex = 2;
                gradient.endIndex = 8;
                return gradientTintPalette(source(), gradient, SELECTION);
            },
            // The index controls keep within the palette: a new dialog's begin reaches n - 2, its
            // end runs from 1 to n - 1, so a text without "index2" ends on the last entry.
            { { "index1:99\nindex2:-3",
                  "color1:#aa0000\nopacity1:20\ncolor2:#ffff00\nopacity2:40\nmode:0\nsel_only:0\nindex1:8\n"
                  "index2:1\n" },
                { "index2:99",
                    "color1:#aa0000\nopacity1:20\ncolor2:#ffff00\nopacity2:40\nmode:0\nsel_only:0\nindex2:"
                    "9\n" },
                { "opacity1:-5\nindex1:4\nindex2:4",
                    "color1:#aa0000\nopacity1:0\ncolor2:#ffff00\nopacity2:40\nmode:0\nsel_only:0\nindex1:4\n"
                    "index2:4\n" },
                { "index1:99999999999\nindex2:-99999999999999999999",
                    "color1:#aa0000\nopacity1:20\ncolor2:#ffff00\nopacity2:40\nmode:0\nsel_only:0\nindex1:8\n"
                    "index2:1\n" } },
            { "mode:12", "mode:-1", "opacity2:z", "color2:nope", "index1:", "mode:99999999999999999999",
                "index2:9.5" } },
        { "ComponentManip", withSelection<ComponentManipDialog>(), "Component manipulation",
            "component_manipulation", 0, true, true,
            "mode:0\ncomp1:0\ncomp2:0\ncomp3:0\ncomp4:0\nwrap:0\nsel_only:0\n",
            "mode:8\ncomp1:10\ncomp2:-20\ncomp3:30\ncomp4:-40\nwrap:1\nsel_only:1\n",
            [] {
                return manipulateComponents(source(), COLORSPACE_CMYK, { 10, -20, 30, -40 }, true, SELECTION);
            },
            { { "comp3:-150", "mode:0\ncomp1:0\ncomp2:0\ncomp3:-100\ncomp4:0\nwrap:0\nsel_only:0\n" },
                { "comp2:99999999999999999999\nwrap:4294967297",
                    "mode:0\ncomp1:0\ncomp2:100\ncomp3:0\ncomp4:0\nwrap:0\nsel_only:0\n" } },
            { "mode:12", "comp1:x", "wrap:" } },
        { "Sharpen", withSelection<SharpenDialog>(), "Sharpen palette", "sharpen", 320, true, true,
            filterInitial, filterMoved, filtered(PaletteFilterKind::Sharpen), filterClamped, filterRefused },
        { "Blur", withSelection<BlurDialog>(), "Blur palette", "blur", 320, true, true, filterInitial,
            filterMoved, filtered(PaletteFilterKind::Blur), filterClamped, filterRefused },
        { "ShiftOrder", wholePalette<ShiftOrderDialog>(), "Shift order", "shift_order", 320, false, true,
            "offset:0\n", "offset:-3\n", [] { return shiftPaletteOrder(source(), -3); },
            { { "offset:25", "offset:10\n" }, { "offset:-11", "offset:-10\n" },
                { "offset:-99999999999999999999", "offset:-10\n" } },
            { "offset:", "offset:1e3" } },
        { "SortColors", wholePalette<SortColorsDialog>(), "Sort colors", "sort_colors", 320, false, false,
            "comp1:0\ncomp2:0\ncomp3:0\ncomp4:0\nmode:0\ninvert:0\n",
            "comp1:10\ncomp2:20\ncomp3:30\ncomp4:40\nmode:8\ninvert:1\n",
            [] {
                return sortPaletteColors(source(), COLORSPACE_CMYK, { 10, 20, 30, 40 }, true).palette;
            },
            { { "comp4:101", "comp1:0\ncomp2:0\ncomp3:0\ncomp4:100\nmode:0\ninvert:0\n" },
                { "comp1:99999999999\ninvert:99999999999999999999",
                    "comp1:100\ncomp2:0\ncomp3:0\ncomp4:0\nmode:0\ninvert:0\n" } },
            { "mode:12", "invert:no", "invert:1.5" } },
        { "PaletteSize",
            [](QSqlDatabase* db) {
                return std::make_unique<PaletteSizeDialog>(
                    nullptr, db, source(), DEFAULT_COLOR, MAXIMUM_SIZE);
            },
            "Resize the palette", "set_palette_size", 0, false, true, sizeInitial,
            "extension_method:5\nreduction_method:4\nsize:17\ndefault_color:#abcdef\n",
            [] { return resizePalette(source(), 17, 5, 4, Color(0xab00, 0xcd00, 0xef00, 0xff00)); },
            { { "size:0", "extension_method:0\nreduction_method:0\nsize:1\ndefault_color:#12569a\n" },
                { "size:5000", "extension_method:0\nreduction_method:0\nsize:1024\ndefault_color:#12569a\n" },
                { "size:99999999999999999999",
                    "extension_method:0\nreduction_method:0\nsize:1024\ndefault_color:#12569a\n" } },
            { "extension_method:9", "reduction_method:6", "reduction_method:-1", "size:abc",
                "default_color:xyz", "extension_method:-99999999999999999999", "default_color:" } },
    };
}

QString header(const DialogCase& row)
{
    return row.id + QStringLiteral(" 2.0.0\n");
}

class ManipDialogSettingsTest : public ManipDialogTest
{
};

TEST_F(ManipDialogSettingsTest, Frame)
{
    for (const DialogCase& row : dialogCases()) {
        SCOPED_TRACE(row.name);
        auto dialog = row.make(&m_db);
        EXPECT_EQ(dialog->windowTitle(), row.title);
        EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
        if (row.width > 0) {
            EXPECT_EQ(dialog->minimumWidth(), row.width);
            EXPECT_EQ(dialog->maximumWidth(), row.width);
        } else {
            EXPECT_EQ(dialog->layout()->sizeConstraint(), QLayout::SetFixedSize);
        }
        EXPECT_EQ(dialog->adaptsImage(), row.adaptsImage);
        EXPECT_EQ(dialog->getSettingsID(), row.id);
        EXPECT_EQ(dialog->getSettingsString(), row.initial);
        bool hasBox = false;
        for (const QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
            if (box->text() == QStringLiteral("Selected only")) {
                hasBox = true;
                EXPECT_TRUE(box->isEnabled()); // a selection was given
            }
        }
        EXPECT_EQ(hasBox, row.selectedOnly);
    }
}

TEST_F(ManipDialogSettingsTest, MovedSettingsRoundTripAndEmitOnce)
{
    for (const DialogCase& row : dialogCases()) {
        SCOPED_TRACE(row.name);
        auto dialog = row.make(&m_db);
        record(*dialog);
        ASSERT_TRUE(dialog->applySettingsString(header(row) + row.moved));
        EXPECT_EQ(dialog->getSettingsString(), row.moved);
        ASSERT_EQ(m_emitted.size(), 1u);
        EXPECT_EQ(m_emitted[0], row.movedResult());
        // What the dialog writes, another one reads back.
        auto other = row.make(&m_db);
        ASSERT_TRUE(other->applySettingsString(header(row) + dialog->getSettingsString()));
        EXPECT_EQ(other->getSettingsString(), row.moved);
    }
}

TEST_F(ManipDialogSettingsTest, ValuesOutsideTheControlsAreClamped)
{
    for (const DialogCase& row : dialogCases()) {
        for (const auto& [lines, settings] : row.clamped) {
            SCOPED_TRACE(testing::Message() << row.name << ": " << lines.toStdString());
            auto dialog = row.make(&m_db);
            EXPECT_TRUE(dialog->applySettingsString(header(row) + lines));
            EXPECT_EQ(dialog->getSettingsString(), settings);
        }
    }
}

// A value that is no number, a colour that is no colour or a list index outside its list refuses
// the whole text: nothing changes, nothing is emitted, even the valid lines before it.
TEST_F(ManipDialogSettingsTest, UnreadableTextsAreRefusedAsAWhole)
{
    for (const DialogCase& row : dialogCases()) {
        for (const QString& line : row.refused) {
            SCOPED_TRACE(testing::Message() << row.name << ": " << line.toStdString());
            auto dialog = row.make(&m_db);
            ASSERT_TRUE(dialog->applySettingsString(header(row) + row.moved));
            record(*dialog);
            EXPECT_FALSE(
                dialog->applySettingsString(header(row) + row.initial + line + QStringLiteral("\n")));
            EXPECT_EQ(dialog->getSettingsString(), row.moved);
            EXPECT_TRUE(m_emitted.empty());
        }
    }
}

TEST_F(ManipDialogSettingsTest, LastSettingsComeBack)
{
    for (const DialogCase& row : dialogCases()) {
        SCOPED_TRACE(row.name);
        QSettings().clear();
        {
            auto dialog = row.make(&m_db);
            ASSERT_TRUE(dialog->applySettingsString(header(row) + row.moved));
            dialog->settingsChanged(); // as a control change does: no stored entry is shown
            dialog->storeLastSettings();
        }
        EXPECT_EQ(QSettings().value(QStringLiteral("dialog_%1_settings").arg(row.id)).toString(), row.moved);
        EXPECT_EQ(row.make(&m_db)->getSettingsString(), row.moved);
    }
}

// Only the tint dialogs have predefined presets: the texts of their resources, listed by the store.
TEST_F(ManipDialogSettingsTest, PredefinedPresets)
{
    struct Preset {
        const char* dialog;
        int number;
        QString lines;
    };
    const Preset presets[] = {
        { "Tint", 1, "color:#acf9ff\nopacity:25\nsel_only:1\n" },
        { "Tint", 2, "color:#fff346\nopacity:40\nsel_only:1\n" },
        { "Tint", 3, "color:#008800\nopacity:40\nsel_only:1\n" },
        { "Tint", 4, "color:#aa00ff\nopacity:40\nsel_only:1\n" },
        { "GradientTint", 1, "color1:#aa0000\nopacity1:20\ncolor2:#ffff00\nopacity2:40\nsel_only:0\n" },
        { "GradientTint", 2, "color1:#000000\nopacity1:0\ncolor2:#005500\nopacity2:50\nsel_only:0\n" },
        { "GradientTint", 3, "color1:#00ffff\nopacity1:40\ncolor2:#ffff00\nopacity2:40\nsel_only:0\n" },
        { "GradientTint", 4, "color1:#00007f\nopacity1:10\ncolor2:#6ed4ff\nopacity2:40\nsel_only:0\n" },
        { "GradientTint", 5, "color1:#aa0000\nopacity1:25\ncolor2:#aaff7f\nopacity2:50\nsel_only:0\n" },
        { "GradientTint", 6, "color1:#550000\nopacity1:40\ncolor2:#ff007f\nopacity2:5\nsel_only:0\n" },
        { "GradientTint", 7,
            "color1:#aa0000\nopacity1:25\ncolor2:#aaffff\nopacity2:40\nmode:0\nsel_only:0\n" },
    };
    const std::vector<DialogCase> cases = dialogCases();
    for (const DialogCase& row : cases) {
        SCOPED_TRACE(row.name);
        int count = 0;
        for (const Preset& preset : presets)
            count += QLatin1String(preset.dialog) == QLatin1String(row.name) ? 1 : 0;
        auto dialog = row.make(&m_db);
        QStringList entries;
        const DialogSettingsIO* io = dialog->findChild<DialogSettingsIO*>();
        ASSERT_NE(io, nullptr);
        const QComboBox* store = io->findChild<QComboBox*>();
        ASSERT_NE(store, nullptr);
        for (int i = 1; i < store->count(); ++i)
            entries << store->itemText(i);
        QStringList expected;
        for (int p = 1; p <= count; ++p)
            expected << QStringLiteral("Predefined #%1").arg(p);
        EXPECT_EQ(entries, expected);
        EXPECT_FALSE(
            QFile::exists(QStringLiteral(":res/presets/preset_%1%2.txt").arg(row.id).arg(count + 1)));
    }
    for (const Preset& preset : presets) {
        SCOPED_TRACE(testing::Message() << preset.dialog << " " << preset.number);
        const DialogCase& row = *std::find_if(cases.begin(), cases.end(),
            [&preset](const DialogCase& c) { return QLatin1String(c.name) == QLatin1String(preset.dialog); });
        QFile file(QStringLiteral(":res/presets/preset_%1%2.txt").arg(row.id).arg(preset.number));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_EQ(text, header(row) + preset.lines);
        // Applied on a dialog in Lab, a preset without "mode" leaves the colour space alone.
        auto dialog = row.make(&m_db);
        ASSERT_TRUE(dialog->applySettingsString(header(row) + row.moved));
        record(*dialog);
        ASSERT_TRUE(dialog->applySettingsString(text));
        EXPECT_EQ(m_emitted.size(), 1u);
        const QString settings = dialog->getSettingsString();
        for (const QString& line : preset.lines.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            EXPECT_TRUE(settings.contains(line + QLatin1Char('\n'))) << line.toStdString();
        if (row.id == QStringLiteral("gradienttint")) {
            EXPECT_TRUE(
                settings.contains(preset.lines.contains(QStringLiteral("mode:0")) ? "mode:0" : "mode:3"));
            // No index keys: from the first entry to the last.
            EXPECT_FALSE(settings.contains(QStringLiteral("index1")));
            EXPECT_TRUE(settings.endsWith(QStringLiteral("index2:9\n")));
        }
    }
}

} // namespace
