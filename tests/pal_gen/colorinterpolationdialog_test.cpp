// The interpolation dialog: bars and editor, presets (the tenth applies
// nothing), the settings text with ticks and its refusals, and the editor's
// edits of the selected tick.

#include "generatordialogtest.h"
#include "pal_gen/colorinterpolationdialog.h"
#include "utils/qt/colorwidgets/palettebar.h"
#include "utils/qt/colorwidgets/selectcolorbutton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSlider>
#include <QSpinBox>

using palgentest::GeneratorDialogTest;

namespace
{

using Tick = ColorTicksBar::Tick;

// Forces alpha opaque on a 24-bit colour. Colour space 0 is RGB and function 0 is linear, the
// values a tick gets when the settings text omits those fields.
Tick tick(int index, unsigned int rgb, int colorSpace = 0, int function = 0)
{
    return Tick { index, 0xFF000000u | rgb, colorSpace, function };
}

// Builds on GeneratorDialogTest, whose m_db, record, applyText, choosePreset, storeEntries and
// m_emitted are used throughout. After record, m_emitted is checked to gain one palette per
// change.
class ColorInterpolationDialogTest : public GeneratorDialogTest
{
protected:
    // The third argument is the largest palette size; Frame shows it becoming the size slider's
    // maximum.
    std::unique_ptr<ColorInterpolationDialog> makeDialog(int maximum = 1024)
    {
        return std::make_unique<ColorInterpolationDialog>(nullptr, &m_db, maximum);
    }

    static ColorTicksBar* bar(QWidget& dialog) { return dialog.findChild<ColorTicksBar*>(); }
    // Copies the bar's tick vector, so the result does not follow later edits.
    static std::vector<Tick> ticks(QWidget& dialog) { return *bar(dialog)->getTicks(); }

    /// The editor's controls: index spin box, colour button, function and colour-space combos.
    struct Editor {
        QSpinBox* index;
        SelectColorButton* color;
        QComboBox* function;
        QComboBox* colorSpace;
    };
    // Finds controls by shape, not by name: the spin box with range 0..256 is the index, the
    // 2-item combo is the function and the 12-item combo is the colour space. A control that is
    // not found stays null, which Frame asserts against.
    static Editor editor(QWidget& dialog)
    {
        Editor found {};
        for (QSpinBox* box : dialog.findChildren<QSpinBox*>()) {
            if (box->maximum() == 256 && box->minimum() == 0)
                found.index = box;
        }
        found.color = dialog.findChild<SelectColorButton*>();
        for (QComboBox* combo : dialog.findChildren<QComboBox*>()) {
            if (combo->count() == 2)
                found.function = combo;
            if (combo->count() == 12)
                found.colorSpace = combo;
        }
        return found;
    }

    /// A left press on the ticks bar at cell.
    static void pressAt(QWidget& dialog, int cell)
    {
        // The bar is 512 pixels wide for 256 cells, so cell c sits at x = 2c, and y = 8 lies
        // inside its 17-pixel height.
        QMouseEvent event(
            QEvent::MouseButtonPress, QPointF(2 * cell, 8), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar(dialog), &event);
        // A matching release ends the click, so nothing stays pressed for the next call.
        QMouseEvent release(
            QEvent::MouseButtonRelease, QPointF(2 * cell, 8), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bar(dialog), &release);
    }
};

TEST_F(ColorInterpolationDialogTest, Frame)
{
    auto dialog = makeDialog(2048);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Generate palette by interpolation"));
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    const QStringList entries = storeEntries(*dialog);
    // There are eleven entries, and the last is named Predefined #10.
    ASSERT_EQ(entries.size(), 11);
    EXPECT_EQ(entries.last(), QStringLiteral("Predefined #10"));
    const QList<PaletteBar*> bars = dialog->findChildren<PaletteBar*>();
    ASSERT_EQ(bars.size(), 2);
    EXPECT_EQ(bars[0]->size(), QSize(512, 8));
    EXPECT_EQ(bars[1]->size(), QSize(512, 16));
    EXPECT_EQ(bar(*dialog)->size(), QSize(512, 17));
    const Editor e = editor(*dialog);
    ASSERT_NE(e.index, nullptr);
    ASSERT_NE(e.color, nullptr);
    ASSERT_NE(e.function, nullptr);
    ASSERT_NE(e.colorSpace, nullptr);
    // Nothing is selected yet, so every editor control starts disabled.
    for (QWidget* control : std::initializer_list<QWidget*> { e.index, e.color, e.function, e.colorSpace })
        EXPECT_FALSE(control->isEnabled());
    EXPECT_EQ(e.function->itemText(1), QStringLiteral("sigmoid"));
    EXPECT_EQ(e.colorSpace->itemText(0), QStringLiteral("RGB"));
    EXPECT_EQ(e.colorSpace->itemText(11), QStringLiteral("HunterLab"));
    const QSlider* size = dialog->findChild<QSlider*>();
    EXPECT_EQ(size->maximum(), 2048);
    // A maximum of 2048 gives slider ticks every 128.
    EXPECT_EQ(size->tickInterval(), 128);
    // Preset 1 was applied at construction.
    EXPECT_EQ(ticks(*dialog),
        (std::vector<Tick> {
            tick(0, 0), tick(64, 0xaa0000), tick(128, 0xaa00ff), tick(192, 0xffff00), tick(255, 0xffffff) }));
}

TEST_F(ColorInterpolationDialogTest, PresetsApplyAndTheTenthAppliesNothing)
{
    auto dialog = makeDialog();
    record(*dialog);
    // The size is set first, so every preset's emitted palette has 300 entries, and the presets
    // change only the ticks.
    ASSERT_TRUE(applyText(*dialog, QStringLiteral("size:300\n")));
    // Presets 4 and 5 mix ticks in colour space 9 with RGB ones.
    const std::vector<std::vector<Tick>> expected = {
        { tick(0, 0), tick(64, 0xaa0000), tick(128, 0xaa00ff), tick(192, 0xffff00), tick(255, 0xffffff) },
        { tick(0, 0), tick(64, 0x00007f), tick(128, 0x00aa7f), tick(192, 0xaaffff), tick(255, 0xffffff) },
        { tick(0, 0), tick(32, 0x0000ff), tick(64, 0x00ff7f), tick(96, 0x0055ff), tick(128, 0xff007f),
            tick(192, 0xffff00), tick(255, 0xffffff) },
        { tick(0, 0, 9), tick(128, 0x55ffff, 9), tick(255, 0xffffff) },
        { tick(0, 0, 9), tick(67, 0x008f31), tick(128, 0x55ffff, 9), tick(255, 0xffffff) },
        { tick(0, 0), tick(67, 0xff007f), tick(128, 0xffaaff), tick(255, 0xffffff) },
        { tick(0, 0), tick(64, 0x0000ff), tick(128, 0xff55ff), tick(192, 0xffff00), tick(224, 0xffffff),
            tick(255, 0xffff00) },
        { tick(0, 0), tick(46, 0x008f31), tick(74, 0xce957a), tick(101, 0xbe2cdb), tick(171, 0x59e4d1),
            tick(210, 0x03175c), tick(255, 0xffff00) },
        { tick(0, 0), tick(53, 0x252afc), tick(98, 0x91999a), tick(157, 0x711e01), tick(202, 0x026087),
            tick(255, 0xff0000) },
    };
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        m_emitted.clear();
        choosePreset(*dialog, n);
        const std::vector<Tick>& want = expected[static_cast<size_t>(n - 1)];
        EXPECT_EQ(ticks(*dialog), want);
        // No preset carries a size.
        ASSERT_EQ(m_emitted.size(), 1u);
        EXPECT_EQ(m_emitted[0].colors, ColorTicksBar::createPalette(want, 300).colors);
    }
    m_emitted.clear();
    // Preset 10 emits nothing and leaves preset 9's ticks in place.
    choosePreset(*dialog, 10);
    EXPECT_TRUE(m_emitted.empty());
    EXPECT_EQ(ticks(*dialog), expected.back());
}

TEST_F(ColorInterpolationDialogTest, SettingsTextRoundTripsAndRepeatsOmittedFields)
{
    auto dialog = makeDialog();
    // Colours are decimal ARGB words: 4278190080 is opaque black and 4294901760 is opaque red.
    // Each tick ends with tickend, and size comes last.
    const QString text
        = QStringLiteral("index:0\ncolor:4278190080\ncolorSpace:3\nfunction:1\ntickend\n"
                         "index:100\ncolor:4294901760\ncolorSpace:0\nfunction:0\ntickend\n"
                         "index:256\ncolor:4278255615\ncolorSpace:11\nfunction:0\ntickend\nsize:99\n");
    ASSERT_TRUE(applyText(*dialog, text));
    EXPECT_EQ(dialog->getSettingsString(), text);
    // A second dialog given the first's text must print it back unchanged and emit once, the
    // palette for those ticks at size 99.
    auto other = makeDialog();
    record(*other);
    ASSERT_TRUE(applyText(*other, dialog->getSettingsString()));
    EXPECT_EQ(other->getSettingsString(), text);
    ASSERT_EQ(m_emitted.size(), 1u);
    EXPECT_EQ(m_emitted[0].colors, ColorTicksBar::createPalette(ticks(*dialog), 99).colors);

    // The second tick repeats the first's colour space and function.
    ASSERT_TRUE(applyText(*dialog,
        QStringLiteral(
            "index:0\ncolor:4278190080\ncolorSpace:4\nfunction:1\ntickend\nindex:255\ncolor:4294967295\n"
            "tickend\n")));
    EXPECT_EQ(ticks(*dialog), (std::vector<Tick> { tick(0, 0, 4, 1), tick(255, 0xffffff, 4, 1) }));
    // A text without a size keeps the size from before.
    EXPECT_TRUE(dialog->getSettingsString().endsWith(QStringLiteral("size:99\n")));
    // A first tick without fields is black, RGB and linear.
    ASSERT_TRUE(applyText(*dialog, QStringLiteral("tickend\n")));
    EXPECT_EQ(ticks(*dialog), (std::vector<Tick> { tick(0, 0) }));
}

// Settings texts are outside input: huge or unsorted indices are bounded by the bar, values that
// cannot be applied refuse the whole text.
TEST_F(ColorInterpolationDialogTest, HostileSettingsStayBounded)
{
    auto dialog = makeDialog(65536);
    record(*dialog);
    // Indices above the bar and below zero are clamped into 0..256, and the ticks come out sorted:
    // four ticks running from 0 through 7 to 256.
    ASSERT_TRUE(applyText(*dialog,
        QStringLiteral("index:2000000000\ncolor:4294967295\ntickend\nindex:-5\ntickend\nindex:7\ntickend\n"
                       "index:2000000000\ntickend\nsize:65536\n")));
    const std::vector<Tick> bounded = ticks(*dialog);
    ASSERT_EQ(bounded.size(), 4u);
    EXPECT_EQ(bounded.front().index, 0);
    EXPECT_EQ(bounded[1].index, 7);
    EXPECT_EQ(bounded.back().index, 256);
    ASSERT_EQ(m_emitted.size(), 1u);
    EXPECT_EQ(m_emitted[0].colors.size(), 65537u);

    const QString before = dialog->getSettingsString();
    // Each refused text has one bad field: a non-number index, a negative or named colour, colour
    // space 12 (one past the last, 11), function 2, or a non-number size. A refusal leaves the
    // settings text as it was.
    for (const char* refused : { "index:x\ntickend\n", "color:-1\ntickend\n", "color:red\ntickend\n",
             "colorSpace:12\ntickend\n", "function:2\ntickend\n", "size:big\n" }) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(applyText(*dialog, QString::fromLatin1(refused)));
        EXPECT_EQ(dialog->getSettingsString(), before);
    }
}

TEST_F(ColorInterpolationDialogTest, EditorEditsTheSelectedTick)
{
    auto dialog = makeDialog();
    ASSERT_TRUE(applyText(*dialog,
        QStringLiteral(
            "index:0\ncolor:4278190080\ntickend\nindex:100\ncolor:4294901760\ntickend\n"
            "index:200\ncolor:4278255360\ntickend\nindex:255\ncolor:4294967295\ntickend\nsize:256\n")));
    record(*dialog);
    const Editor e = editor(*dialog);
    // Nothing selected: the editor is disabled and changes nothing.
    e.function->setCurrentIndex(1);
    // The function change just above happened with no tick selected, so nothing was emitted.
    EXPECT_TRUE(m_emitted.empty());

    // Selecting the tick at 100 loads its index and colour into the editor without emitting
    // anything.
    pressAt(*dialog, 100);
    EXPECT_TRUE(e.index->isEnabled());
    EXPECT_EQ(e.index->value(), 100);
    EXPECT_EQ(e.color->color(), QColor(255, 0, 0));
    EXPECT_TRUE(m_emitted.empty());

    // A middle tick stays between its neighbours, as when dragged.
    e.index->setValue(230);
    // 230 is past the next tick at 200, so the index stops there and the spin box is set back to
    // 200.
    EXPECT_EQ(ticks(*dialog)[1].index, 200);
    EXPECT_EQ(e.index->value(), 200);
    e.index->setValue(150);
    EXPECT_EQ(ticks(*dialog)[1].index, 150);
    e.colorSpace->setCurrentIndex(3);
    e.function->setCurrentIndex(1);
    e.color->setColor(QColor(1, 2, 3));
    EXPECT_EQ(ticks(*dialog)[1], tick(150, 0x010203, 3, 1));
    // Five edits give five palettes: the moves to 200 and to 150, then the colour space, the
    // function and the colour.
    ASSERT_EQ(m_emitted.size(), 5u);
    EXPECT_EQ(m_emitted.back().colors, ColorTicksBar::createPalette(ticks(*dialog), 256).colors);

    // The end ticks keep their places.
    pressAt(*dialog, 255);
    // The end ticks ignore new indices, and the spin box returns to 255.
    e.index->setValue(10);
    EXPECT_EQ(ticks(*dialog).back().index, 255);
    EXPECT_EQ(e.index->value(), 255);
    pressAt(*dialog, 0);
    e.index->setValue(10);
    EXPECT_EQ(ticks(*dialog).front().index, 0);
}

TEST_F(ColorInterpolationDialogTest, SizeAndSeedTicks)
{
    auto dialog = makeDialog();
    record(*dialog);
    // Ticks given as index and colour pairs take RGB with the default function, and they emit one
    // 256-entry palette.
    dialog->setTicks({ { 0, 0x000000 }, { 255, 0xffffff } });
    EXPECT_EQ(ticks(*dialog), (std::vector<Tick> { tick(0, 0), tick(255, 0xffffff) }));
    ASSERT_EQ(m_emitted.size(), 1u);
    ASSERT_EQ(m_emitted[0].colors.size(), 256u);
    EXPECT_EQ(m_emitted[0].colors[128], RGBAColor<unsigned int>(32768, 32768, 32768, 65535));

    // Moving the size slider emits again, this time with the new size.
    dialog->findChild<QSlider*>()->setValue(512);
    ASSERT_EQ(m_emitted.size(), 2u);
    EXPECT_EQ(m_emitted[1].colors.size(), 511u);
    // The preview bar always shows 256 entries.
    EXPECT_EQ(dialog->findChildren<PaletteBar*>()[1]->width(), 512);
}

// Ticks at the entries of a long palette: the scale and the size follow the
// palette, the settings text carries the scale, and a hostile scale stays
// within the largest maximum palette size.
TEST_F(ColorInterpolationDialogTest, EntryTicksKeepTheirEntries)
{
    auto dialog = makeDialog(1024);
    record(*dialog);
    // These tick indices are entries of a 2048-entry palette, beyond the 1024 maximum given to the
    // dialog. Both the scale and the slider go to 2048.
    dialog->setEntryTicks(
        { { 0, 0x000000 }, { 100, 0xff0000 }, { 700, 0x00ff00 }, { 2047, 0x0000ff } }, 2048);
    EXPECT_EQ(bar(*dialog)->getScale(), 2048);
    EXPECT_EQ(dialog->findChild<QSlider*>()->value(), 2048);
    ASSERT_FALSE(m_emitted.empty());
    const Palette<unsigned int>& palette = m_emitted.back();
    ASSERT_EQ(palette.colors.size(), 2048u);
    // Each tick's colour lands exactly on its entry, with its channels in the high bytes.
    EXPECT_EQ(palette.colors[100], RGBAColor<unsigned int>(0xff00, 0, 0, 65535));
    EXPECT_EQ(palette.colors[700], RGBAColor<unsigned int>(0, 0xff00, 0, 65535));
    EXPECT_EQ(palette.colors[2047], RGBAColor<unsigned int>(0, 0, 0xff00, 65535));

    const QString text = dialog->getSettingsString();
    // The scale line comes first in the settings text and survives a round trip into a second
    // dialog.
    EXPECT_TRUE(text.startsWith(QStringLiteral("scale:2048\nindex:0\n"))) << text.toStdString();
    auto other = makeDialog(1024);
    ASSERT_TRUE(applyText(*other, text));
    EXPECT_EQ(other->getSettingsString(), text);
    // A text without a scale is back on 256 cells, and the size within the maximum.
    ASSERT_TRUE(applyText(*other, QStringLiteral("index:0\ntickend\nindex:2000\ntickend\nsize:2048\n")));
    EXPECT_EQ(bar(*other)->getScale(), 256);
    EXPECT_EQ(ticks(*other).back().index, 256);
    EXPECT_EQ(other->findChild<QSlider*>()->value(), 1024);

    ASSERT_TRUE(applyText(*other,
        QStringLiteral("scale:2000000000\nindex:0\ntickend\nindex:2000000000\ntickend\nsize:2000000000\n")));
    // Scale, index and size of 2000000000 are all held at 65536.
    EXPECT_EQ(bar(*other)->getScale(), 65536);
    EXPECT_EQ(ticks(*other).back().index, 65536);
    EXPECT_EQ(other->findChild<QSlider*>()->value(), 65536);
    // A non-number scale makes the whole text refused.
    EXPECT_FALSE(applyText(*other, QStringLiteral("scale:wide\n")));
}

} // namespace
