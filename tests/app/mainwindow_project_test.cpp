// Project files through the File menu: files written by an independent Python
// writer load, files the window writes parse with the same script, and broken
// files change nothing.
#include "formats/filesizelimit.h"
#include "mainwindowfixture.h"
#include "testsupport.h"

#include "model/fixedpalettes.h"
#include "model/vximage.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace apptest
{
namespace
{

// Checks project files (.vxp) against an external Python script, in both directions. In "write"
// mode the script fills a folder with case files and prints a JSON manifest that maps each case
// name to either "expect", the state a correct load yields, or "failure", the tag or cause the
// error box must name. In "parse" mode it turns a saved file back into that same JSON shape.
// ProjectTest writes the cases once per suite. Each test then builds a window whose FilePrompts
// answer every file dialog with a name set just before a File-menu action is triggered. The
// QSettings key default_project_dir is shared between tests and checked after loads and saves.
const QString kScript = vxtest::dataPath(QStringLiteral("../app/make_projects.py"));

/// Scripted prompts whose file dialogs answer fileName.
class FilePrompts : public ScriptedPrompts
{
public:
    QString fileName; ///< answer of every open and save dialog; "" cancels

    QString openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
        QString* selected) override
    {
        // The base call still records the dialog in the scripted log, which the tests count and
        // inspect; its own answer is replaced by fileName.
        ScriptedPrompts::openFileName(parent, caption, dir, filter, selected);
        return fileName;
    }
    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
        QString* selected) override
    {
        ScriptedPrompts::saveFileName(parent, caption, dir, filter, selected);
        return fileName;
    }
};

// A nonzero exit fails the current test but still returns whatever was printed.
// QJsonDocument::fromJson gives an empty object for output that does not parse, so a broken run
// fails on the comparison instead of crashing.
QJsonObject parseWithScript(const QString& path)
{
    const vxtest::ProcessResult result
        = vxtest::runProcess(QStringLiteral(VX_SYSTEM_PYTHON), { kScript, QStringLiteral("parse"), path });
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    return QJsonDocument::fromJson(result.out).object();
}

class ProjectTest : public MainWindowTest
{
protected:
    // Runs once for the whole suite, so every test reads the same case files and manifest; both
    // stay alive until TearDownTestSuite deletes them.
    static void SetUpTestSuite()
    {
        MainWindowTest::SetUpTestSuite();
        s_cases = new QTemporaryDir;
        const vxtest::ProcessResult result = vxtest::runProcess(
            QStringLiteral(VX_SYSTEM_PYTHON), { kScript, QStringLiteral("write"), s_cases->path() });
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        s_manifest = new QJsonObject(QJsonDocument::fromJson(result.out).object());
    }
    static void TearDownTestSuite()
    {
        delete s_manifest;
        delete s_cases;
    }

    void SetUp() override
    {
        // The three grayscale palettes make collection indices 0 to 2 exist, so a case that stores
        // index 2 keeps it, as SavingChangesNoFlagAndKeepsTheCollectionIndex expects.
        MainWindowTest::SetUp();
        // Collection indices up to 2 are kept on loading.
        for (int i = 0; i < 3; ++i)
            m_collection.push_back(createGrayscalePalette());
        newWindow();
    }

    void newWindow()
    {
        // The old window and the prompts it owns go first, so m_files and m_prompts never outlive
        // their object. Both pointers are taken before the unique_ptr is moved into the window.
        m_window.reset();
        auto prompts = std::make_unique<FilePrompts>();
        m_files = prompts.get();
        m_prompts = prompts.get();
        m_window = std::make_unique<VexilloraMainWindow>(&m_collection, std::move(prompts));
    }
    void open(const QString& path)
    {
        // The answer must be set before the trigger, because the action opens its file dialog
        // synchronously and reads fileName there.
        m_files->fileName = path;
        action(*m_window, "openProjectAct")->trigger();
    }
    void save(const QString& path)
    {
        m_files->fileName = path;
        action(*m_window, "saveProjectAct")->trigger();
    }
    // Manifest keys are bare names; the script writes each case as that name plus .vxp in s_cases.
    static QString casePath(const QString& name) { return s_cases->filePath(name + QStringLiteral(".vxp")); }
    /// The error box's text for a failure as the script names it: a tag, or a cause.
    QString loadFailureText(const QString& path, const QString& failure) const
    {
        // The box shows the path in the platform's separators, so the expected text converts it
        // the same way.
        const QString file = QDir::toNativeSeparators(path);
        if (failure == QLatin1String("cut off"))
            return QStringLiteral(
                "Cannot load project %1.\nThe file is cut off: it ends before the project does.")
                .arg(file);
        if (failure == QLatin1String("damaged"))
            return QStringLiteral(
                "Cannot load project %1.\nThe file is damaged: its compressed data or checksum is wrong.")
                .arg(file);
        if (failure == QLatin1String("unknown mode"))
            return QStringLiteral(
                "Cannot load project %1.\nThe image is stored in a mode Vexillora does not know.")
                .arg(file);
        // A tag such as "too large 70000 5000" carries the size after its 10-character prefix;
        // mid(10) and split yield "70000" and "5000" for %2 and %3.
        if (failure.startsWith(QLatin1String("too large "))) {
            const QStringList size = failure.mid(10).split(QLatin1Char(' '));
            return QStringLiteral(
                "Cannot load project %1.\nThe image is too large: %2 x %3 pixels, more than the "
                "268435456 pixels Vexillora opens.")
                .arg(file, size.value(0), size.value(1));
        }
        // Any other failure string is taken as the tag the reader expected and did not find.
        return QStringLiteral("Cannot load project %1.\nThe file does not match the format.\nExpected '%2'.")
            .arg(file, failure);
    }
    PaletteView& view() const { return *m_window->getPaletteView(); }

    static QTemporaryDir* s_cases; ///< the script's files, owned
    // Each key names a case in s_cases; its object holds "expect" for a file that loads, or
    // "failure" for one that must be refused.
    static QJsonObject* s_manifest; ///< per case "expect" or "failure", owned
    std::unique_ptr<VexilloraMainWindow> m_window;
    FilePrompts* m_files = nullptr; ///< owned by m_window
    // Receives the files the window saves; the folder and its contents are removed with each
    // test's fixture.
    QTemporaryDir m_out;
};

QTemporaryDir* ProjectTest::s_cases = nullptr;
QJsonObject* ProjectTest::s_manifest = nullptr;

// The window's state against the script's expectation, field by field where it can be seen.
void expectWindowHolds(const VexilloraMainWindow& window, const QJsonObject& expect)
{
    // The ASSERTs here return only from this helper, so a failed size or image check skips the
    // remaining fields of this case but not the loop in the caller.
    PaletteView& view = *window.getPaletteView();
    const Palette<unsigned int>& palette = *view.getPalette();
    const QJsonArray colors = expect["colors"].toArray();
    // Checked with ASSERT so the loop below never indexes past the end of the palette.
    ASSERT_EQ(palette.colors.size(), std::size_t(colors.size()));
    for (int i = 0; i < colors.size(); ++i) {
        const QJsonArray c = colors[i].toArray();
        EXPECT_EQ(palette.colors[i],
            RGBAColor<unsigned int>(c[0].toInt(), c[1].toInt(), c[2].toInt(), c[3].toInt()))
            << i;
    }
    const std::pair<int, const char*> attributes[]
        = { { ATTRIBUTE_NAME, "name" }, { ATTRIBUTE_FILE, "file" }, { ATTRIBUTE_COMMENT, "comment" } };
    for (const auto& [key, field] : attributes) {
        EXPECT_TRUE(palette.hasAttribute(key)) << field;
        EXPECT_EQ(QString::fromStdString(palette.getAttribute(key)), expect[field].toString()) << field;
    }
    std::set<int> selection;
    for (const QJsonValue& index : expect["selection"].toArray())
        selection.insert(index.toInt());
    EXPECT_EQ(*view.getSelection(), selection);
    EXPECT_EQ(view.getFixPaletteSize(), expect["fix_size"].toInt() != 0);
    // The script writes the colour as one 0xRRGGBB number, and each 8-bit channel is scaled by 256
    // to 16 bits. For example, 0x12AB00 becomes (0x1200, 0xAB00, 0, 65535), the same value
    // NewProjectEmptiesEverythingButTheDefaultColour expects.
    const auto rgb = static_cast<unsigned int>(expect["default_color"].toDouble());
    EXPECT_EQ(*view.getDefaultColor(),
        RGBAColor<unsigned int>((rgb >> 16) * 256, ((rgb >> 8) & 0xFF) * 256, (rgb & 0xFF) * 256, 65535));

    const VXImage* image = window.getCurrentImage();
    const QJsonValue expectImage = expect["image"];
    // A null "image" means the case holds only a palette, so the window must hold no image either.
    if (expectImage.isNull()) {
        EXPECT_EQ(image, nullptr);
        return;
    }
    ASSERT_NE(image, nullptr);
    const QJsonObject e = expectImage.toObject();
    const int width = e["width"].toInt();
    ASSERT_EQ(int(image->mode), e["mode"].toInt());
    ASSERT_EQ(image->width, width);
    ASSERT_EQ(image->height, e["height"].toInt());
    EXPECT_EQ(image->interpolate, e["interpolate"].toInt() == 1);
    const QJsonArray pixels = e["pixels"].toArray();
    // The pixels are listed row-major: with width 5, entry 7 is row 1, column 2.
    for (int i = 0; i < pixels.size(); ++i) {
        const double want = pixels[i].toDouble();
        // RGB and 8-bit images are read through QImage scanlines because their rows can be padded;
        // 32-bit indexed and continuous images are compared in their raw data, which has no
        // padding.
        const QImage& picture = *image->getQImage();
        switch (image->mode) {
        case VXImage::MODE_RGB:
            EXPECT_EQ(
                reinterpret_cast<const quint32*>(picture.constScanLine(i / width))[i % width], quint32(want))
                << i;
            break;
        case VXImage::MODE_INDEXED_8BIT:
            EXPECT_EQ(picture.constScanLine(i / width)[i % width], int(want)) << i;
            break;
        case VXImage::MODE_INDEXED_32BIT:
            EXPECT_EQ(static_cast<const quint32*>(image->data)[i], quint32(want)) << i;
            break;
        case VXImage::MODE_CONTINUOUS:
            EXPECT_EQ(static_cast<const float*>(image->data)[i], float(want)) << i;
            break;
        }
    }
}

TEST_F(ProjectTest, ScriptFilesLoadAndSaveBackAsTheScriptReadsThem)
{
    // Counting the loaded cases guards against a manifest that silently lost some; exactly 11 must
    // load.
    int loaded = 0;
    for (auto it = s_manifest->begin(); it != s_manifest->end(); ++it) {
        const QJsonObject row = it.value().toObject();
        if (!row.contains("expect"))
            continue;
        SCOPED_TRACE(it.key().toStdString());
        ++loaded;
        newWindow();
        open(casePath(it.key()));
        // A successful open shows only its file dialog. Any extra prompt is an error box, whose
        // text is printed.
        ASSERT_TRUE(m_prompts->asked.size() == 1 && m_prompts->asked[0].kind == "open")
            << m_prompts->asked.back().text.toStdString();
        QJsonObject expect = row["expect"].toObject();
        expectWindowHolds(*m_window, expect);
        EXPECT_EQ(m_window->getUndoSystem().size(), 0);
        // Installing the palette with an undo step marks the image modified.
        const bool hasImage = !expect["image"].isNull();
        // The expected title is the palette's file name, a star if the script marks it modified, "
        // / ", and then the image's file name with a star.
        QString title = QFileInfo(expect["palette_file"].toString()).fileName()
            + (expect["palette_modified"].toInt() != 0 ? "*" : "") + " / ";
        if (hasImage)
            title += QFileInfo(expect["image"].toObject()["file"].toString()).fileName() + "*";
        EXPECT_EQ(m_window->windowTitle(), title + " - Vexillora");

        const QString saved = m_out.filePath(it.key() + ".vxp");
        save(saved);
        // A save that succeeds adds only its file dialog, so the log holds two prompts.
        EXPECT_EQ(m_prompts->asked.size(), 2u);
        const vxtest::ProcessResult test
            = vxtest::runProcess(QStringLiteral("gzip"), { QStringLiteral("-t"), saved });
        EXPECT_EQ(test.exitCode, 0) << test.err.toStdString();
        // Once loaded, the image counts as modified, so the saved file records it as such. The
        // version and reserved fields are the values the window writes, and the rest must
        // round-trip unchanged.
        if (hasImage) {
            QJsonObject image = expect["image"].toObject();
            image["modified"] = 1;
            expect["image"] = image;
        }
        expect["version"] = "2.0.0";
        expect["reserved"] = 0;
        EXPECT_EQ(parseWithScript(saved), expect);
    }
    // Exactly 11 cases must load.
    EXPECT_EQ(loaded, 11);
}

TEST_F(ProjectTest, BrokenFilesNameTheirTagOrCauseAndChangeNothing)
{
    int broken = 0;
    for (auto it = s_manifest->begin(); it != s_manifest->end(); ++it) {
        const QJsonObject row = it.value().toObject();
        if (!row.contains("failure"))
            continue;
        SCOPED_TRACE(it.key().toStdString());
        ++broken;
        newWindow();
        // A known good case is loaded first, so there is a real image and palette that a failed
        // load must leave untouched.
        open(casePath("indexed8_width5"));
        // Setting the selection {1, 2} adds the one undo step and the modified marks that are
        // checked after the failed open.
        m_window->setSettings({ 1, 2 }, false, m_window->getMaximumPaletteSize(), false);
        const Palette<unsigned int> palette = *view().getPalette();
        const VXImage* image = m_window->getCurrentImage();
        // Nothing was replaced, so both marks stay although their changes were discarded.
        const QString title = m_window->windowTitle();
        ASSERT_TRUE(title.contains(QStringLiteral("* / ")));
        m_prompts->asked.clear();
        // The loaded image and palette are modified: both questions come first.
        m_prompts->buttons = { QMessageBox::Discard, QMessageBox::Discard };

        open(casePath(it.key()));
        // The prompts run in order: two questions, the open dialog, then the error box at index 3.
        ASSERT_EQ(m_prompts->asked.size(), 4u);
        const AskedPrompt& box = m_prompts->asked[3];
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_EQ(box.title, QGuiApplication::applicationDisplayName());
        EXPECT_EQ(box.text, loadFailureText(casePath(it.key()), row["failure"].toString()));
        EXPECT_EQ(box.buttons, QMessageBox::Ok);
        EXPECT_EQ(*view().getPalette(), palette);
        EXPECT_EQ(m_window->getCurrentImage(), image);
        EXPECT_EQ(*view().getSelection(), (std::set<int> { 1, 2 }));
        // The undo step from the selection change survives, so the failed load did not clear
        // history.
        EXPECT_EQ(m_window->getUndoSystem().size(), 1);
        EXPECT_EQ(m_window->windowTitle(), title);
        // The folder is remembered whatever the load gave.
        EXPECT_EQ(QSettings().value("default_project_dir").toString(), s_cases->path());
    }
    // Exactly 15 broken cases must be refused.
    EXPECT_EQ(broken, 15);
}

TEST_F(ProjectTest, DialogsUseTheirCaptionsAndFilters)
{
    QSettings().setValue("default_project_dir", m_out.path());
    // An empty answer cancels each dialog, so nothing is written and the log holds only the three
    // dialogs.
    m_files->fileName.clear();
    action(*m_window, "openProjectAct")->trigger();
    action(*m_window, "saveProjectAct")->trigger();
    action(*m_window, "saveProjectAsAct")->trigger();
    ASSERT_EQ(m_prompts->asked.size(), 3u);
    EXPECT_EQ(m_prompts->asked[0].title, "Open Vexillora project");
    EXPECT_EQ(m_prompts->asked[0].text, "Vexillora project files (*.vxp);;All files (* *.*)");
    // With no project file yet, Save asks exactly as Save As does, with the same caption and a
    // single type.
    for (int i : { 1, 2 }) {
        EXPECT_EQ(m_prompts->asked[i].kind, "save");
        EXPECT_EQ(m_prompts->asked[i].title, "Save project as");
        EXPECT_EQ(m_prompts->asked[i].text, "Vexillora project files (*.vxp)");
    }
    EXPECT_TRUE(QDir(m_out.path()).isEmpty());
}

TEST_F(ProjectTest, SavingChangesNoFlagAndKeepsTheCollectionIndex)
{
    open(casePath("rgb"));
    const QString title = m_window->windowTitle();
    save(m_out.filePath("a.vxp"));
    EXPECT_EQ(m_window->windowTitle(), title);
    // The saved collection index is the one the loaded case set (2), not reset by the save.
    EXPECT_EQ(parseWithScript(m_out.filePath("a.vxp"))["collection"].toInt(), 2);
    // A save also remembers its folder for the next project dialog.
    EXPECT_EQ(QSettings().value("default_project_dir").toString(), m_out.path());
}

TEST_F(ProjectTest, NewProjectEmptiesEverythingButTheDefaultColour)
{
    open(casePath("indexed8_width5"));
    // Both unsaved-change questions are answered Discard, so the new project goes ahead.
    m_prompts->buttons = { QMessageBox::Discard, QMessageBox::Discard };
    action(*m_window, "newProjectAct")->trigger();
    EXPECT_EQ(m_window->getCurrentImage(), nullptr);
    EXPECT_EQ(*view().getPalette(), createGrayscalePalette());
    EXPECT_TRUE(view().getSelection()->empty());
    EXPECT_FALSE(view().getFixPaletteSize());
    EXPECT_EQ(m_window->getUndoSystem().size(), 0);
    EXPECT_EQ(m_window->windowTitle(), " /  - Vexillora");
    // The default colour loaded from the case survives the reset: 0x12AB00 scaled to 16 bits per
    // channel.
    EXPECT_EQ(*view().getDefaultColor(), RGBAColor<unsigned int>(0x1200, 0xAB00, 0, 65535));
    save(m_out.filePath("new.vxp"));
    const QJsonObject saved = parseWithScript(m_out.filePath("new.vxp"));
    EXPECT_EQ(saved["collection"].toInt(), 2);
    EXPECT_EQ(saved["palette_file"].toString(), "");
    // A new project saves the 256-entry grayscale palette with an empty palette file name.
    EXPECT_EQ(saved["colors"].toArray().size(), 256);
}

TEST_F(ProjectTest, NewProjectStopsWhenTheUserCancels)
{
    open(casePath("indexed8_width5"));
    // Cancel at the first question stops the command, so the loaded image and the case's three
    // colours remain.
    m_prompts->buttons = { QMessageBox::Cancel };
    action(*m_window, "newProjectAct")->trigger();
    ASSERT_NE(m_window->getCurrentImage(), nullptr);
    EXPECT_EQ(view().getPalette()->colors.size(), 3u);
}

TEST_F(ProjectTest, FailedSaveIsReportedAndKeepsTheOldFile)
{
    // Noise does not compress, so the gzip stream passes the file size limit.
    auto* image = new VXImage(256, 256, VXImage::MODE_INDEXED_32BIT, nullptr, createGrayscalePalette());
    quint32 state = 1;
    for (int i = 0; i < 256 * 256; ++i) {
        // A linear congruential step gives deterministic noise that gzip cannot shrink much, so
        // the compressed output exceeds the limit.
        state = state * 1664525u + 1013904223u;
        static_cast<quint32*>(image->data)[i] = state;
    }
    m_window->setCurrentImage(image, QString(), false, false);
    const QString path = m_out.filePath("old.vxp");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("previous project");
    old.close();
    {
        // The limit holds only within this block, so reading the old file afterwards is not
        // restricted.
        vxtest::FileSizeLimit limit(20000);
        save(path);
    }
    ASSERT_EQ(m_prompts->asked.size(), 2u);
    EXPECT_EQ(m_prompts->asked[1].icon, QMessageBox::Critical);
    EXPECT_EQ(
        m_prompts->asked[1].text, "Cannot save " + QDir::toNativeSeparators(path) + ".\nFile too large");
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("previous project"));
    // Besides the old content surviving, no other file is left in the folder after the failed
    // save.
    EXPECT_EQ(QDir(m_out.path()).entryList(QDir::Files), QStringList { "old.vxp" });
}

// A name outside ASCII reaches zlib in the bytes the rest of the program uses:
// the project is written under its own name and opens again.
TEST_F(ProjectTest, NamesOutsideAsciiSaveAndOpenUnderTheirOwnName)
{
    auto* image = new VXImage(5, 3, VXImage::MODE_INDEXED_32BIT, nullptr, createGrayscalePalette());
    for (int i = 0; i < 15; ++i)
        static_cast<quint32*>(image->data)[i] = static_cast<quint32>(i * 17);
    m_window->setCurrentImage(image, QString(), false, false);
    // The name mixes Latin-1, a BMP symbol, a character outside the BMP, spaces and quotes, so
    // every kind of encoding difference would show as a wrong or missing file.
    const QString path = m_out.filePath(QStringLiteral("Projekt \u00e4\u20ac\U0001F600 '\u00df'.vxp"));
    save(path);
    // Only the save dialog was shown: no error box.
    EXPECT_EQ(m_prompts->asked.size(), 1u);
    // The folder holds exactly one file, under the exact name given, so no differently encoded
    // copy was made.
    EXPECT_EQ(QDir(m_out.path()).entryList(QDir::Files), QStringList { QFileInfo(path).fileName() });

    newWindow();
    open(path);
    EXPECT_EQ(m_prompts->asked.size(), 1u);
    const VXImage* opened = m_window->getCurrentImage();
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->mode, VXImage::MODE_INDEXED_32BIT);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(static_cast<const quint32*>(opened->data)[i], static_cast<quint32>(i * 17)) << i;
}

// Projects hold what the window's largest maximum palette size allows; a
// palette read from a file may be longer, and is then not written into a
// project that could not be opened again.
TEST_F(ProjectTest, PalettesBeyondTheLargestMaximumSizeAreNotSaved)
{
    const QString path = m_out.filePath("palette.vxp");
    // The loop tries the largest size that fits and one more than that.
    for (const unsigned int size : { LARGEST_MAXIMUM_PALETTE_SIZE, LARGEST_MAXIMUM_PALETTE_SIZE + 1 }) {
        SCOPED_TRACE(size);
        Palette<unsigned int> palette;
        for (unsigned int i = 0; i < size; ++i)
            palette.addColor(i & 0xFFFF, 0, 65535 - (i & 0xFFFF), 65535);
        m_window->setCurrentPalette(palette, 0, QString(), false, false, false);
        // Removing any earlier file makes the exists check reflect only this save.
        QFile::remove(path);
        m_prompts->asked.clear();
        save(path);
        const bool fits = size <= LARGEST_MAXIMUM_PALETTE_SIZE;
        EXPECT_EQ(QFile::exists(path), fits);
        if (!fits) {
            // A refused palette shows its file dialog and then one error box without a cause line.
            ASSERT_EQ(m_prompts->asked.size(), 2u);
            EXPECT_EQ(m_prompts->asked[1].text, "Cannot save " + QDir::toNativeSeparators(path) + ".");
            continue;
        }
        newWindow();
        open(path);
        EXPECT_EQ(view().getPalette()->colors, palette.colors);
    }
}

} // namespace
} // namespace apptest
