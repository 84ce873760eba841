// Palette and selection files through the main window's commands, with scripted
// file dialogs: real palette files in, the filter-to-format table, Save palette's
// rules and the selection file cases.
#include "mainwindowfixture.h"

#include "formats/palettefile.h"
#include "macros/vexilloramacroaction.h"
#include "model/fixedpalettes.h"
#include "model/vximage.h"
#include "testsupport.h"
#include "utils/optioncontainer.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMetaObject>
#include <QStatusBar>
#include <QTemporaryDir>

#include <map>
#include <string>
#include <vector>

namespace apptest
{
namespace
{

// Drives the main window's palette and selection commands by slot name through QMetaObject,
// answers its file dialogs and message boxes from scripted queues, then reads back the window's
// palette, file name, format number, title, settings, undo history and recorded macro steps. SetUp
// and each table row start a new window with macroRecord invoked, so every case begins with an
// empty macro list. Rows that succeed end with QSettings().clear(), so the next row again sees the
// default filter and folder. Expected colours come from the format library's own importer, or, for
// the shipped palette files, from a separate Python parser. The filter strings below are compared
// verbatim with what the dialogs are offered and what settings store.
const QString kAllPalettes = QStringLiteral("All palette files (*.gpl *.gimp *.aco *.map *.fractint *.pal)");
const QString kGimp = QStringLiteral("GIMP palettes (*.gpl *.gimp)");
const QString kAdobe = QStringLiteral("Adobe palettes (*.aco)");
const QString kFractint = QStringLiteral("Fractint palettes (*.map *.fractint)");
const QString kMicrosoft = QStringLiteral("Microsoft palettes (*.pal)");
const QString kAllFiles = QStringLiteral("All files (* *.*)");
const QString kTextFiles = QStringLiteral("text files (*.txt)");

// Writes through the same export code the application links, with default options, so a test file
// matches what the program itself would write in that format.
void writePalette(const QString& path, PaletteFormat format, const Palette<unsigned int>& palette)
{
    OptionContainer options;
    exportPalette(palette, path.toStdString(), format, options);
}

void writeText(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // An ASSERT in a void helper only leaves the helper; the calling test keeps running, and any
    // later failure there shows the real cause.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A short write would leave a truncated file, and the selection and import cases would then
    // test the wrong bytes.
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, so a missing file compares unequal to
    // any expected content instead of throwing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<RGBAColor<unsigned int>> colorsOf(const QString& path, PaletteFormat format)
{
    // Reads with the application's own importer, so a comparison against this checks that the
    // window's state matches the file, not that the format is parsed correctly.
    return importPalette(path.toStdString(), format).colors;
}

class MainWindowPaletteFilesTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        // The base fixture must be set up before the temporary directory is checked and a window
        // is built.
        MainWindowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        freshWindow();
    }

    // The old window goes first: both would share the default database connection.
    void freshWindow()
    {
        window.reset();
        window = makeWindow();
        // Starts macro recording on the new window, so tests that later find exactly one step see
        // only the command they ran.
        QMetaObject::invokeMethod(window.get(), "macroRecord");
    }

    // ASSERT_TRUE fails when the slot name does not exist on the window, and it leaves only this
    // helper.
    void run(const char* slot) { ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), slot)); }

    bool runBool(const char* slot)
    {
        bool answer = false;
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value; a failed call leaves answer false.
        EXPECT_TRUE(QMetaObject::invokeMethod(window.get(), slot, Q_RETURN_ARG(bool, answer)));
        return answer;
    }

    // The message boxes asked so far.
    std::vector<AskedPrompt> messages() const
    {
        std::vector<AskedPrompt> found;
        // Only prompts of kind "message" count; file dialogs are recorded in the same list under
        // other kinds.
        for (const AskedPrompt& prompt : m_prompts->asked)
            if (prompt.kind == QLatin1String("message"))
                found.push_back(prompt);
        return found;
    }

    int asked(const QString& kind) const
    {
        int count = 0;
        for (const AskedPrompt& prompt : m_prompts->asked)
            count += prompt.kind == kind ? 1 : 0;
        return count;
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    std::vector<RGBAColor<unsigned int>> colors() const
    {
        // The palette the view shows, which is what the tests compare with the colours in a file.
        return window->getPaletteView()->getPalette()->colors;
    }

    QTemporaryDir dir;
    std::unique_ptr<VexilloraMainWindow> window;
};

// Each file's colours, read by a separate small parser in Python: lines of
// three integers, skipping GIMP headers and comments, components clamped to 0..255.
std::map<QString, std::vector<RGBAColor<unsigned int>>> independentColors(const QStringList& files)
{
    // The script decodes as Latin-1 so that no byte sequence can make it fail, and it skips any
    // line whose first three fields are not integers. It prints one line per file: path, a tab,
    // then semicolon-separated r,g,b triples.
    const QString script = QStringLiteral(R"(
import sys
for path in sys.argv[1:]:
    out = []
    with open(path, 'rb') as f:
        for raw in f.read().decode('latin-1').splitlines():
            line = raw.strip()
            if not line or line.startswith('#') or line.startswith('GIMP Palette') \
                    or line.startswith('Name:') or line.startswith('Columns:'):
                continue
            parts = line.split()
            try:
                rgb = [int(p) for p in parts[:3]]
            except ValueError:
                continue
            if len(rgb) == 3:
                out.append('%d,%d,%d' % tuple(min(255, max(0, c)) for c in rgb))
    print(path + '\t' + ';'.join(out))
)");
    // All files go to one Python run, instead of one process for each of two hundred or more
    // files.
    const vxtest::ProcessResult result = vxtest::runPython(script, files);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    std::map<QString, std::vector<RGBAColor<unsigned int>>> table;
    for (const QString& line : QString::fromUtf8(result.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        // Keyed by the path exactly as passed and printed back, so the lookup with the same
        // QString from the file list finds it.
        std::vector<RGBAColor<unsigned int>>& colors = table[fields[0]];
        // value(1) gives an empty string when a line has no tab, so a file with no colours yields
        // an empty list and no out-of-range access.
        for (const QString& triple : fields.value(1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList rgb = triple.split(QLatin1Char(','));
            // Eight-bit components become sixteen-bit values by a shift of 8 with alpha 65535, for
            // example 12,34,56 becomes 3072, 8704, 14336, 65535; the window's colours are expected
            // to hold exactly these values.
            colors.emplace_back(rgb[0].toUInt() << 8, rgb[1].toUInt() << 8, rgb[2].toUInt() << 8, 65535);
        }
    }
    return table;
}

TEST_F(MainWindowPaletteFilesTest, EveryRealPaletteFileOpensAndSavesBackInItsOwnFormat)
{
    QStringList files;
    QDirIterator it(vxtest::dataPath(QStringLiteral("palettes")),
        { QStringLiteral("*.gpl"), QStringLiteral("*.map") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // Sorting gives a fixed order, so a failure points to the same file on every run.
    files.sort();
    // Guards against an empty or misplaced data folder, which would make the loop below pass
    // without checking anything.
    ASSERT_GE(files.size(), 200);
    const auto expectedColors = independentColors(files);

    for (const QString& original : files) {
        SCOPED_TRACE(original.toStdString());
        const bool gimp = original.endsWith(QLatin1String(".gpl"));
        // 1 and 3 are the window's format numbers for GIMP and Fractint, as the filter tables
        // below also show.
        const int format = gimp ? 1 : 3;
        // A copy, so that Save palette may write back to the file it opened.
        const QString copy = path(QFileInfo(original).fileName());
        // A name shared by two subfolders would otherwise make the copy fail.
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(original, copy));

        // Clearing the record means messages() sees only this file's prompts, not those of earlier
        // iterations.
        m_prompts->asked.clear();
        m_prompts->files.push_back({ copy, kAllPalettes });
        run("openPalette");
        // An empty list makes front() undefined, but the streamed message is only evaluated when
        // the assertion fails, and it fails only when the list is not empty.
        ASSERT_TRUE(messages().empty()) << messages().front().text.toStdString();
        EXPECT_EQ(window->getPaletteFileName(), copy);
        EXPECT_EQ(window->getPaletteFormat(), format);
        EXPECT_FALSE(window->isPaletteModified());
        const auto found = expectedColors.find(original);
        ASSERT_NE(found, expectedColors.end());
        EXPECT_EQ(colors(), found->second);

        // Deleting the copy first proves that Save palette writes the file anew rather than
        // leaving the old copy in place.
        ASSERT_TRUE(QFile::remove(copy));
        EXPECT_TRUE(runBool("savePalette"));
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(colorsOf(copy, static_cast<PaletteFormat>(format)), found->second);
        // GIMP output must start with its header, and Fractint output must not, so each file is
        // saved back in the format it was opened in.
        EXPECT_EQ(readAll(copy).startsWith("GIMP Palette"), gimp);
    }
}

TEST_F(MainWindowPaletteFilesTest, OpenFilterToFormatTable)
{
    const Palette<unsigned int> palette = smallPalette();
    // Each file is written in a known format, so the table below can check both accepted and
    // refused choices.
    writePalette(path("a.gpl"), PaletteFormat::Gimp, palette);
    writePalette(path("a.aco"), PaletteFormat::Photoshop, palette);
    writePalette(path("a.map"), PaletteFormat::Fractint, palette);
    writePalette(path("a.pal"), PaletteFormat::Microsoft, palette);
    writePalette(path("UPPER.GPL"), PaletteFormat::Gimp, palette);
    // GIMP content under a .pal name, so only the chosen filter, not the extension, can make it
    // load.
    writePalette(path("gimp-inside.pal"), PaletteFormat::Gimp, palette);
    writePalette(path("noextension"), PaletteFormat::Gimp, palette);
    writePalette(path("a.hex"), PaletteFormat::Hex, palette);
    // Valid GIMP content under an unknown extension, so a refusal comes from the name and not from
    // the bytes.
    writePalette(path("a.xyz"), PaletteFormat::Gimp, palette);

    struct Row {
        const char* name;
        QString filter;
        QString file;
        int format; // 0: refused as unrecognised
    };
    const std::vector<Row> rows = {
        { "GIMP filter", kGimp, "a.gpl", 1 },
        { "Adobe filter", kAdobe, "a.aco", 2 },
        { "Fractint filter", kFractint, "a.map", 3 },
        { "Microsoft filter", kMicrosoft, "a.pal", 4 },
        { "filter wins over extension", kGimp, "gimp-inside.pal", 1 },
        { "all palettes by extension", kAllPalettes, "a.map", 3 },
        { "all palettes upper-case GPL", kAllPalettes, "UPPER.GPL", 1 },
        { "all files upper-case GPL", kAllFiles, "UPPER.GPL", 1 },
        { "all files hex", kAllFiles, "a.hex", 10 },
        { "all files without a dot", kAllFiles, "noextension", 0 },
        { "all files unknown extension", kAllFiles, "a.xyz", 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new window per row means the previous row's palette and file name cannot leak into the
        // result.
        freshWindow();
        m_prompts->files.push_back({ path(row.file), row.filter });
        run("openPalette");
        // With no stored load type, the dialog opens on the all-palettes filter.
        EXPECT_EQ(m_prompts->offeredFilters.front(), kAllPalettes);
        const AskedPrompt& open = m_prompts->asked.front();
        EXPECT_EQ(open.title, QStringLiteral("Open palette"));
        // The dialog receives every filter in this order, joined with ";;".
        EXPECT_EQ(open.text,
            QStringList({ kAllPalettes, kGimp, kAdobe, kFractint, kMicrosoft, kAllFiles })
                .join(QStringLiteral(";;")));
        if (row.format == 0) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].title, QStringLiteral("Could not load"));
            EXPECT_EQ(messages()[0].text,
                QStringLiteral("Unable to load palette %1.\nUnrecognized format.").arg(path(row.file)));
            EXPECT_EQ(messages()[0].icon, QMessageBox::Critical);
            // A refused file leaves the default grayscale palette and no file name in place.
            EXPECT_EQ(colors(), createGrayscalePalette().colors);
            EXPECT_TRUE(window->getPaletteFileName().isEmpty());
            // Only a successful load stores the filter, so a refused row leaves no setting to
            // clear.
            EXPECT_FALSE(QSettings().contains(KEY_DEFAULT_PALETTE_LOAD_TYPE));
            continue;
        }
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(window->getPaletteFormat(), row.format);
        EXPECT_EQ(colors(), colorsOf(path(row.file), static_cast<PaletteFormat>(row.format)));
        // A successful load remembers both the chosen filter and the file's folder for the next
        // dialog.
        EXPECT_EQ(QSettings().value(KEY_DEFAULT_PALETTE_LOAD_TYPE).toString(), row.filter);
        EXPECT_EQ(
            QSettings().value(KEY_DEFAULT_PALETTE_DIR).toString(), QFileInfo(path(row.file)).absolutePath());
        QSettings().clear();
    }
}

TEST_F(MainWindowPaletteFilesTest, SaveAsFilterToFormatTable)
{
    struct Row {
        const char* name;
        QString filter;
        QString typed;
        QString file; // the name written
        int format; // 0: refused as unrecognised
    };
    const std::vector<Row> rows = {
        { "GIMP filter", kGimp, "s.gpl", "s.gpl", 1 },
        { "Adobe filter", kAdobe, "s.aco", "s.aco", 2 },
        { "Fractint filter", kFractint, "s.map", "s.map", 3 },
        { "Microsoft filter", kMicrosoft, "s.pal", "s.pal", 4 },
        { "filter wins over extension", kFractint, "fractint.gpl", "fractint.gpl.map", 3 },
        { "all palettes by extension", kAllPalettes, "s2.pal", "s2.pal", 4 },
        { "all files hex text", kAllFiles, "s.hextxt", "s.hextxt", 9 },
        { "all files without a dot", kAllFiles, "nodot", "nodot", 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        freshWindow();
        // A palette with no file name and format 0, which the refused rows expect to stay
        // modified.
        window->setCurrentPalette(smallPalette(), 0, QString(), true, false, true);
        m_prompts->files.push_back({ path(row.typed), row.filter });
        const bool saved = runBool("savePaletteAs");
        // For saving, the GIMP filter is offered first, unlike the open dialog.
        EXPECT_EQ(m_prompts->offeredFilters.front(), kGimp);
        EXPECT_EQ(m_prompts->asked.front().title, QStringLiteral("Save palette as"));
        if (row.format == 0) {
            EXPECT_FALSE(saved);
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].title, QStringLiteral("Could not save"));
            EXPECT_EQ(messages()[0].text,
                QStringLiteral("Unable to save palette %1.\nUnrecognized format.").arg(path(row.file)));
            // A refused save writes nothing, not even an empty file under the typed name.
            EXPECT_FALSE(QFile::exists(path(row.file)));
            EXPECT_TRUE(window->isPaletteModified());
            continue;
        }
        EXPECT_TRUE(saved);
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(colorsOf(path(row.file), static_cast<PaletteFormat>(row.format)), smallPalette().colors);
        // A successful save makes this file the palette's file.
        EXPECT_EQ(window->getPaletteFileName(), path(row.file));
        EXPECT_EQ(window->getPaletteFormat(), row.format);
        EXPECT_FALSE(window->isPaletteModified());
        // The title begins with the new palette's file name, followed by " / ".
        EXPECT_TRUE(window->windowTitle().startsWith(row.file + QStringLiteral(" / ")));
        EXPECT_EQ(QSettings().value(KEY_DEFAULT_PALETTE_SAVE_TYPE).toString(), row.filter);
        QSettings().clear();
    }
}

// Names outside ASCII reach the system in the same bytes on the way out and
// back in, in every format: the file is written under its own name and opens again.
TEST_F(MainWindowPaletteFilesTest, NamesOutsideAsciiSaveAndOpenUnderTheirOwnName)
{
    // The name mixes characters of two, three and four bytes in UTF-8 with spaces and quotes, so
    // any lossy conversion of the path would change the name on disk.
    const QString stem = QStringLiteral("Farbe \u00e4\u20ac\U0001F600 '\u00df'");
    const struct {
        QString filter;
        const char* suffix;
        int format;
    } rows[] = { { kGimp, ".gpl", 1 }, { kAdobe, ".aco", 2 }, { kFractint, ".map", 3 },
        { kMicrosoft, ".pal", 4 } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.suffix);
        const QString file = path(stem + QLatin1String(row.suffix));
        freshWindow();
        window->setCurrentPalette(smallPalette(), 0, QString(), true, false, true);
        m_prompts->files.push_back({ file, row.filter });
        EXPECT_TRUE(runBool("savePaletteAs"));
        EXPECT_TRUE(messages().empty());
        // Listing the folder checks the name actually stored by the system, not just that some
        // file opened under a converted path.
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).contains(QFileInfo(file).fileName()));

        freshWindow();
        // Opened with the all-palettes filter, so the format must be found from the non-ASCII
        // name's extension.
        m_prompts->files.push_back({ file, kAllPalettes });
        run("openPalette");
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(window->getPaletteFormat(), row.format);
        EXPECT_EQ(colors(), smallPalette().colors);
    }
}

TEST_F(MainWindowPaletteFilesTest, SavePaletteRules)
{
    struct Row {
        const char* name;
        QString fileName; // the palette's file name before saving ("" none)
        int format;
        bool asksSaveAs;
        int formatAfter; // 0: nothing written
    };
    const std::vector<Row> rows = {
        { "own format", path("own.map"), 3, false, 3 },
        { "project palette with gpl extension", path("project.gpl"), 0, false, 1 },
        { "project palette with upper-case extension", path("project.MAP"), 0, false, 3 },
        { "project palette without extension", path("projectpalette"), 0, true, 0 },
        { "generated palette", QString(), 0, true, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        freshWindow();
        // Format 0 with a file name stands for a palette whose file has no format yet; Save
        // palette then picks one from the extension.
        window->setCurrentPalette(smallPalette(), row.format, row.fileName, true, false, true);
        const bool saved = runBool("savePalette");
        EXPECT_EQ(asked(QStringLiteral("save")), row.asksSaveAs ? 1 : 0);
        if (row.formatAfter == 0) {
            // The scripted save dialog is cancelled.
            EXPECT_FALSE(saved);
            EXPECT_TRUE(window->isPaletteModified());
            continue;
        }
        EXPECT_TRUE(saved);
        EXPECT_EQ(window->getPaletteFormat(), row.formatAfter);
        EXPECT_FALSE(window->isPaletteModified());
        EXPECT_FALSE(window->windowTitle().contains(QLatin1Char('*')));
        // The file is read back in the format the window now reports, so the name and the bytes on
        // disk must agree.
        EXPECT_EQ(colorsOf(row.fileName, static_cast<PaletteFormat>(row.formatAfter)), smallPalette().colors);
    }
}

TEST_F(MainWindowPaletteFilesTest, FailedSaveKeepsTheState)
{
    const QString target = path("missing-folder/p.gpl");
    // The folder in the target path is never created, so the save must fail at the folder check.
    window->setCurrentPalette(smallPalette(), 1, target, true, false, true);
    EXPECT_FALSE(runBool("savePalette"));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(messages()[0].title, QStringLiteral("Could not save"));
    // The message names both the file and the folder that is missing.
    EXPECT_EQ(messages()[0].text,
        QStringLiteral("Unable to save palette %1.\nThe folder %2 does not exist.")
            .arg(target, path("missing-folder")));
    EXPECT_TRUE(window->isPaletteModified());
    // A failed save keeps the palette modified and its file name unchanged.
    EXPECT_EQ(window->getPaletteFileName(), target);

    // Save as into a folder that does not exist: the state stays as it was.
    m_prompts->files.push_back({ path("nowhere/q.map"), kFractint });
    // The second failure is not inspected beyond the state: file name, format and stored save type
    // all stay as before.
    EXPECT_FALSE(runBool("savePaletteAs"));
    EXPECT_EQ(window->getPaletteFileName(), target);
    EXPECT_EQ(window->getPaletteFormat(), 1);
    EXPECT_FALSE(QSettings().contains(KEY_DEFAULT_PALETTE_SAVE_TYPE));
}

// Links that go round in a loop lead a save nowhere: it fails, and the links
// stay links instead of being replaced by the saved file.
TEST_F(MainWindowPaletteFilesTest, SaveAsOntoALoopOfLinksFailsAndKeepsTheLinks)
{
    const struct {
        const char* name;
        std::vector<std::pair<QString, QString>> links; ///< link name, what it points at; the first is saved
    } rows[] = {
        { "two links", { { "a.gpl", "b.gpl" }, { "b.gpl", "a.gpl" } } },
        { "a link to itself", { { "self.gpl", "self.gpl" } } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (const auto& [link, target] : row.links)
            ASSERT_TRUE(QFile::link(target, path(link)));
        freshWindow();
        window->setCurrentPalette(smallPalette(), 0, QString(), true, false, true);
        m_prompts->files.push_back({ path(row.links.front().first), kGimp });

        // No file answer beyond the first link is queued; the save goes straight at a name that
        // cannot be resolved.
        EXPECT_FALSE(runBool("savePaletteAs"));

        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].icon, QMessageBox::Critical);
        EXPECT_TRUE(messages()[0].text.contains(path(row.links.front().first)))
            << messages()[0].text.toStdString();
        // The message ends with the system's error text for a loop of symbolic links.
        EXPECT_TRUE(messages()[0].text.endsWith(QStringLiteral("\nToo many levels of symbolic links")))
            << messages()[0].text.toStdString();
        for (const auto& [link, target] : row.links) {
            EXPECT_TRUE(QFileInfo(path(link)).isSymLink()) << link.toStdString();
            // symLinkTarget reports an absolute path, so it is compared with the full path of the
            // target.
            EXPECT_EQ(QFile::symLinkTarget(path(link)), path(target));
        }
        EXPECT_TRUE(window->isPaletteModified());
        EXPECT_TRUE(window->getPaletteFileName().isEmpty());
        // Neither a saved file nor a temporary one beside the links.
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        // The links are removed so the next row starts with an empty folder, which the check above
        // relies on.
        for (const auto& [link, target] : row.links)
            ASSERT_TRUE(QFile::remove(path(link)));
    }
}

TEST_F(MainWindowPaletteFilesTest, LoadedPaletteIsCleanAndMarksTheImage)
{
    writePalette(path("p.gpl"), PaletteFormat::Gimp, smallPalette());
    // An indexed image with the grayscale palette, so a loaded palette must replace the image's
    // own palette.
    VXImage image(4, 3, VXImage::MODE_INDEXED_8BIT, nullptr, createGrayscalePalette());
    window->setCurrentImage(&image, QString(), false, true);
    m_prompts->files.push_back({ path("p.gpl"), kGimp });
    run("openPalette");
    EXPECT_FALSE(window->isPaletteModified());
    ASSERT_NE(window->getCurrentImage(), nullptr);
    EXPECT_EQ(window->getCurrentImage()->palette.colors, smallPalette().colors);
    // The palette name shows without a star while the image part shows one: a freshly loaded
    // palette is clean but the image it changed is modified.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("p.gpl / * - Vexillora"));
    // Loading a palette onto an image is recorded as a single undo step.
    EXPECT_EQ(window->getUndoSystem().size(), 1);
    EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("Palette loaded"));
    const auto& steps = window->getMacroSystem().getActions();
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0]->getName(), QStringLiteral("load_palette"));
    // The macro step stores the file as "filename: <path>" followed by one newline.
    EXPECT_EQ(steps[0]->getParameter(), QStringLiteral("filename: ") + path("p.gpl") + QStringLiteral("\n"));
    // The palette takes the file's name where the file gave none.
    EXPECT_EQ(window->getPaletteView()->getPalette()->getAttribute(ATTRIBUTE_FILE_EXT), "p.gpl");

    // One undo gives back the grayscale palette with its empty file name.
    run("undo");
    EXPECT_EQ(colors(), createGrayscalePalette().colors);
    EXPECT_TRUE(window->getPaletteFileName().isEmpty());
}

TEST_F(MainWindowPaletteFilesTest, FailedImportChangesNothing)
{
    // Four bytes are far too few for a valid file in this format, so the import must fail after
    // the file opens.
    writeText(path("broken.aco"), QByteArray("\x00\x01\xff\xff", 4));
    // History is cleared first, so an undo size of 0 afterwards shows that the failed import added
    // no step.
    run("clearHistory");
    m_prompts->files.push_back({ path("broken.aco"), kAdobe });
    run("openPalette");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, QMessageBox::Critical);
    // Unlike a refused format, an import error is titled with the application's display name.
    EXPECT_EQ(messages()[0].title, QGuiApplication::applicationDisplayName());
    EXPECT_FALSE(messages()[0].text.isEmpty());
    EXPECT_EQ(colors(), createGrayscalePalette().colors);
    EXPECT_TRUE(window->getPaletteFileName().isEmpty());
    EXPECT_EQ(window->getUndoSystem().size(), 0);
    EXPECT_FALSE(QSettings().contains(KEY_DEFAULT_PALETTE_LOAD_TYPE));
}

TEST_F(MainWindowPaletteFilesTest, ModifiedPaletteQuestion)
{
    writePalette(path("p.gpl"), PaletteFormat::Gimp, smallPalette());
    const QString question
        = QStringLiteral("The palette has been modified.\nDo you want to save your changes?");
    struct Row {
        const char* name;
        QMessageBox::StandardButton answer;
        bool fileChosen; // the first file dialog answers p.gpl, else it is cancelled
        int openDialogs;
        int saveDialogs;
        bool modifiedAfter;
    };
    const std::vector<Row> rows = {
        { "cancel", QMessageBox::Cancel, true, 0, 0, true },
        // The changes go only with the palette: a command that goes no further keeps them.
        { "discard then cancel the file dialog", QMessageBox::Discard, false, 1, 0, true },
        { "discard then open", QMessageBox::Discard, true, 1, 0, false },
        { "save cancelled", QMessageBox::Save, false, 0, 1, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        freshWindow();
        window->setCurrentPalette(smallPalette(), 0, QString(), true, false, true);
        // The queued button answers the modified-palette question that comes before any file
        // dialog.
        m_prompts->buttons.push_back(row.answer);
        if (row.fileChosen)
            m_prompts->files.push_back({ path("p.gpl"), kGimp });
        run("openPalette");
        // ASSERT_GE lets messages()[0] below be read safely; later messages depend on the row.
        ASSERT_GE(messages().size(), 1u);
        EXPECT_EQ(messages()[0].title, QStringLiteral("Vexillora"));
        EXPECT_EQ(messages()[0].text, question);
        EXPECT_EQ(messages()[0].buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        EXPECT_EQ(asked(QStringLiteral("open")), row.openDialogs);
        EXPECT_EQ(asked(QStringLiteral("save")), row.saveDialogs);
        // Only a palette that actually loads clears the modified mark.
        EXPECT_EQ(window->isPaletteModified(), row.modifiedAfter);
    }
}

TEST_F(MainWindowPaletteFilesTest, OpenWithTrueColourImage)
{
    writePalette(path("p.gpl"), PaletteFormat::Gimp, smallPalette());
    writeText(path("broken.aco"), QByteArray("\x00\x01\xff\xff", 4));
    const QString warning = QStringLiteral(
        "The current image is an RGB image.<br/>Applying a new palette is impossible without prior "
        "conversion.<br/>When loading a new palette, the image will be discarded.");
    struct Row {
        const char* name;
        QMessageBox::StandardButton answer;
        QString file; // "" cancels the file dialog
        QString filter;
        bool imageKept;
        bool paletteLoaded;
    };
    const std::vector<Row> rows = {
        { "cancel the warning", QMessageBox::Cancel, path("p.gpl"), kGimp, true, false },
        { "ok then cancel the file dialog", QMessageBox::Ok, QString(), kGimp, true, false },
        { "ok with an unknown format", QMessageBox::Ok, path("p.xyz"), kAllFiles, true, false },
        { "ok and a palette", QMessageBox::Ok, path("p.gpl"), kGimp, false, true },
        // The file is read before the image goes: a failed read keeps it.
        { "ok and a broken file", QMessageBox::Ok, path("broken.aco"), kAdobe, true, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        freshWindow();
        // A modified palette behind a true-colour image is not asked about.
        window->setCurrentPalette(smallPalette(), 0, QString(), true, false, true);
        // A true-colour image with no palette, so loading a palette needs it to be discarded.
        auto* picture = new QImage(4, 3, QImage::Format_ARGB32);
        picture->fill(QColor(10, 200, 30));
        VXImage image(picture);
        window->setCurrentImage(&image, QStringLiteral("rgb.png"), false, true);
        m_prompts->buttons.push_back(row.answer);
        if (!row.file.isEmpty())
            m_prompts->files.push_back({ row.file, row.filter });
        run("openPalette");
        ASSERT_GE(messages().size(), 1u);
        EXPECT_EQ(messages()[0].title, QStringLiteral("RGB format warning"));
        EXPECT_EQ(messages()[0].text, warning);
        EXPECT_EQ(messages()[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
        // Every message of the command is checked, since the modified-palette question must not
        // appear at any point.
        for (const AskedPrompt& message : messages())
            EXPECT_NE(message.text,
                QStringLiteral("The palette has been modified.\nDo you want to save your changes?"));
        // Only a palette that actually loads removes the image.
        EXPECT_EQ(window->getCurrentImage() != nullptr, row.imageKept);
        EXPECT_EQ(window->getPaletteFileName() == path("p.gpl"), row.paletteLoaded);
        if (row.paletteLoaded) {
            // Dropping the image and loading the palette undo as one step.
            EXPECT_EQ(window->getUndoSystem().size(), 1);
            run("undo");
            // Undo brings the image back and the palette's file name back to empty together.
            EXPECT_NE(window->getCurrentImage(), nullptr);
            EXPECT_TRUE(window->getPaletteFileName().isEmpty());
        }
    }
}

TEST_F(MainWindowPaletteFilesTest, ClosingWithTrueColourImageAsksNoPaletteQuestion)
{
    window->setCurrentPalette(smallPalette(), 0, QString(), true, false, true);
    auto* picture = new QImage(4, 3, QImage::Format_ARGB32);
    picture->fill(QColor(10, 200, 30));
    VXImage image(picture);
    window->setCurrentImage(&image, QStringLiteral("rgb.png"), false, true);
    // close() returns true when the window accepts closing without being held back by a question.
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(messages().empty());
}

struct SelectionCase {
    const char* name;
    // A null array marks a missing file, while the literal "" gives an empty array that is not
    // null, so "empty file" still writes a file.
    QByteArray content; // null: the file does not exist
    // Unique, sorted indices: "3\n\n 1 \n3\n" reads 3, 1, 3 and keeps {1, 3}.
    std::set<int> expected; // used when no message is expected
    const char* message; // "" none; %1 is the file name
};

TEST_F(MainWindowPaletteFilesTest, LoadSelectionCases)
{
    const std::vector<SelectionCase> rows = {
        { "blank and padded lines", "3\n\n 1 \n3\n", { 1, 3 }, "" },
        { "crlf, tabs and signs", "+4\r\n\t5\t\r\n-0\r\n", { 0, 4, 5 }, "" },
        { "empty file", "", {}, "" },
        { "no final line end", "7", { 7 }, "" },
        { "negative dropped", "-1\n2\n", { 2 }, "" },
        { "past the end dropped", "256\n255\n100000\n", { 255 }, "" },
        { "above int dropped", "2147483648\n99999999999999999999\n2\n", { 2 }, "" },
        { "below int dropped", "-2147483649\n2\n", { 2 }, "" },
        { "int max dropped", "2147483647\n", {}, "" },
        { "leading zeros", "0000000000000000000012\n", { 12 }, "" },
        { "letter", "3\nx\n", {}, "Could not parse file '%1'.\nA non-integer value occured." },
        { "decimal point", "1.5\n", {}, "Could not parse file '%1'.\nA non-integer value occured." },
        { "lone sign", "-\n", {}, "Could not parse file '%1'.\nA non-integer value occured." },
        { "inner blank", "1 2\n", {}, "Could not parse file '%1'.\nA non-integer value occured." },
        { "missing file", QByteArray(), {}, "Could not open file '%1'." },
    };
    // A different file name per row, so the missing-file row cannot find a file an earlier row
    // wrote.
    int counter = 0;
    for (const SelectionCase& row : rows) {
        SCOPED_TRACE(row.name);
        freshWindow();
        // A selection set before each load, so failure rows can check that it stays unchanged.
        const std::set<int> before { 9, 10 };
        window->setSettings(before, false, window->getMaximumPaletteSize(), true);
        const QString file = path(QStringLiteral("selection%1.txt").arg(counter++));
        if (!row.content.isNull())
            writeText(file, row.content);
        m_prompts->files.push_back({ file, QString() });
        run("loadSelection");

        EXPECT_EQ(m_prompts->asked.front().title, QStringLiteral("Load selection"));
        EXPECT_EQ(m_prompts->asked.front().text, kTextFiles);
        EXPECT_EQ(m_prompts->offeredFilters.front(), kTextFiles);
        // Loading a selection never adds an undo step, whether it succeeds or fails.
        EXPECT_EQ(window->getUndoSystem().size(), 0);
        const QString message = QString::fromUtf8(row.message);
        if (!message.isEmpty()) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].icon, QMessageBox::Critical);
            EXPECT_EQ(messages()[0].title, QGuiApplication::applicationDisplayName());
            EXPECT_EQ(messages()[0].text, message.arg(file));
            EXPECT_EQ(*window->getPaletteView()->getSelection(), before);
            EXPECT_FALSE(QSettings().contains(KEY_DEFAULT_SELECTION_DIR));
            continue;
        }
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(*window->getPaletteView()->getSelection(), row.expected);
        // A successful load stores the text filter under the selection save-type key and the
        // file's folder under the directory key.
        EXPECT_EQ(QSettings().value(KEY_DEFAULT_SELECTION_SAVE_TYPE).toString(), kTextFiles);
        EXPECT_EQ(QSettings().value(KEY_DEFAULT_SELECTION_DIR).toString(), dir.path());
        const auto& steps = window->getMacroSystem().getActions();
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps[0]->getName(), QStringLiteral("load_selection"));
        EXPECT_EQ(steps[0]->getParameter(), QStringLiteral("filename: ") + file + QStringLiteral("\n"));
        // Cut follows the loaded selection.
        EXPECT_EQ(action(*window, "cutAct")->isEnabled(), !row.expected.empty());
        QSettings().clear();
    }
}

TEST_F(MainWindowPaletteFilesTest, SaveSelectionWritesSortedIndicesAndReadsBack)
{
    // 300 lies past the 256 entries and names nothing.
    window->setSettings({ 9, 2, 5, 300 }, false, window->getMaximumPaletteSize(), true);
    const QString file = path("saved.txt");
    m_prompts->files.push_back({ file, QString() });
    run("saveSelection");
    EXPECT_EQ(m_prompts->asked.front().title, QStringLiteral("Save selection as"));
    // Indices are written ascending, one per line, each ending in a newline, with 300 left out.
    EXPECT_EQ(readAll(file), QByteArray("2\n5\n9\n"));
    const auto& steps = window->getMacroSystem().getActions();
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0]->getName(), QStringLiteral("save_selection"));
    EXPECT_EQ(steps[0]->getParameter(), QStringLiteral("filename: ") + file + QStringLiteral("\n"));

    // The selection is emptied first, so the reload must produce {2, 5, 9} from the file alone.
    window->setSettings({}, false, window->getMaximumPaletteSize(), true);
    m_prompts->files.push_back({ file, QString() });
    run("loadSelection");
    EXPECT_EQ(*window->getPaletteView()->getSelection(), (std::set<int> { 2, 5, 9 }));
}

TEST_F(MainWindowPaletteFilesTest, SaveSelectionFailureAndCancel)
{
    window->setSettings({ 1 }, false, window->getMaximumPaletteSize(), true);
    // No file answer is queued, so the dialog is cancelled and no message appears.
    run("saveSelection"); // cancelled
    EXPECT_TRUE(messages().empty());
    const QString file = path("no-folder/s.txt");
    m_prompts->files.push_back({ file, QString() });
    run("saveSelection");
    ASSERT_EQ(messages().size(), 1u);
    // The message names the file and the missing folder that stopped the write.
    EXPECT_EQ(messages()[0].text,
        QStringLiteral("Could not open file '%1'.\nThe folder %2 does not exist.")
            .arg(file, path("no-folder")));
    EXPECT_FALSE(QSettings().contains(KEY_DEFAULT_SELECTION_DIR));
    // Neither the cancelled nor the failed save leaves a macro step.
    EXPECT_TRUE(window->getMacroSystem().getActions().empty());
}

} // namespace
} // namespace apptest
