// Palette text export, the palette clipboard format, the palette picture and
// palette printing, the way a user reaches them through the main window, with
// the files checked by other readers: Python's json and codecs, node,
// ImageMagick's identify and poppler.

#include "mainwindowfixture.h"
#include "printedpage.h"

#include "dialogs/paletterenderdialog.h"
#include "dialogs/palettetextencoderdialog.h"
#include "formats/filesizelimit.h"
#include "macros/vexilloramacroaction.h"
#include "model/fixedpalettes.h"
#include "testsupport.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <array>
#include <cstdint>

namespace apptest
{
namespace
{

/// Red, green, blue of the palette every export here starts from.
const std::vector<std::array<int, 3>> COLORS { { 255, 0, 0 }, { 0, 128, 0 }, { 0, 0, 255 }, { 250, 200, 10 },
    { 1, 2, 3 } };

// Builds the five-entry palette from COLORS with 16-bit channels. Each 8-bit value is multiplied
// by 256, so 255 becomes 65280 (0xff00) and alpha is full at 65535. An export that writes the high
// byte of each channel therefore reads back exactly as COLORS.
Palette<unsigned int> fixedPalette()
{
    Palette<unsigned int> palette;
    for (const auto& c : COLORS)
        palette.addColor(c[0] * 256u, c[1] * 256u, c[2] * 256u, 65535u);
    // The name "fixed" is what the %n in the encoding test's header template prints.
    palette.setAttribute(ATTRIBUTE_NAME, "fixed");
    return palette;
}

/// COLORS as the JSON text [[r, g, b], ...].
QByteArray colorsJson()
{
    // The compact form has no spaces, e.g. [[255,0,0],[0,128,0],...]. This matches both Python's
    // json.dumps with separators (",", ":") and node's JSON.stringify, so either reader's output
    // compares byte for byte.
    QJsonArray all;
    for (const auto& c : COLORS)
        all.append(QJsonArray { c[0], c[1], c[2] });
    return QJsonDocument(all).toJson(QJsonDocument::Compact);
}

// Returns the first combo box inside the dialog's DialogSettingsIO child. Both the text encoder
// dialog and the clipboard format dialog pick their preset through it by index, 1 to 9 in this
// file.
QComboBox* storeCombo(QDialog* dialog)
{
    return dialog->findChild<DialogSettingsIO*>()->findChild<QComboBox*>();
}

class PaletteExportTest : public MainWindowTest
{
protected:
    // Each test starts with a window showing fixedPalette. The ASSERT stops the test before any
    // export if the temporary output folder could not be made.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(m_out.isValid());
        newWindow(fixedPalette());
    }
    void newWindow(const Palette<unsigned int>& palette)
    {
        // The old window is destroyed before the next one is made, so at most one main window
        // exists at a time.
        m_window.reset();
        m_window = makeWindow();
        m_window->setCurrentPalette(palette, 0, QString(), false, false, true);
        // Switches macro recording on by slot name through Qt's meta-object system, so the export
        // and print steps below appear in macroSteps().
        QMetaObject::invokeMethod(m_window.get(), "macroRecord");
    }
    void trigger(const QString& name) { MainWindowTest::trigger(*m_window, name); }
    /// Exports the palette as text with a preset and, when settings is not empty, that settings text.
    void exportText(int preset, const QString& fileName, const QString& settings = QString())
    {
        // Answers the encoder dialog by choosing the preset. A settings text is applied after
        // that, so its templates override the preset's.
        m_prompts->onExec = [preset, settings](QDialog* dialog) {
            EXPECT_NE(qobject_cast<PaletteTextEncoderDialog*>(dialog), nullptr);
            storeCombo(dialog)->setCurrentIndex(preset);
            if (!settings.isEmpty()) {
                EXPECT_TRUE(qobject_cast<PaletteTextEncoderDialog*>(dialog)->applySettingsString(settings));
            }
            return int(QDialog::Accepted);
        };
        // Queues the answer to the save dialog. An empty name, as CancellingWritesNothing passes,
        // stands for a cancelled file dialog. The empty second field leaves the offered file type
        // unchanged.
        m_prompts->files.push_back({ fileName, QString() });
        trigger("exportPaletteTextAct");
    }
    QString output(const QString& name) const { return m_out.filePath(name); }
    // Lists the recorded action names in order, duplicates included, so count() tells how many
    // times an action was noted.
    QStringList macroSteps() const
    {
        QStringList steps;
        for (const VexilloraMacroAction* step : m_window->getMacroSystem().getActions())
            steps << step->getName();
        return steps;
    }

    // Every file lands in this folder, which QTemporaryDir deletes with the fixture.
    QTemporaryDir m_out;
    std::unique_ptr<VexilloraMainWindow> m_window;
};

TEST_F(PaletteExportTest, EveryTextPresetReadsBackInItsLanguage)
{
    // How each preset's file is read back: a Python reader printing [[r, g, b], ...],
    // or node evaluating the JavaScript.
    const char* const reader = R"PY(
import html.parser, json, re, sys
preset, path = int(sys.argv[1]), sys.argv[2]
text = open(path, encoding="ascii").read()
def hexes(values):
    return [[int(h[i:i + 2], 16) for i in (0, 2, 4)] for h in values]
if preset == 1:
    class Cells(html.parser.HTMLParser):
        colors = []
        def handle_starttag(self, tag, attrs):
            if tag == "td":
                self.colors.append(dict(attrs)["style"].split("#")[1])
    cells = Cells()
    cells.feed(text)
    assert text.startswith("<table>\n") and text.endswith("</table>")
    colors = hexes(cells.colors)
elif preset == 2:
    rules = re.findall(r"^\.pal(\d+) \{ background-color: #([0-9a-f]{6}); \}$", text, re.M)
    assert [int(i) for i, _ in rules] == list(range(len(rules)))
    colors = hexes([h for _, h in rules])
elif preset == 3:
    rules = re.findall(r"^\.pal\d+ \{ background-color: rgb\((\d+), (\d+), (\d+)\); \}$", text, re.M)
    colors = [[int(v) for v in rule] for rule in rules]
elif preset == 6:
    assert re.fullmatch(r"(#[0-9a-f]{6}\n)*#[0-9a-f]{6}", text)
    colors = hexes([line[1:] for line in text.split("\n")])
elif preset == 7:
    assert re.fullmatch(r"([0-9a-f]{6})*", text)
    colors = hexes([text[i:i + 6] for i in range(0, len(text), 6)])
elif preset == 8:
    colors = hexes([h[1:] for h in json.loads(text)])
elif preset == 9:
    colors = json.loads(text)
print(json.dumps(colors, separators=(",", ":")))
)PY";
    // Each preset's own file type, which the file dialog offers.
    const char* const extensions[] = { "html", "css", "css", "js", "js", "txt", "txt", "json", "json" };
    // The extensions array is indexed by preset - 1, so preset 1 writes an .html file and preset 9
    // a .json file.
    for (int preset = 1; preset <= 9; ++preset) {
        SCOPED_TRACE(preset);
        const QString file
            = output(QStringLiteral("preset%1.%2").arg(preset).arg(QLatin1String(extensions[preset - 1])));
        exportText(preset, file);
        ASSERT_TRUE(messages().empty());
        vxtest::ProcessResult read;
        // Presets 4 and 5 define a JavaScript palette. Node runs the file with one line appended.
        // That line turns a hex string such as "#fac80a" into [250, 200, 10] by reading two digits
        // at offsets 1, 3 and 5, and passes numeric arrays through. Both presets therefore print
        // the same JSON as the Python reader.
        if (preset == 4 || preset == 5) {
            const QString script = QString::fromUtf8(vxtest::readFile(file))
                + QStringLiteral("\nconsole.log(JSON.stringify(palette.map(c => typeof c === 'string' ? "
                                 "[1, 3, 5].map(i => parseInt(c.substr(i, 2), 16)) : c)));");
            read = vxtest::runProcess(QStringLiteral("node"), { QStringLiteral("-e"), script });
        } else {
            read = vxtest::runPython(QString::fromLatin1(reader), { QString::number(preset), file });
        }
        ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
        // trimmed() drops the line end that Python's print and node's console.log add.
        EXPECT_EQ(read.out.trimmed(), colorsJson());
    }
    // Each accepted export is remembered and noted as a macro step with its file.
    EXPECT_EQ(macroSteps().count("export_palette_text"), 9);
    // The last recorded step is preset 9's export. Its parameter ends with the encoding and then
    // the file name.
    const VexilloraMacroAction* last = m_window->getMacroSystem().getActions().back();
    EXPECT_TRUE(last->getParameter().endsWith("encoding:ASCII\nfilename: " + output("preset9.json") + "\n"))
        << last->getParameter().toStdString();
    // After a successful export, its folder is stored as the default folder for the next text
    // export.
    EXPECT_EQ(QSettings().value("default_palette_txtexport_dir").toString(), m_out.path());
}

TEST_F(PaletteExportTest, EveryEncodingRoundTripsThroughPythonCodecs)
{
    struct EncodingCase {
        const char* encoding;
        const char* codec; // Python's name
        const char* header; // UTF-8
    };
    // Each header uses only characters that its encoding can hold. ASCII gets plain letters and
    // Latin-1 gets é and ±. The Unicode encodings also get € and ✓. Python reads the UTF-16 file
    // as utf-16-le.
    const EncodingCase cases[] = {
        { "ASCII", "ascii", "plain" },
        { "LATIN1", "latin-1", "caf\xc3\xa9 \xc2\xb1" },
        { "UTF-8", "utf-8", "caf\xc3\xa9 \xe2\x82\xac \xe2\x9c\x93" },
        { "UTF-16", "utf-16-le", "caf\xc3\xa9 \xe2\x82\xac \xe2\x9c\x93" },
    };
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.encoding);
        const QString file = output(QStringLiteral("%1.html").arg(QLatin1String(c.encoding)));
        const QString header = QString::fromUtf8(c.header);
        // Traced for entry 0, (255, 0, 0): "%i=%R%G%B" gives "0=ff0000". Entries are joined by ";"
        // and a tab. The header prints the text, a space and the name "fixed", then a newline, and
        // the bottom adds a newline and ".". The C++ "\\n" puts a backslash and n into the
        // settings text, and the expected string shows it written as a newline.
        exportText(1, file,
            QStringLiteral(
                "palette_textencode 2.0.0\nheader:%1 %n\\n\nentry:%i=%R%G%B\ndivider:;\\t\nbottom:\\n.\n"
                "encoding:%2\n")
                .arg(header, QLatin1String(c.encoding)));
        ASSERT_TRUE(messages().empty());
        const QString expected
            = header + QStringLiteral(" fixed\n0=ff0000;\t1=008000;\t2=0000ff;\t3=fac80a;\t4=010203\n.");
        // Python decodes the raw bytes with the named codec and re-encodes them as UTF-8. A byte
        // that does not fit the codec makes the run exit nonzero.
        const vxtest::ProcessResult decoded = vxtest::runPython(
            QStringLiteral(
                "import sys\nsys.stdout.buffer.write(open(sys.argv[1], 'rb').read().decode(sys.argv[2])"
                ".encode('utf-8'))"),
            { file, QLatin1String(c.codec) });
        ASSERT_EQ(decoded.exitCode, 0) << decoded.err.toStdString();
        EXPECT_EQ(QString::fromUtf8(decoded.out), expected);
    }
    // UTF-16: little-endian, no byte order mark.
    const QByteArray utf16 = vxtest::readFile(output("UTF-16.html"));
    ASSERT_GE(utf16.size(), 4);
    // "c" followed by a zero byte means little-endian order. A byte order mark would put FF FE
    // first instead.
    EXPECT_EQ(utf16.left(4), QByteArray("c\0a\0", 4));
}

TEST_F(PaletteExportTest, AFailedWriteSaysCouldNotSaveAndKeepsTheOldFile)
{
    // 4096 hue entries give an HTML table far beyond the 4096-byte write limit set below.
    newWindow(createHuePalette(4096));
    const QString file = output("palette.html");
    vxtest::writeFile(file, "old");
    {
        // The html table of 4096 entries is about 250 kB.
        vxtest::FileSizeLimit limit(4096);
        // The size limit lasts only for this block, so only this export is cut off.
        exportText(1, file);
    }
    EXPECT_EQ(messages(),
        std::vector<std::string>({ ("Could not save | Unable to save palette under\n" + file
            + ".\nCould not write file.\nFile too large")
                                       .toStdString() }));
    // The old content survives and no other file is left beside it, so the failed write leaves
    // neither a partial nor a stray file.
    EXPECT_EQ(vxtest::readFile(file), QByteArray("old"));
    EXPECT_EQ(QDir(m_out.path()).entryList(QDir::Files), QStringList({ "palette.html" }));
    // A failed export records neither its folder nor a macro step.
    EXPECT_FALSE(QSettings().contains("default_palette_txtexport_dir"));
    EXPECT_FALSE(macroSteps().contains("export_palette_text"));

    // Saving into folders that do not exist adds a second message, which names the missing folder
    // rather than a write error.
    const QString unreachable = output("no/such/folder/palette.html");
    exportText(1, unreachable);
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[1],
        ("Could not save | Unable to save palette under\n" + unreachable + ".\nThe folder "
            + output("no/such/folder") + " does not exist.")
            .toStdString());
}

TEST_F(PaletteExportTest, CancellingWritesNothing)
{
    // Cancelled dialog: no file dialog, nothing remembered.
    m_prompts->onExec = [](QDialog*) { return int(QDialog::Rejected); };
    // Rejecting the encoder dialog ends the action, so it is the only prompt shown and no save
    // dialog follows.
    trigger("exportPaletteTextAct");
    EXPECT_EQ(m_prompts->asked.size(), 1u);
    EXPECT_FALSE(QSettings().contains("dialog_palette_textencode_settings"));

    // Cancelled file dialog: the dialog's settings are remembered, no file is written.
    exportText(4, QString());
    EXPECT_EQ(m_prompts->asked.back().kind, "save");
    EXPECT_EQ(m_prompts->asked.back().title, "Export palette to");
    EXPECT_EQ(m_prompts->asked.back().text,
        "All text formats (*.html *.php *.css *.js *.json *.txt);;HTML files (*.html *.php);;CSS files "
        "(*.css);;Javascript files (*.js);;JSON files (*.json);;Text files (*.txt);;All files (* *.*)");
    // The offered type follows preset 4, which is a JavaScript template.
    EXPECT_EQ(m_prompts->offeredFilters.back(), "Javascript files (*.js)");
    EXPECT_TRUE(
        QSettings().value("dialog_palette_textencode_settings").toString().startsWith("header:var palette"));
    EXPECT_TRUE(QDir(m_out.path()).entryList(QDir::Files).isEmpty());
}

// The file dialog offers the chosen preset's type; the user's own templates keep the type
// chosen last. It opens in the folder of the last export.
TEST_F(PaletteExportTest, TheFileDialogOffersThePresetsTypeInTheLastFolder)
{
    // Exports alternate between the output folder and this subfolder. This shows that each save
    // dialog opens in the previous export's folder.
    ASSERT_TRUE(QDir(m_out.path()).mkdir(QStringLiteral("first")));
    const QString first = output(QStringLiteral("first"));
    struct Row {
        int preset; // 0: the preset's templates edited
        const char* answered; // the type the user picks ("" keeps the one offered)
        const char* offered;
    };
    const Row rows[] = {
        { 1, "", "HTML files (*.html *.php)" },
        { 2, "", "CSS files (*.css)" },
        { 3, "", "CSS files (*.css)" },
        { 4, "", "Javascript files (*.js)" },
        { 5, "", "Javascript files (*.js)" },
        { 6, "", "Text files (*.txt)" },
        { 7, "All files (* *.*)", "Text files (*.txt)" },
        { 0, "", "All files (* *.*)" },
        { 8, "", "JSON files (*.json)" },
        { 9, "", "JSON files (*.json)" },
        { 0, "", "JSON files (*.json)" },
    };
    // The first save dialog is expected in the current directory because no export folder has been
    // stored yet.
    QString lastFolder = QDir::currentPath();
    int exported = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.offered);
        // row is captured by reference, and the lambda only runs during this iteration's
        // trigger().
        m_prompts->onExec = [&row](QDialog* dialog) {
            if (row.preset > 0) {
                storeCombo(dialog)->setCurrentIndex(row.preset);
            } else {
                // As a keystroke in a template does.
                auto* edit = dialog->findChild<QLineEdit*>();
                // setText alone does not emit textEdited in Qt, so the signal is emitted by hand,
                // as typing would emit it.
                edit->setText(edit->text() + QStringLiteral(" "));
                emit edit->textEdited(edit->text());
            }
            return int(QDialog::Accepted);
        };
        // Every other export goes into the subfolder.
        const QString folder = ++exported % 2 == 0 ? first : m_out.path();
        m_prompts->files.push_back(
            { folder + QStringLiteral("/palette%1").arg(exported), QString::fromLatin1(row.answered) });
        trigger("exportPaletteTextAct");
        ASSERT_TRUE(messages().empty()) << messages().front();
        EXPECT_EQ(m_prompts->offeredFilters.back(), QString::fromLatin1(row.offered));
        // Each dialog must open where the previous export was saved.
        EXPECT_EQ(m_prompts->asked.back().dir, lastFolder);
        lastFolder = folder;
    }
    EXPECT_TRUE(QFileInfo::exists(output("palette1.html")));
    EXPECT_TRUE(QFileInfo::exists(first + "/palette10.json"));
    // "All files" adds no extension.
    EXPECT_TRUE(QFileInfo::exists(output("palette7")));
}

TEST_F(PaletteExportTest, EmptyOneEntryAndLargestPalettes)
{
    // An empty palette still writes a valid JavaScript array.
    newWindow(Palette<unsigned int>());
    exportText(4, output("empty.js"));
    EXPECT_EQ(vxtest::readFile(output("empty.js")), QByteArray("var palette = [];"));
    Palette<unsigned int> one;
    // 0x1200 has the high byte 0x12, so the single entry prints as "#123456".
    one.addColor(0x1200, 0x3400, 0x5600, 0xffff);
    newWindow(one);
    exportText(8, output("one.json"));
    EXPECT_EQ(vxtest::readFile(output("one.json")), QByteArray("[\n   \"#123456\"]\n"));

    // Every entry of the largest palette reaches the file, though the preview shows fewer.
    QSettings().setValue(QStringLiteral("dialog_palette_textencode_settings"), QString());
    // The window must hold all 65536 entries, not only the ones the preview shows.
    newWindow(createHuePalette(65536));
    ASSERT_EQ(m_window->getPaletteView()->getPalette()->colors.size(), 65536u);
    exportText(7, output("largest.txt"));
    const QByteArray largest = vxtest::readFile(output("largest.txt"));
    // Preset 7 writes six hex digits per entry with nothing between them: 6 × 65536 = 393216
    // bytes.
    ASSERT_EQ(largest.size(), 6 * 65536);
    EXPECT_TRUE(largest.startsWith("ff0000"));
    EXPECT_TRUE(messages().empty());
}

TEST_F(PaletteExportTest, ClipboardFormatComesFromTheSameDialog)
{
    // The clipboard dialog reuses the encoder dialog with a different title. Every combo box
    // except the preset store is hidden.
    m_prompts->onExec = [](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Edit palette clipboard representation");
        for (QComboBox* combo : dialog->findChildren<QComboBox*>()) {
            if (combo != storeCombo(dialog)) {
                EXPECT_TRUE(combo->isHidden());
            }
        }
        // Preset 9 writes nested decimal arrays, and the expected clipboard text below shows them.
        storeCombo(dialog)->setCurrentIndex(9);
        return int(QDialog::Accepted);
    };
    trigger("paletteCopyFormatAct");
    // Copying uses the format stored just above.
    trigger("copyAct");
    EXPECT_EQ(QApplication::clipboard()->text(),
        "[\n   [255, 0, 0],\n   [0, 128, 0],\n   [0, 0, 255],\n   [250, 200, 10],\n   [1, 2, 3]]\n");
    // Editing the clipboard format does not change what the text export starts with.
    EXPECT_FALSE(QSettings().contains("dialog_palette_textencode_settings"));
}

/// Picture size by the palette view's grid rule, computed here on its own: padding top, right,
/// bottom, left, spacing vertical (between columns), horizontal (between rows), cell width,
/// height, columns.
QSize gridSize(std::int64_t n, const std::array<int, 9>& v)
{
    // rows rounds up: 256 entries in 9 columns give (256 + 8) / 9 = 29 rows. With v = {1,…,9},
    // width = 9·7 + 8·5 + 4 + 2 = 109 and height = 29·8 + 28·6 + 1 + 3 = 404. Products are taken
    // in 64 bits so that large layouts do not overflow int. The max with 0 covers zero rows, where
    // the (rows − 1) spacing term goes negative.
    const std::int64_t rows = (n + v[8] - 1) / v[8];
    return QSize(int(v[8] * std::int64_t(v[6]) + (v[8] - 1) * std::int64_t(v[4]) + v[3] + v[1]),
        int(std::max<std::int64_t>(0, rows * v[7] + (rows - 1) * std::int64_t(v[5]) + v[0] + v[2])));
}

/// Sets the render dialog's nine boxes in their order.
void setBoxes(QDialog* dialog, const std::array<int, 9>& values)
{
    // Value i goes to the i-th spin box that findChildren returns. This relies on that order
    // matching the order in gridSize.
    const QList<QSpinBox*> boxes = dialog->findChildren<QSpinBox*>();
    for (int i = 0; i < 9; ++i)
        boxes.at(i)->setValue(values[i]);
}

TEST_F(PaletteExportTest, PicturesHaveTheGridSizeAsIdentifyReadsIt)
{
    struct PictureCase {
        const char* name;
        unsigned int entries;
        std::array<int, 9> values;
        const char* suffix;
    };
    // Worked sizes: 5 entries in 16 columns of 16 × 16 cells make one row of 256 × 16. 65536
    // entries in 1000 columns make (65536 + 999) / 1000 = 66 rows, so 1000 × 66.
    const PictureCase cases[] = {
        { "default layout", 5, { 0, 0, 0, 0, 0, 0, 16, 16, 16 }, "png" },
        { "padding and spacing", 256, { 1, 2, 3, 4, 5, 6, 7, 8, 9 }, "png" },
        { "one entry", 1, { 3, 3, 3, 3, 20, 20, 10, 12, 16 }, "bmp" },
        { "one column of thin cells", 300, { 0, 0, 0, 0, 0, 1, 40, 1, 1 }, "png" },
        { "largest palette in a line", 65536, { 0, 0, 0, 0, 0, 0, 1, 1, 1000 }, "png" },
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        newWindow(createHuePalette(c.entries));
        const std::array<int, 9> values = c.values;
        m_prompts->onExec = [&values](QDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), "Export palette as image");
            setBoxes(dialog, values);
            return int(QDialog::Accepted);
        };
        // The file name is the case name with spaces replaced by underscores, plus the suffix.
        const QString file = output(QStringLiteral("%1.%2").arg(
            QString::fromLatin1(c.name).replace(' ', '_'), QLatin1String(c.suffix)));
        const QString suffix = QString::fromLatin1(c.suffix);
        // The type chosen in the save dialog, e.g. "PNG files (*.png)", decides the image format.
        const QString type = QStringLiteral("%1 files (*.%2)").arg(suffix.toUpper(), suffix);
        m_prompts->files.push_back({ file, type });
        trigger("exportPaletteImageAct");
        ASSERT_TRUE(messages().empty());
        const vxtest::ProcessResult identified = vxtest::runProcess(
            QStringLiteral("identify"), { QStringLiteral("-format"), QStringLiteral("%w %h"), file });
        ASSERT_EQ(identified.exitCode, 0) << identified.err.toStdString();
        const QSize expected = gridSize(c.entries, c.values);
        EXPECT_EQ(QString::fromUtf8(identified.out),
            QStringLiteral("%1 %2").arg(expected.width()).arg(expected.height()));
    }
    // The last accepted layout is stored, and the stored text also carries the default white
    // background.
    EXPECT_EQ(QSettings().value("default_palette_imgexport_dir").toString(), m_out.path());
    EXPECT_EQ(QSettings().value("dialog_palette_render_settings").toString(),
        "pad_top:0\npad_right:0\npad_bottom:0\npad_left:0\nspc_v:0\nspc_h:0\ncell_width:1\ncell_height:1\n"
        "columns:1000\nbgcolor:#ffffffff\n");

    // The first cell of the last picture is the hue palette's red.
    const vxtest::ProcessResult pixel = vxtest::runProcess(QStringLiteral("convert"),
        { output("largest_palette_in_a_line.png"), QStringLiteral("-format"), QStringLiteral("%[hex:p{0,0}]"),
            QStringLiteral("info:") });
    // ImageMagick prints the top-left pixel in hex. The first hue entry, red, must start with
    // FF0000.
    EXPECT_TRUE(pixel.out.startsWith("FF0000")) << pixel.out.toStdString();
}

TEST_F(PaletteExportTest, APictureTooLargeToDrawCannotBeAccepted)
{
    newWindow(createHuePalette(65536));
    bool okEnabled = true;
    m_prompts->onExec = [&okEnabled](QDialog* dialog) {
        // 1000 columns of 1000 x 1000 cells, read from a settings file: gigapixels.
        EXPECT_TRUE(qobject_cast<PaletteRenderDialog*>(dialog)->applySettingsString(
            QStringLiteral("palette_render 2.0.0\ncell_width:1000\ncell_height:1000\ncolumns:1000\n")));
        // The OK button is read while the dialog is still open with the oversized layout.
        okEnabled = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled();
        // Return in the dialog does not close it either.
        dialog->setResult(QDialog::Rejected);
        dialog->accept();
        return dialog->result();
    };
    trigger("exportPaletteImageAct");
    EXPECT_FALSE(okEnabled);
    // No save dialog follows, and the refused layout is not stored.
    EXPECT_EQ(m_prompts->asked.size(), 1u);
    EXPECT_FALSE(QSettings().contains("dialog_palette_render_settings"));
}

// A stored background that is no colour refuses the stored layout as a whole; sizes of any digits
// are clamped by their boxes.
TEST_F(PaletteExportTest, StoredLayoutWithAnUnreadableBackgroundIsRefused)
{
    const auto shownSettings = [this](const QString& stored) {
        // Every call clears all stored settings first, so nothing from a previous call leaks in.
        // An empty text stores no layout at all.
        QSettings().clear();
        if (!stored.isEmpty())
            QSettings().setValue(QStringLiteral("dialog_palette_render_settings"), stored);
        QString shown;
        m_prompts->onExec = [&shown](QDialog* dialog) {
            shown = qobject_cast<PaletteRenderDialog*>(dialog)->getSettingsString();
            return int(QDialog::Rejected);
        };
        // The slot is called directly by name. The lambda records the settings the dialog shows
        // and then rejects it.
        EXPECT_TRUE(QMetaObject::invokeMethod(m_window.get(), "exportPaletteToImage"));
        return shown;
    };
    // As a stored value that is no number: the stored columns are not taken either.
    const QString refused = shownSettings(QStringLiteral("columns:many\n"));
    ASSERT_FALSE(refused.isEmpty());
    EXPECT_FALSE(refused.contains(QStringLiteral("columns:3\n")));
    for (const char* background : { "abc", "", "nan" }) {
        SCOPED_TRACE(background);
        // Each unreadable background gives the same text as the baseline, so the valid "columns:3"
        // beside it is dropped too.
        EXPECT_EQ(shownSettings(QStringLiteral("columns:3\nbgcolor:") + QLatin1String(background)), refused);
    }
    const QString clamped
        = shownSettings(QStringLiteral("columns:99999999999999999999\nbgcolor:#ff102030\n"));
    EXPECT_TRUE(clamped.endsWith(QStringLiteral("columns:1000\nbgcolor:#ff102030\n")))
        << clamped.toStdString();
}

TEST_F(PaletteExportTest, AnEmptyPictureIsNotWritten)
{
    newWindow(Palette<unsigned int>());
    // The layout dialog is accepted as it opens. An empty palette gives an empty picture, which is
    // reported as a write failure.
    m_prompts->onExec = [](QDialog*) { return int(QDialog::Accepted); };
    const QString file = output("empty.png");
    m_prompts->files.push_back({ file, QString() });
    trigger("exportPaletteImageAct");
    // Unlike the size-limit case, no reason line follows "Could not write file."
    EXPECT_EQ(messages(),
        std::vector<std::string>(
            { ("Could not save | Unable to save palette under\n" + file + ".\nCould not write file.")
                    .toStdString() }));
    // The failure leaves no empty or partial file behind.
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(PaletteExportTest, PrintedPaletteFillsThePageWidthKeepingItsShape)
{
    Palette<unsigned int> redBlue;
    redBlue.addColor(0xff00, 0, 0, 0xffff);
    redBlue.addColor(0, 0, 0xff00, 0xffff);
    newWindow(redBlue);
    const QString pdf = output("palette.pdf");
    // The lambda answers both the print dialog and the layout dialog. printIntoPdf returns true
    // for the one it handled, and otherwise this is the layout dialog.
    m_prompts->onExec = [&pdf](QDialog* dialog) {
        if (printIntoPdf(dialog, pdf))
            return int(QDialog::Accepted);
        EXPECT_EQ(dialog->windowTitle(), "Print palette");
        // Two 16 x 16 cells side by side: twice as wide as high.
        setBoxes(dialog, { 0, 0, 0, 0, 0, 0, 16, 16, 2 });
        return int(QDialog::Accepted);
    };
    trigger("printPaletteAct");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(macroSteps().count("print_palette"), 1);
    // Printing is recorded as a macro step that asks for confirmation before batch replay.
    EXPECT_EQ(m_window->getMacroSystem().getActions().back()->getQuestion(),
        "Do you really want to print palettes in batch?");

    // Checks the PDF page for a red and blue strip across an A4 page width.
    expectRedBlueStripAcrossA4(pdf);
}

// With the first-use layout of one pixel a cell, sixteen to a row, every cell
// of the printed picture keeps its palette colour.
TEST_F(PaletteExportTest, PrintedPaletteKeepsEveryColour)
{
    Palette<unsigned int> scattered;
    for (int i = 0; i < 256; ++i) {
        const QRgb c = scatteredColor(i);
        // The 8-bit colours are widened to 16-bit channels by multiplying by 256, as in
        // fixedPalette.
        scattered.addColor(qRed(c) * 256u, qGreen(c) * 256u, qBlue(c) * 256u, 65535u);
    }
    newWindow(scattered);
    const QString pdf = output("cells.pdf");
    m_prompts->onExec = [&pdf](QDialog* dialog) {
        // The layout dialog is accepted unchanged, so the first-use layout decides the picture.
        printIntoPdf(dialog, pdf);
        return int(QDialog::Accepted);
    };
    trigger("printPaletteAct");
    EXPECT_TRUE(messages().empty());
    const QImage picture = printedPicture(pdf);
    // 256 one-pixel cells, 16 to a row, make a 16 × 16 picture.
    ASSERT_EQ(picture.size(), QSize(16, 16));
    for (int i = 0; i < 256; ++i) {
        // Cell i sits at column i % 16 and row i / 16. For example, entry 17 is at (1, 1).
        const QRgb printed = picture.pixel(i % 16, i / 16);
        const QRgb expected = scatteredColor(i);
        // A tolerance of 1 allows for rounding in the PDF round trip.
        EXPECT_NEAR(qRed(printed), qRed(expected), 1) << i;
        EXPECT_NEAR(qGreen(printed), qGreen(expected), 1) << i;
        EXPECT_NEAR(qBlue(printed), qBlue(expected), 1) << i;
    }
}

TEST_F(PaletteExportTest, CancelledPrintDialogStillRemembersTheLayout)
{
    m_prompts->onExec = [](QDialog* dialog) {
        // The print dialog is rejected after the layout dialog has been given 3 columns of 4 × 4
        // cells.
        if (qobject_cast<QPrintDialog*>(dialog) != nullptr)
            return int(QDialog::Rejected);
        setBoxes(dialog, { 0, 0, 0, 0, 0, 0, 4, 4, 3 });
        return int(QDialog::Accepted);
    };
    trigger("printPaletteAct");
    // Two prompts were shown, and the second, the print dialog, was run with exec.
    ASSERT_EQ(m_prompts->asked.size(), 2u);
    EXPECT_EQ(m_prompts->asked[1].kind, "exec");
    // The layout is stored as soon as its dialog is accepted, even though printing was cancelled.
    EXPECT_TRUE(QSettings().value("dialog_palette_render_settings").toString().contains("columns:3\n"));
    // A cancelled print records no macro step and writes no file.
    EXPECT_FALSE(macroSteps().contains("print_palette"));
    EXPECT_TRUE(QDir(m_out.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
} // namespace apptest
