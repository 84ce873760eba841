// The palette text export dialog: presets, live preview, encodings and settings.

#include "dialogs/palettetextencoderdialog.h"

#include "model/fixedpalettes.h"
#include "settingsdialogfixture.h"
#include "shownlabeltext.h"

#include <QBuffer>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QTextStream>

#include <climits>
#include <memory>

namespace dialogstest
{
namespace
{

// Drives palette text export dialogs built over the fixture's settings store, checking how the
// four template fields and the encoding combo turn a palette into the preview and into encode()
// output. makeDialog can hide the encoding group, and edit() reaches the template fields by child
// order. Most tests use a two-entry palette, red then blue, so that each preset's full output can
// be written out. encodingCombo is the one combo box that is not the store's.
const QString ID = QStringLiteral("palette_textencode");

// Channels are 16-bit; 0xff00 prints as ff in every preset, so the entries read as #ff0000 and
// #0000ff.
Palette<unsigned int> twoColors()
{
    Palette<unsigned int> palette;
    palette.addColor(0xff00, 0x0000, 0x0000, 0xffff);
    palette.addColor(0x0000, 0x0000, 0xff00, 0xffff);
    return palette;
}

class PaletteTextEncoderDialogTest : public SettingsDialogTest
{
protected:
    std::unique_ptr<PaletteTextEncoderDialog> makeDialog(
        const Palette<unsigned int>& palette = twoColors(), bool showEncoding = true)
    {
        return std::make_unique<PaletteTextEncoderDialog>(
            nullptr, QStringLiteral("Export palette as text"), &m_db, palette, showEncoding);
    }
    // Indices 0 to 3 are header, entry, divider and footer, as the keystroke test shows by where
    // each typed character lands.
    static QLineEdit* edit(PaletteTextEncoderDialog& dialog, int index)
    {
        return dialog.findChildren<QLineEdit*>().at(index);
    }
    static QString preview(PaletteTextEncoderDialog& dialog)
    {
        return dialog.findChild<QTextEdit*>()->toPlainText();
    }
    // Returns nullptr when no combo besides the store's exists; with the group hidden one is still
    // found.
    static QComboBox* encodingCombo(PaletteTextEncoderDialog& dialog)
    {
        for (QComboBox* combo : dialog.findChildren<QComboBox*>()) {
            if (combo != storeCombo(&dialog))
                return combo;
        }
        return nullptr;
    }
};

TEST_F(PaletteTextEncoderDialogTest, FrameAndFirstUse)
{
    auto dialog = makeDialog();
    EXPECT_EQ(dialog->windowTitle(), "Export palette as text");
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    // SetFixedSize pins the dialog to its layout's size hint.
    EXPECT_EQ(dialog->layout()->sizeConstraint(), QLayout::SetFixedSize);
    EXPECT_EQ(storeEntries(dialog.get()),
        QStringList({ "", "html table", "css #1", "css #2", "JavaScript #1", "JavaScript #2", "hex text",
            "hext text compact", "json #1", "json #2" }));
    // First use: the first preset, an HTML table.
    EXPECT_EQ(storeCombo(dialog.get())->currentText(), "html table");
    EXPECT_EQ(preview(*dialog),
        "<table>\n   <tr width=\"1\"><td style=\"background-color:#ff0000\"></td></tr>\n"
        "   <tr width=\"1\"><td style=\"background-color:#0000ff\"></td></tr>\n</table>");
    const QStringList items { "ASCII", "LATIN1", "UTF-8", "UTF-16" };
    QComboBox* encoding = encodingCombo(*dialog);
    ASSERT_NE(encoding, nullptr);
    ASSERT_EQ(encoding->count(), items.size());
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(encoding->itemText(i), items[i]);
    // ASCII is the first-use encoding.
    EXPECT_EQ(encoding->currentText(), "ASCII");
    QStringList groups;
    for (QGroupBox* group : dialog->findChildren<QGroupBox*>())
        groups << group->title();
    EXPECT_EQ(groups, QStringList({ "Definition", "Encoding" }));
}

TEST_F(PaletteTextEncoderDialogTest, EveryPresetIsItsOwnSettingsText)
{
    auto dialog = makeDialog();
    // Index 0 is the blank entry and is skipped; each preset must reproduce its stored preset text
    // exactly.
    for (int number = 1; number <= 9; ++number) {
        SCOPED_TRACE(number);
        storeCombo(dialog.get())->setCurrentIndex(number);
        const QString text = ID + QStringLiteral(" 2.0.0\n") + dialog->getSettingsString();
        EXPECT_EQ(text, presetText(ID, number));
    }
}

TEST_F(PaletteTextEncoderDialogTest, PresetsOnTwoColors)
{
    struct PresetCase {
        int number;
        const char* text;
    };
    // Preset 7 has no divider, so both entries run together as ff0000 then 0000ff.
    const PresetCase cases[] = {
        { 2, ".pal0 { background-color: #ff0000; }\n.pal1 { background-color: #0000ff; }\n" },
        { 3, ".pal0 { background-color: rgb(255, 0, 0); }\n.pal1 { background-color: rgb(0, 0, 255); }\n" },
        { 4, "var palette = [\"#ff0000\", \"#0000ff\"];" },
        { 5, "var palette = [[255, 0, 0], [0, 0, 255]];" },
        { 6, "#ff0000\n#0000ff" },
        { 7, "ff00000000ff" },
        { 8, "[\n   \"#ff0000\",\n   \"#0000ff\"]\n" },
        { 9, "[\n   [255, 0, 0],\n   [0, 0, 255]]\n" },
    };
    auto dialog = makeDialog();
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(c.number);
        storeCombo(dialog.get())->setCurrentIndex(c.number);
        EXPECT_EQ(preview(*dialog), QString::fromUtf8(c.text));
    }
}

// A template's tool tip shows its letters as they are, HTML tags and blanks
// included, for every preset and for typed text.
TEST_F(PaletteTextEncoderDialogTest, TemplateToolTipsShowTheTemplateAsItIs)
{
    auto dialog = makeDialog();
    for (int number = 1; number <= 9; ++number) {
        SCOPED_TRACE(number);
        storeCombo(dialog.get())->setCurrentIndex(number);
        for (int index = 0; index < 4; ++index) {
            const QLineEdit* field = edit(*dialog, index);
            // shownLabelText renders the tip the way a label would, so even a template that looks
            // like HTML must come back letter for letter.
            EXPECT_EQ(vxtest::shownLabelText(field->toolTip()), field->text()) << index;
        }
    }
    // The html table's entry: Qt would take it for HTML and draw an empty cell.
    storeCombo(dialog.get())->setCurrentIndex(1);
    // Confirms that the html table entry really begins with blanks and a tag, so the loop above
    // covered that case.
    EXPECT_TRUE(edit(*dialog, 1)->text().startsWith(QLatin1String("   <tr")));
    for (const char* typed : { "<b>bold</b>  &amp; two blanks", "plain", "" }) {
        SCOPED_TRACE(typed);
        edit(*dialog, 1)->setText(QString::fromUtf8(typed));
        EXPECT_EQ(vxtest::shownLabelText(edit(*dialog, 1)->toolTip()), QString::fromUtf8(typed));
    }
    EXPECT_EQ(edit(*dialog, 1)->toolTip(), QString()); // no tip for an empty template
}

TEST_F(PaletteTextEncoderDialogTest, EveryKeystrokeAndEncodingUpdatesThePreview)
{
    auto dialog = makeDialog();
    // Preset 7 has entry %R%G%B and empty header, divider and footer, so where each typed
    // character appears shows which field it went into.
    storeCombo(dialog.get())->setCurrentIndex(7);
    QTest::keyClicks(edit(*dialog, 0), "<");
    EXPECT_EQ(preview(*dialog), "<ff00000000ff");
    // The store now shows the current state, not the preset.
    EXPECT_EQ(storeCombo(dialog.get())->currentIndex(), 0);
    QTest::keyClicks(edit(*dialog, 2), "|");
    EXPECT_EQ(preview(*dialog), "<ff0000|0000ff");
    // %i adds each entry's index, 0 and 1, after the entry: <ff0000 0 | 0000ff 1.
    QTest::keyClicks(edit(*dialog, 1), "%i");
    EXPECT_EQ(preview(*dialog), "<ff00000|0000ff1");
    QTest::keyClicks(edit(*dialog, 3), ">");
    EXPECT_EQ(preview(*dialog), "<ff00000|0000ff1>");

    // Reapplying preset 7 restores its templates; changing only the encoding then drops the store
    // to the blank entry while the preview text stays the same.
    storeCombo(dialog.get())->setCurrentIndex(7);
    encodingCombo(*dialog)->setCurrentIndex(3);
    EXPECT_EQ(storeCombo(dialog.get())->currentIndex(), 0);
    EXPECT_TRUE(dialog->getSettingsString().endsWith("encoding:UTF-16\n"));
    EXPECT_EQ(preview(*dialog), "ff00000000ff");

    QString header, entry, divider, footer;
    // The preset's templates survive the encoding change.
    dialog->getTemplates(header, entry, divider, footer);
    EXPECT_EQ(QStringList({ header, entry, divider, footer }), QStringList({ "", "%R%G%B", "", "" }));
}

TEST_F(PaletteTextEncoderDialogTest, TheWholeTextOfLargePalettesIsExportedButNotPreviewed)
{
    // A text edit takes too long for a keystroke to fill with tens of thousands of lines.
    auto dialog = makeDialog(createHuePalette(20000));
    // Preset 6 puts one entry per line: 16383 newlines mean the preview stops at 16384 entries,
    // while encode with INT_MAX writes all 20000 entries, 19999 newlines.
    storeCombo(dialog.get())->setCurrentIndex(6);
    const QString shown = preview(*dialog);
    EXPECT_EQ(shown.count('\n'), 16383);
    EXPECT_TRUE(shown.startsWith("#ff0000\n"));
    QString text;
    QTextStream stream(&text);
    dialog->encode(stream, INT_MAX);
    stream.flush();
    EXPECT_EQ(text.count('\n'), 19999);
    // The exported text begins with the whole preview plus a newline, so the preview is cut at an
    // entry boundary.
    EXPECT_TRUE(text.startsWith(shown + '\n'));
}

TEST_F(PaletteTextEncoderDialogTest, EmptyPaletteGivesHeaderAndFooter)
{
    // Preset 4 with no entries keeps only header and footer.
    auto dialog = makeDialog(Palette<unsigned int>());
    storeCombo(dialog.get())->setCurrentIndex(4);
    EXPECT_EQ(preview(*dialog), "var palette = [];");
}

TEST_F(PaletteTextEncoderDialogTest, WithoutEncodingGroupTheEncodingStillCounts)
{
    // Settings stored under this key are loaded at construction; entry %r prints the red channel
    // in decimal, 255 then 0, joined by the divider.
    QSettings().setValue(QStringLiteral("dialog_palette_textencode_settings"),
        QStringLiteral("header:\nentry:%r\ndivider:,\nbottom:\nencoding:UTF-8\n"));
    auto dialog = makeDialog(twoColors(), false);
    EXPECT_EQ(dialog->windowTitle(), "Export palette as text");
    QStringList groups;
    for (QGroupBox* group : dialog->findChildren<QGroupBox*>())
        groups << group->title();
    EXPECT_EQ(groups, QStringList({ "Definition" }));
    // The combo still exists but is hidden, so the stored UTF-8 choice still reaches
    // getSettingsString.
    EXPECT_TRUE(encodingCombo(*dialog)->isHidden());
    EXPECT_EQ(preview(*dialog), "255,0");
    EXPECT_TRUE(dialog->getSettingsString().endsWith("encoding:UTF-8\n"));
}

TEST_F(PaletteTextEncoderDialogTest, UnknownEncodingKeepsTheChoiceAndTakesTheTemplates)
{
    auto dialog = makeDialog();
    // UTF-8 is chosen first, so the test can show that an unknown name leaves the previous choice
    // in place.
    encodingCombo(*dialog)->setCurrentIndex(2);
    // The text is still accepted; header (, entry %g and bottom ) give (00), green being 0 in both
    // entries.
    ASSERT_TRUE(dialog->applySettingsString(
        ID + QStringLiteral(" 2.0.0\nheader:(\nentry:%g\nbottom:)\nencoding:EBCDIC\n")));
    EXPECT_EQ(encodingCombo(*dialog)->currentText(), "UTF-8");
    EXPECT_EQ(preview(*dialog), "(00)");
}

TEST_F(PaletteTextEncoderDialogTest, EncodeWritesTheChosenEncoding)
{
    struct EncodingCase {
        int index;
        QByteArray bytes;
    };
    Palette<unsigned int> palette = twoColors();
    // The name holds é as UTF-8 bytes and %n in the header writes it, so the bytes for é differ
    // between encodings.
    palette.setAttribute(ATTRIBUTE_NAME, "Caf\xc3\xa9");
    auto dialog = makeDialog(palette);
    ASSERT_TRUE(dialog->applySettingsString(
        ID + QStringLiteral(" 2.0.0\nheader:%n:\nentry:%R\ndivider:,\nbottom:\nencoding:ASCII\n")));
    // LATIN1 writes é as the single byte e9 and UTF-8 as c3 a9; the UTF-16 literal needs its
    // length 20 because it holds zero bytes, and \0000 is a zero byte followed by the digit 0,
    // since an octal escape stops after three digits.
    const EncodingCase cases[] = {
        { 1, QByteArray("Caf\xe9:ff,00") },
        { 2, QByteArray("Caf\xc3\xa9:ff,00") },
        // Little-endian, no byte order mark.
        { 3, QByteArray("C\0a\0f\0\xe9\0:\0f\0f\0,\0000\0000\0", 20) },
    };
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.index);
        encodingCombo(*dialog)->setCurrentIndex(c.index);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        QTextStream stream(&buffer);
        // 262140 is far above two entries, so the whole palette is written.
        dialog->encode(stream, 262140);
        stream.flush();
        // Comparing hex strings makes a mismatch print readable bytes.
        EXPECT_EQ(bytes.toHex(' ').toStdString(), c.bytes.toHex(' ').toStdString());
    }
    // At most maximumEntries entries.
    QString text;
    QTextStream stream(&text);
    // A limit of 1 keeps the header and the first entry, with no divider and no second entry.
    dialog->encode(stream, 1);
    stream.flush();
    EXPECT_EQ(text, QString::fromUtf8("Caf\xc3\xa9:ff"));
}

} // namespace
} // namespace dialogstest
