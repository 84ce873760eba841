// The controls of the palette manipulation dialogs: one palette per change,
// labels that follow the colour space, the colour dialogs of the tints with
// their live preview and cancel, the gradient's index ranges, the master size
// of the filters, the offset range of the shift, the sort's mapping and the
// size box of the resize dialog.

#include "manipdialogfixture.h"
#include "palmaniptestsupport.h"
#include "widgets/fakeprompts.h"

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
#include "pal_manip/sortcolorsdialog.h"
#include "pal_manip/tint.h"
#include "pal_manip/tintdialog.h"
#include "utils/qt/widgets/qcombinedsliderspin.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include <numeric>

namespace
{

using namespace palmaniptest;

// Tests the controls of several palette dialogs. Each dialog is built over a spreadPalette of a
// given size with the fixture's m_db, and record() collects each emitted palette. The helpers find
// a dialog's QCombinedSliderSpin controls and their label texts, pick the dialog's own combo box
// by its first item, and move a control through its slider. Tests check ranges, labels and values,
// and compare emissions with direct calls to adjustHueSaturationValue, tintPalette,
// gradientTintPalette, filterPalette and resizePalette. No real colour chooser is shown:
// setPrompts gives the dialog a FakePrompts whose execAnswer picks a colour and returns the
// result.
class ManipDialogControlsTest : public ManipDialogTest
{
protected:
    /// The dialog's slider-spin controls, in the order they were built.
    static std::vector<QCombinedSliderSpin*> controls(QWidget& dialog)
    {
        const QList<QCombinedSliderSpin*> found = dialog.findChildren<QCombinedSliderSpin*>();
        return std::vector<QCombinedSliderSpin*>(found.begin(), found.end());
    }

    /// The label texts of controls, empty for a label-less one.
    static QStringList labels(const std::vector<QCombinedSliderSpin*>& controls)
    {
        QStringList texts;
        for (QCombinedSliderSpin* control : controls)
            texts << control->findChild<QLabel*>()->text();
        return texts;
    }

    /// The combo box of the dialog itself (not the settings store's) whose first item is first.
    static QComboBox* combo(QWidget& dialog, const QString& first)
    {
        for (QComboBox* box : dialog.findChildren<QComboBox*>())
            if (box->count() > 0 && box->itemText(0) == first)
                return box;
        // The failure is recorded but nullptr is still returned, so callers check it before use.
        ADD_FAILURE() << "no combo box starting with " << first.toStdString();
        return nullptr;
    }

    /// Moves a control as the user does, through its slider.
    static void slide(QCombinedSliderSpin* control, int value)
    {
        // Moving the slider, not the spin box, takes the path a drag takes. The control then
        // passes the value on to its spin box.
        control->findChild<QSlider*>()->setValue(value);
    }
};

TEST_F(ManipDialogControlsTest, HueSaturationValueEmitsOncePerChange)
{
    const Palette<unsigned int> palette = spreadPalette(12);
    HueSaturationValueDialog dialog(nullptr, &m_db, palette, { 0, 5 });
    record(dialog);
    const std::vector<QCombinedSliderSpin*> sliders = controls(dialog);
    ASSERT_EQ(sliders.size(), 3u);
    EXPECT_EQ(labels(sliders), (QStringList { "Hue", "Saturation", "Value" }));
    slide(sliders[0], 50);
    slide(sliders[2], -10);
    dialog.findChildren<QCheckBox*>()[0]->setChecked(true); // "Colorize"
    dialog.findChildren<QCheckBox*>()[1]->setChecked(true); // "Selected only"
    // Four changes give four palettes. The second is after hue 50 and value -10; the fourth adds
    // colorize and the restriction to {0, 5}.
    ASSERT_EQ(m_emitted.size(), 4u);
    EXPECT_EQ(m_emitted[1], adjustHueSaturationValue(palette, 50, 0, -10, false, {}));
    EXPECT_EQ(m_emitted[3], adjustHueSaturationValue(palette, 50, 0, -10, true, { 0, 5 }));
}

// The palette follows the colour while it is chosen; OK keeps it, Cancel restores the one before.
TEST_F(ManipDialogControlsTest, TintColorDialogPreviewsAndCancels)
{
    const Palette<unsigned int> palette = spreadPalette(6);
    for (bool accept : { true, false }) {
        SCOPED_TRACE(accept ? "Accepted" : "Cancelled");
        // With an empty selection, the defaults are colour #acf9ff, opacity 25 and sel_only 1.
        TintDialog dialog(nullptr, &m_db, palette, {});
        widgetstest::FakePrompts prompts;
        dialog.setPrompts(&prompts);
        ASSERT_EQ(dialog.getSettingsString(), QStringLiteral("color:#acf9ff\nopacity:25\nsel_only:1\n"));
        record(dialog);
        // This stands in for the chooser's modal run. It checks that the chooser opens on the
        // current colour, picks #102030, then accepts or cancels.
        prompts.execAnswer = [accept](QDialog* shown) {
            auto* chooser = qobject_cast<QColorDialog*>(shown);
            EXPECT_NE(chooser, nullptr);
            EXPECT_EQ(chooser->currentColor(), QColor(0xac, 0xf9, 0xff));
            chooser->setCurrentColor(QColor(0x10, 0x20, 0x30));
            return accept ? QDialog::Accepted : QDialog::Rejected;
        };
        // The colour button is the one with the fixed 32 by 32 size.
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->size() == QSize(32, 32))
                button->click();
        }
        ASSERT_EQ(prompts.asked.size(), 1u);
        ASSERT_EQ(m_emitted.size(), 2u); // the live preview, then the result
        // Each 8-bit channel of the picked colour is multiplied by 256: 0x10 becomes 0x1000.
        const Color chosen(0x1000, 0x2000, 0x3000, 65535);
        EXPECT_EQ(m_emitted[0], tintPalette(palette, chosen, 25, {}));
        const QString settings = dialog.getSettingsString();
        if (accept) {
            EXPECT_EQ(settings, QStringLiteral("color:#102030\nopacity:25\nsel_only:1\n"));
            EXPECT_EQ(m_emitted[1], m_emitted[0]);
        } else {
            EXPECT_EQ(settings, QStringLiteral("color:#acf9ff\nopacity:25\nsel_only:1\n"));
            // Cancel emits the palette tinted with #acf9ff again, that is 0xac00, 0xf900, 0xff00.
            EXPECT_EQ(m_emitted[1], tintPalette(palette, Color(0xac00, 0xf900, 0xff00, 65535), 25, {}));
        }
    }
}

TEST_F(ManipDialogControlsTest, GradientTintIndexRanges)
{
    const Palette<unsigned int> palette = spreadPalette(10);
    GradientTintDialog dialog(nullptr, &m_db, palette, {});
    record(dialog);
    const std::vector<QCombinedSliderSpin*> sliders = controls(dialog);
    ASSERT_EQ(sliders.size(), 4u);
    // The controls come in pairs of opacity and index, first for the begin, then for the end.
    EXPECT_EQ(labels(sliders), (QStringList { "Opacity", "Index", "Opacity", "Index" }));
    QCombinedSliderSpin* begin = sliders[1];
    QCombinedSliderSpin* end = sliders[3];
    const auto range = [](QCombinedSliderSpin* control) {
        const QSpinBox* spin = control->findChild<QSpinBox*>();
        return std::make_pair(spin->minimum(), spin->maximum());
    };
    // The first preset gives no indices: the first entry to the last, as far as the end reaches
    // before any change.
    EXPECT_EQ(begin->value(), 0);
    EXPECT_EQ(end->value(), 9);
    // The begin may reach 8 and the end may go down to 1, so each stays at least one entry from
    // the other.
    EXPECT_EQ(range(begin), std::make_pair(0, 8));
    EXPECT_EQ(range(end), std::make_pair(1, 9));

    slide(begin, 5); // the end may not come before it
    // After the move the end's bounds are 6 to 10, one above the last index 9.
    EXPECT_EQ(range(end), std::make_pair(6, 10));
    slide(end, 6); // nor the begin after it
    EXPECT_EQ(range(begin), std::make_pair(0, 6));
    // The two moves emit two palettes; the range updates emit nothing more.
    EXPECT_EQ(m_emitted.size(), 2u);

    // Moving the begin onto the end pushes the end on.
    slide(begin, 6);
    EXPECT_EQ(begin->value(), 6);
    EXPECT_EQ(range(end), std::make_pair(7, 10));
    // The end is pushed from 6 to 7 and its lower bound rises to 7.
    EXPECT_EQ(end->value(), 7);

    // Only a settings text puts both on one entry, which then takes the begin tint.
    GradientTintDialog fresh(nullptr, &m_db, palette, {});
    record(fresh);
    ASSERT_TRUE(fresh.applySettingsString(QStringLiteral("gradienttint 2.0.0\nindex1:6\nindex2:6\n")));
    GradientTint gradient;
    // Colours and opacities are the first preset's defaults, as the settings prefix in the next
    // test shows.
    gradient.beginColor = Color(0xaa00, 0, 0, 65535);
    gradient.endColor = Color(0xff00, 0xff00, 0, 65535);
    gradient.beginOpacity = 20;
    gradient.endOpacity = 40;
    gradient.beginIndex = 6;
    gradient.endIndex = 6;
    EXPECT_EQ(m_emitted.back(), gradientTintPalette(palette, gradient, {}));
    // Entry 6 moves 0.2 of the way towards the begin colour, matching the begin opacity of 20.
    EXPECT_EQ(m_emitted.back().colors[6], interpolateColor(palette.colors[6], gradient.beginColor, 0.2));
}

TEST_F(ManipDialogControlsTest, GradientTintColorDialogs)
{
    const Palette<unsigned int> palette = spreadPalette(5);
    GradientTintDialog dialog(nullptr, &m_db, palette, {});
    widgetstest::FakePrompts prompts;
    dialog.setPrompts(&prompts);
    std::vector<QPushButton*> buttons;
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->size() == QSize(32, 32))
            buttons.push_back(button);
    ASSERT_EQ(buttons.size(), 2u);
    prompts.execAnswer = [](QDialog* shown) {
        qobject_cast<QColorDialog*>(shown)->setCurrentColor(QColor(1, 2, 3));
        return int(QDialog::Accepted);
    };
    // Accepting on the end button sets color2 to #010203.
    buttons[1]->click();
    prompts.execAnswer = [](QDialog* shown) {
        qobject_cast<QColorDialog*>(shown)->setCurrentColor(QColor(4, 5, 6));
        return int(QDialog::Rejected);
    };
    // Cancelling on the begin button keeps color1 at #aa0000.
    buttons[0]->click();
    // Only the first three keys are checked.
    EXPECT_TRUE(dialog.getSettingsString().startsWith(
        QStringLiteral("color1:#aa0000\nopacity1:20\ncolor2:#010203\n")));
}

TEST_F(ManipDialogControlsTest, ColorSpaceLabels)
{
    const Palette<unsigned int> palette = spreadPalette(8);
    ComponentManipDialog components(nullptr, &m_db, palette, {});
    SharpenDialog sharpen(nullptr, &m_db, palette, {});
    SortColorsDialog sort(nullptr, &m_db, palette);
    struct Row {
        const char* name;
        PaletteDialog* dialog;
        int firstControl; ///< the four component controls start here
        QStringList rgb;
        QStringList cmyk;
        QStringList lab;
        QStringList unknown;
    };
    // Expected label sets for each colour space. A mode outside the table labels as RGB, and the
    // fourth label is empty outside CMYK.
    const Row rows[] = {
        { "Components", &components, 0, { "red", "green", "blue", "" },
            { "cyan", "magenta", "yellow", "black" }, { "l", "a", "b", "" }, { "red", "green", "blue", "" } },
        { "Sharpen", &sharpen, 1, { "Red", "Green", "Blue", "" },
            { "cyan size", "magenta size", "yellow size", "black size" },
            { "l size", "a size", "b size", "" }, { "red size", "green size", "blue size", "" } },
        { "Sort", &sort, 0, { "red", "green", "blue", "" }, { "cyan", "magenta", "yellow", "black" },
            { "l", "a", "b", "" }, { "red", "green", "blue", "" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<QCombinedSliderSpin*> all = controls(*row.dialog);
        ASSERT_GE(all.size(), static_cast<std::size_t>(row.firstControl + 4));
        const std::vector<QCombinedSliderSpin*> four(
            all.begin() + row.firstControl, all.begin() + row.firstControl + 4);
        EXPECT_EQ(labels(four), row.rgb);
        // The fourth control is enabled only in CMYK.
        EXPECT_FALSE(four[3]->findChild<QSlider*>()->isEnabled());
        record(*row.dialog);
        QComboBox* mode = combo(*row.dialog, QStringLiteral("RGB"));
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->count(), COLORSPACE_COUNT);
        // Changing the combo emits one palette.
        mode->setCurrentIndex(COLORSPACE_CMYK);
        EXPECT_EQ(labels(four), row.cmyk);
        EXPECT_TRUE(four[3]->findChild<QSlider*>()->isEnabled());
        // The text's mode:3 selects the entry the next line checks as COLORSPACE_LAB.
        ASSERT_TRUE(row.dialog->applySettingsString(
            row.dialog->getSettingsID() + QStringLiteral(" 2.0.0\nmode:3\n")));
        EXPECT_EQ(mode->currentIndex(), COLORSPACE_LAB);
        EXPECT_EQ(labels(four), row.lab);
        EXPECT_FALSE(four[3]->findChild<QSlider*>()->isEnabled());
        EXPECT_EQ(m_emitted.size(), 2u); // the mode change and the applied text
        // A mode outside the list labels as RGB; it never reads the table outside its ends.
        for (int unknown : { -1, static_cast<int>(COLORSPACE_COUNT), 1000 }) {
            // setMode is called by name, so the call works only while it stays an invokable slot.
            ASSERT_TRUE(QMetaObject::invokeMethod(row.dialog, "setMode", Q_ARG(int, unknown)));
            EXPECT_EQ(labels(four), row.unknown);
        }
    }
}

// One move of "Master size" sets the four sizes and recomputes once.
TEST_F(ManipDialogControlsTest, FilterMasterSize)
{
    const Palette<unsigned int> palette = spreadPalette(20);
    BlurDialog dialog(nullptr, &m_db, palette, {});
    record(dialog);
    const std::vector<QCombinedSliderSpin*> sliders = controls(dialog);
    ASSERT_EQ(sliders.size(), 5u);
    EXPECT_EQ(sliders[0]->findChild<QLabel*>()->text(), QStringLiteral("Master size"));
    EXPECT_EQ(combo(dialog, QStringLiteral("running mean"))->itemText(1), QStringLiteral("normal (Gauss)"));
    // Master size 4 sets all four component sizes.
    slide(sliders[0], 4);
    for (std::size_t k = 1; k < 5; ++k)
        EXPECT_EQ(sliders[k]->value(), 4) << k;
    // One emission even though four controls changed.
    ASSERT_EQ(m_emitted.size(), 1u);
    EXPECT_EQ(m_emitted[0],
        filterPalette(
            palette, PaletteFilterKind::Blur, COLORSPACE_RGB, FILTER_LINEAR, false, { 4, 4, 4, 4 }, {}));
    // Moving one component control changes only that size.
    slide(sliders[2], 9);
    ASSERT_EQ(m_emitted.size(), 2u);
    EXPECT_EQ(m_emitted[1],
        filterPalette(
            palette, PaletteFilterKind::Blur, COLORSPACE_RGB, FILTER_LINEAR, false, { 4, 9, 4, 4 }, {}));
    SharpenDialog sharpen(nullptr, &m_db, palette, {});
    // Sharpen's mode combo starts with "linear", not "running mean".
    EXPECT_EQ(combo(sharpen, QStringLiteral("linear"))->itemText(1), QStringLiteral("normal (Gauss)"));
}

TEST_F(ManipDialogControlsTest, ShiftOffsetRange)
{
    struct Row {
        const char* name;
        int entries;
        int tickInterval;
    };
    // The offset slider spans -entries to entries. An empty palette gives the range 0..0 and tick
    // interval 0.
    const Row rows[] = {
        { "MultipleOf256", 512, 32 },
        { "Ten", 10, 1 },
        { "Forty", 40, 3 },
        { "Empty", 0, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Palette<unsigned int> palette = spreadPalette(row.entries);
        ShiftOrderDialog dialog(nullptr, &m_db, palette);
        const QSlider* slider = dialog.findChild<QSlider*>();
        EXPECT_EQ(slider->minimum(), -row.entries);
        EXPECT_EQ(slider->maximum(), row.entries);
        EXPECT_EQ(slider->tickInterval(), row.tickInterval);
        record(dialog);
        dialog.updatePalette(false);
        ASSERT_EQ(m_emitted.size(), 1u);
        EXPECT_EQ(m_emitted[0], palette); // offset 0: the palette itself, attributes and all
    }
}

// With every weight at 0 the dialog opens on the unchanged palette and the identity mapping.
TEST_F(ManipDialogControlsTest, SortStartsWithTheIdentity)
{
    const Palette<unsigned int> palette = spreadPalette(100);
    SortColorsDialog dialog(nullptr, &m_db, palette);
    record(dialog);
    dialog.updatePalette(false);
    std::vector<int> identity(100);
    std::iota(identity.begin(), identity.end(), 0);
    ASSERT_EQ(m_emitted.size(), 1u);
    EXPECT_EQ(m_emitted[0].colors, palette.colors);
    // indexMapping is read directly. imageIndexMapping gives the same identity here.
    EXPECT_EQ(dialog.indexMapping, identity);
    EXPECT_EQ(dialog.imageIndexMapping(), identity);
    dialog.findChild<QCheckBox*>()->setChecked(true); // "Invert"
    // Invert reverses the mapping.
    EXPECT_EQ(dialog.indexMapping, std::vector<int>(identity.rbegin(), identity.rend()));
}

TEST_F(ManipDialogControlsTest, PaletteSizeBox)
{
    const Color background(0x0100, 0x0200, 0x0300, 0xffff);
    const Palette<unsigned int> palette = spreadPalette(20);
    // 512 is the size maximum; the background colour is used when the palette is extended.
    PaletteSizeDialog dialog(nullptr, &m_db, palette, background, 512);
    QSpinBox* size = dialog.findChild<QSpinBox*>();
    EXPECT_EQ(size->minimum(), 1);
    EXPECT_EQ(size->maximum(), 512);
    // The size box opens on the palette's own size of 20 and steps by 32.
    EXPECT_EQ(size->singleStep(), 32);
    EXPECT_EQ(size->value(), 20);
    EXPECT_EQ(size->maximumWidth(), 100);
    record(dialog);
    QComboBox* extension = combo(dialog, QStringLiteral("Stretch by interpolation"));
    QComboBox* reduction = combo(dialog, QStringLiteral("Nearest"));
    ASSERT_EQ(extension->count(), EXTENSION_COUNT);
    ASSERT_EQ(reduction->count(), REDUCTION_COUNT);
    EXPECT_EQ(extension->itemText(8), QStringLiteral("Center with background"));
    EXPECT_EQ(reduction->itemText(5), QStringLiteral("Prune center"));
    // Setting the extension at size 20 emits the palette unchanged. Then come size 23, the
    // reduction change, and size 4.
    extension->setCurrentIndex(EXTEND_APPEND_BACKGROUND);
    size->setValue(23);
    reduction->setCurrentIndex(REDUCE_PRUNE_FRONT);
    size->setValue(4);
    ASSERT_EQ(m_emitted.size(), 4u);
    EXPECT_EQ(m_emitted[0], palette); // the same size
    EXPECT_EQ(m_emitted[1], resizePalette(palette, 23, EXTEND_APPEND_BACKGROUND, 0, background));
    // Shrinking to 4 is expected to match extension 0, so the extension chosen earlier does not
    // affect this reduction.
    EXPECT_EQ(m_emitted[3], resizePalette(palette, 4, 0, REDUCE_PRUNE_FRONT, background));

    // A palette longer than the maximum opens at the maximum.
    PaletteSizeDialog longer(nullptr, &m_db, spreadPalette(600), background, 512);
    // A 600-entry palette opens at the maximum of 512.
    EXPECT_EQ(longer.findChild<QSpinBox*>()->value(), 512);
}

} // namespace
