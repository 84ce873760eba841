// The palette render dialog: presets, the preview's geometry, the size cap that
// keeps the last good picture, the background colour and settings texts.

#include "dialogs/paletterenderdialog.h"

#include "model/fixedpalettes.h"
#include "settingsdialogfixture.h"
#include "utils/qt/colorwidgets/colorpushbutton.h"
#include "utils/qt/colorwidgets/paletteview.h"
#include "widgets/fakeprompts.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <cstdint>
#include <memory>

namespace dialogstest
{
namespace
{

// Builds palette render dialogs over the fixture's settings store and fake prompts, drives their
// spin boxes, store combo, colour button and settings texts, and checks the preview image against
// a grid rule recomputed here. makeDialog attaches m_prompts so the colour picker's modal loop is
// answered by test lambdas instead of a user. The box helper finds spin boxes by their position
// among the dialog's children, so Box must follow the order in which the dialog creates them. ID
// is the prefix shared by settings texts and preset texts.
const QString ID = QStringLiteral("palette_render");

/// The box order of the dialog: padding top, right, bottom, left, spacing vertical, horizontal,
/// cell width, height, columns.
enum Box { TOP, RIGHT, BOTTOM, LEFT, VERTICAL, HORIZONTAL, WIDTH, HEIGHT, COLUMNS };

/// Picture size by the palette view's grid rule, computed here on its own.
QSize expectedSize(std::int64_t n, const std::array<int, 9>& v)
{
    // Rows are the entry count divided by the columns, rounded up: 20 entries in 6 columns give 4
    // rows, and an empty palette gives 0 rows.
    const std::int64_t rows = (n + v[COLUMNS] - 1) / v[COLUMNS];
    // Width counts every column even when there are fewer entries, with VERTICAL spacing between
    // columns: one entry in 16 columns of 5 pixels, spacing 9 and padding 1 on each side gives
    // 16*5 + 15*9 + 2 = 217.
    const std::int64_t width = v[COLUMNS] * std::int64_t(v[WIDTH])
        + (v[COLUMNS] - 1) * std::int64_t(v[VERTICAL]) + v[LEFT] + v[RIGHT];
    // HORIZONTAL spacing separates rows; with no rows the spacing term turns negative, so the
    // empty case gives 0 + (-1)*2 + 3 + 4 = 5, and the clamp only bites when spacing outweighs top
    // and bottom padding.
    const std::int64_t height
        = rows * v[HEIGHT] + (rows - 1) * std::int64_t(v[HORIZONTAL]) + v[TOP] + v[BOTTOM];
    return QSize(int(width), int(std::max<std::int64_t>(height, 0)));
}

// Adds dialog construction and control lookups to SettingsDialogTest, which supplies m_db,
// storeCombo, storeEntries and presetText.
class PaletteRenderDialogTest : public SettingsDialogTest
{
protected:
    // Defaults to the grayscale palette, and hands over m_prompts so the colour button's picker is
    // answered by the test rather than shown.
    std::unique_ptr<PaletteRenderDialog> makeDialog(
        const Palette<unsigned int>& palette = createGrayscalePalette())
    {
        auto dialog
            = std::make_unique<PaletteRenderDialog>(nullptr, QStringLiteral("Print palette"), &m_db, palette);
        dialog->setPrompts(&m_prompts);
        return dialog;
    }
    // Relies on the nine spin boxes appearing among the children in Box order; a different
    // creation order would silently swap boxes.
    static QSpinBox* box(PaletteRenderDialog& dialog, Box which)
    {
        return dialog.findChildren<QSpinBox*>().at(which);
    }
    // Sets the boxes one at a time in Box order, so the dialog redraws after each value.
    static void setAll(PaletteRenderDialog& dialog, const std::array<int, 9>& values)
    {
        for (int i = 0; i < 9; ++i)
            box(dialog, Box(i))->setValue(values[i]);
    }
    static QPushButton* okButton(PaletteRenderDialog& dialog)
    {
        return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    }

    // Its execAnswer hook decides what each modal dialog returns and may act on the dialog before
    // returning.
    widgetstest::FakePrompts m_prompts;
};

TEST_F(PaletteRenderDialogTest, FrameAndFirstUse)
{
    auto dialog = makeDialog();
    EXPECT_EQ(dialog->windowTitle(), "Print palette");
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    // Entry 0 is blank: it is what the store shows once the settings match no preset, as later
    // tests check through currentIndex 0.
    EXPECT_EQ(storeEntries(dialog.get()),
        QStringList({ "", "square small (1x1)", "square middle (8x8)", "square big (16x16)",
            "square middle (8x8) with offset", "square big (16x16) with offset", "line small (1)",
            "line middle (8)", "line big (16)", "line big (1) with offset" }));
    // With nothing stored yet, the dialog starts on the first preset.
    EXPECT_EQ(storeCombo(dialog.get())->currentText(), "square small (1x1)");
    QStringList groups;
    for (QGroupBox* group : dialog->findChildren<QGroupBox*>())
        groups << group->title();
    EXPECT_EQ(groups, QStringList({ "Padding", "Spacing", "Size", "Shape", "Background" }));
    QStringList labels;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            labels << label->text();
    }
    for (const char* text : { "Top:", "Right:", "Bottom:", "Left:", "Vertical:", "Horizontal:", "Width:",
             "Height:", "Columns:", "Color:", "Preview:" })
        EXPECT_TRUE(labels.contains(QString::fromLatin1(text))) << text;
    // 256 entries, 16 columns of 1 x 1 cells on white.
    EXPECT_EQ(dialog->getImage()->size(), QSize(16, 16));
    EXPECT_EQ(dialog->getImage()->pixelColor(15, 15), QColor(255, 255, 255));
    for (int i = 0; i < 9; ++i) {
        // Cell width, height and columns start at 1, since with zero columns the row count would
        // divide by zero; padding and spacing may be 0, and all nine stop at 1000.
        EXPECT_EQ(box(*dialog, Box(i))->minimum(), i >= WIDTH ? 1 : 0);
        EXPECT_EQ(box(*dialog, Box(i))->maximum(), 1000);
    }
}

TEST_F(PaletteRenderDialogTest, EveryPresetIsItsOwnSettingsText)
{
    auto dialog = makeDialog();
    // Index 0 is skipped because it is the blank entry; every preset must rewrite all settings so
    // that the version header plus getSettingsString reproduces its preset text exactly.
    for (int number = 1; number <= 9; ++number) {
        SCOPED_TRACE(number);
        storeCombo(dialog.get())->setCurrentIndex(number);
        EXPECT_EQ(ID + QStringLiteral(" 2.0.0\n") + dialog->getSettingsString(), presetText(ID, number));
    }
}

TEST_F(PaletteRenderDialogTest, EveryBoxRedrawsByTheGridRule)
{
    struct LayoutCase {
        const char* name;
        int entries;
        std::array<int, 9> values;
    };
    // Each case gets a fresh dialog, so no values leak between cases; for example 'last row not
    // full' gives 4 rows, 6*4 + 5*1 + 4 = 33 wide and 4*4 + 3*1 + 4 = 23 high.
    const LayoutCase cases[] = {
        { "defaults", 256, { 0, 0, 0, 0, 0, 0, 16, 16, 16 } },
        { "padding on each side", 256, { 1, 2, 3, 4, 0, 0, 16, 16, 16 } },
        { "horizontal spacing moves rows apart", 256, { 0, 0, 0, 0, 0, 5, 16, 16, 16 } },
        { "vertical spacing moves columns apart", 256, { 0, 0, 0, 0, 5, 0, 16, 16, 16 } },
        { "cells not square", 256, { 0, 0, 0, 0, 1, 2, 3, 7, 16 } },
        { "last row not full", 20, { 2, 2, 2, 2, 1, 1, 4, 4, 6 } },
        { "one entry", 1, { 1, 1, 1, 1, 9, 9, 5, 5, 16 } },
        { "one column", 256, { 0, 0, 0, 0, 0, 0, 1, 1, 1 } },
        { "one row", 256, { 0, 0, 0, 0, 0, 0, 1, 1, 1000 } },
        { "empty palette", 0, { 3, 0, 4, 0, 0, 2, 16, 16, 16 } },
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = makeDialog(createHuePalette(static_cast<unsigned int>(c.entries)));
        setAll(*dialog, c.values);
        EXPECT_EQ(dialog->getImage()->size(), expectedSize(c.entries, c.values));
        // Every size here stays under the cap, so Ok stays enabled even for the empty palette.
        EXPECT_TRUE(okButton(*dialog)->isEnabled());
    }
}

TEST_F(PaletteRenderDialogTest, BeyondTheCapTheReasonReplacesThePictureAndOkIsDisabled)
{
    const QString kTooLarge
        = QStringLiteral("The palette has 65536 colors: its picture would be too large to show.");
    // 65536 entries make the picture tall enough that one box at 1000 pushes it past the cap.
    auto dialog = makeDialog(createHuePalette(65536));
    const std::array<int, 9> fits { 0, 0, 0, 0, 0, 0, 4, 4, 64 };
    setAll(*dialog, fits);
    // copy() keeps a deep copy of the pixels, so the comparison at the end checks a fresh redraw
    // against this one.
    const QImage good = dialog->getImage()->copy();
    // 64 columns of 4 pixels make 256 wide, and 65536 / 64 = 1024 rows of 4 make 4096 high.
    ASSERT_EQ(good.size(), QSize(256, 4096));

    // 1024 rows 1000 pixels apart are already a gigabyte of picture; the rest only grows.
    for (Box which : { HORIZONTAL, VERTICAL, WIDTH, HEIGHT, COLUMNS, TOP, LEFT }) {
        // Each box keeps 1000 once set, so after HORIZONTAL the picture is 256 x (1024*4 +
        // 1023*1000) = 256 x 1027096, and every later box only enlarges it.
        box(*dialog, which)->setValue(1000);
        EXPECT_FALSE(okButton(*dialog)->isEnabled());
        // Past the cap the image is null, not the last good picture, and the view shows the reason
        // text.
        EXPECT_TRUE(dialog->getImage()->isNull());
        EXPECT_EQ(dialog->findChild<PaletteView*>()->text(), kTooLarge);
    }
    // Return may still reach the dialog: it does not close.
    dialog->setResult(QDialog::Rejected);
    dialog->accept();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);

    // A settings text beyond the cap shows the reason too; values past 1000 are clamped.
    setAll(*dialog, fits);
    ASSERT_TRUE(okButton(*dialog)->isEnabled());
    // Keys not given keep their current values; cell_height 10^12 does not fit an int yet is still
    // clamped to 1000, like pad_top's 99999.
    ASSERT_TRUE(dialog->applySettingsString(ID
        + QStringLiteral(" 2.0.0\npad_top:99999\ncell_width:5000\ncell_height:1000000000000\ncolumns:1000\n"
                         "spc_v:1000\nspc_h:1000\n")));
    EXPECT_EQ(box(*dialog, TOP)->value(), 1000);
    EXPECT_EQ(box(*dialog, HEIGHT)->value(), 1000);
    EXPECT_FALSE(okButton(*dialog)->isEnabled());
    EXPECT_TRUE(dialog->getImage()->isNull());

    setAll(*dialog, fits);
    EXPECT_TRUE(okButton(*dialog)->isEnabled());
    // Back under the cap the preview matches the earlier picture pixel for pixel, and accept() now
    // closes with Accepted.
    EXPECT_EQ(*dialog->getImage(), good);
    dialog->accept();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(PaletteRenderDialogTest, SettingsTexts)
{
    auto dialog = makeDialog();
    // Version 9.9.9 is accepted and the unknown key is dropped, as the printed text shows.
    ASSERT_TRUE(dialog->applySettingsString(ID
        + QStringLiteral(" 9.9.9\npad_top:1\npad_right:2\npad_bottom:3\npad_left:4\nspc_v:5\nspc_h:6\n"
                         "cell_width:7\ncell_height:8\ncolumns:9\nbgcolor:#80112233\nunknown:x\n")));
    EXPECT_EQ(dialog->getSettingsString(),
        "pad_top:1\npad_right:2\npad_bottom:3\npad_left:4\nspc_v:5\nspc_h:6\ncell_width:7\ncell_height:8\n"
        "columns:9\nbgcolor:#80112233\n");
    EXPECT_EQ(dialog->getImage()->size(), expectedSize(256, { 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
    // With 1 pixel of top and 4 of left padding, pixel (0,0) is background; the #AARRGGBB form
    // puts alpha 0x80 first.
    EXPECT_EQ(dialog->getImage()->pixelColor(0, 0), QColor(0x11, 0x22, 0x33, 0x80));

    // A value that is no number, or a colour that is no colour, refuses the whole text.
    const QString before = dialog->getSettingsString();
    // Each refused text also carries a valid pad_top:0, and the unchanged settings show that even
    // that line is not applied.
    for (const char* refused :
        { "columns:many", "bgcolor:abc", "bgcolor:", "bgcolor:nan", "bgcolor:#1122" }) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(dialog->applySettingsString(ID + QStringLiteral(" 2.0.0\npad_top:0\n") + refused));
        EXPECT_EQ(dialog->getSettingsString(), before);
    }

    // Sizes of any digits are clamped by their boxes.
    ASSERT_TRUE(dialog->applySettingsString(
        ID + QStringLiteral(" 2.0.0\npad_top:99999999999999999999\ncolumns:-99999999999\nbgcolor:red\n")));
    // Only pad_top, columns and bgcolor change, and the rest keep 2 to 8 from the first text;
    // -99999999999 clamps to the columns minimum 1, and the colour name red is printed back as
    // #ffff0000.
    EXPECT_EQ(dialog->getSettingsString(),
        "pad_top:1000\npad_right:2\npad_bottom:3\npad_left:4\nspc_v:5\nspc_h:6\ncell_width:7\ncell_height:8\n"
        "columns:1\nbgcolor:#ffff0000\n");
}

TEST_F(PaletteRenderDialogTest, BackgroundColourFollowsTheColourDialog)
{
    auto dialog = makeDialog();
    // pad_top:2 puts pixel (0,0) in the padding, so it shows the background, opaque blue.
    ASSERT_TRUE(dialog->applySettingsString(ID + QStringLiteral(" 2.0.0\npad_top:2\nbgcolor:#ff0000ff\n")));
    auto* colorButton = dialog->findChild<ColorPushButton*>();
    ASSERT_NE(colorButton, nullptr);
    // A 16 x 16 swatch, whose centre pixel (8,8) is checked below.
    EXPECT_EQ(colorButton->size(), QSize(16, 16));

    // The user points at red and cancels: the preview showed red meanwhile, then blue again.
    QColor shownMeanwhile;
    // execAnswer runs in place of the picker's modal loop, so changing the current colour inside
    // it shows the live preview before the answer is returned.
    m_prompts.execAnswer = [&](QDialog* colorDialog) {
        auto* picker = qobject_cast<QColorDialog*>(colorDialog);
        EXPECT_NE(picker, nullptr);
        picker->setCurrentColor(Qt::red);
        shownMeanwhile = dialog->getImage()->pixelColor(0, 0);
        return int(QDialog::Rejected);
    };
    colorButton->click();
    EXPECT_EQ(shownMeanwhile, QColor(Qt::red));
    // Cancelling restores the old colour in the preview, the settings text and the button icon
    // alike.
    EXPECT_EQ(dialog->getImage()->pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_TRUE(dialog->getSettingsString().endsWith("bgcolor:#ff0000ff\n"));
    EXPECT_EQ(colorButton->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::blue));

    m_prompts.execAnswer = [](QDialog* colorDialog) {
        qobject_cast<QColorDialog*>(colorDialog)->setCurrentColor(QColor(0, 255, 0));
        return int(QDialog::Accepted);
    };
    colorButton->click();
    EXPECT_EQ(dialog->getImage()->pixelColor(0, 0), QColor(0, 255, 0));
    EXPECT_TRUE(dialog->getSettingsString().endsWith("bgcolor:#ff00ff00\n"));
    EXPECT_EQ(colorButton->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(0, 255, 0));
    // The accepted colour matches no preset, so the store falls back to the blank entry.
    EXPECT_EQ(storeCombo(dialog.get())->currentIndex(), 0);
}

} // namespace
} // namespace dialogstest
