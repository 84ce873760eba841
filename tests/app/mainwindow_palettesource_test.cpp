// Which file a palette belongs to after each command that installs one: the
// window title, the property panel and Save palette name the same file (or
// none), and the modified mark says whether there is anything to save.
#include "mainwindowfixture.h"

#include "formats/gifimage.h"
#include "formats/palettefile.h"
#include "model/fixedpalettes.h"
#include "model/vximage.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMetaObject>
#include <QTemporaryDir>

#include <functional>
#include <vector>

namespace apptest
{
namespace
{

// The name filter paired with each queued palette file answer, selecting the GIMP format.
const QString kGimp = QStringLiteral("GIMP palettes (*.gpl *.gimp)");

class MainWindowPaletteSourceTest : public MainWindowTest
{
protected:
    // Gives the collection two named hue palettes of 5 and 9 entries, then puts a writable copy of
    // Bears.gpl in the temporary folder.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Palette<unsigned int> entry = createHuePalette(5);
        entry.setAttribute(ATTRIBUTE_NAME, "test/hues");
        m_collection.push_back(entry);
        entry = createHuePalette(9);
        entry.setAttribute(ATTRIBUTE_NAME, "test/more hues");
        m_collection.push_back(entry);
        // A fatal assertion here ends SetUp, and gtest then skips the test body.
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(VX_TEST_DATA_DIR "/palettes/gimp/Bears.gpl"), bears()));
        // Owner read and write, so Save palette can overwrite the copy.
        QFile::setPermissions(bears(), QFile::ReadOwner | QFile::WriteOwner);
    }

    // The old window goes first: both would share the default database connection.
    void freshWindow()
    {
        window.reset();
        window = makeWindow();
    }

    /// A fresh window showing Bears.gpl as opened through File > Open palette.
    void openBears()
    {
        freshWindow();
        // Queues the file dialog's answer, a path and the GIMP filter, before the slot runs.
        m_prompts->files.push_back({ bears(), kGimp });
        run("openPalette");
        ASSERT_EQ(window->getPaletteFileName(), bears());
        ASSERT_FALSE(window->isPaletteModified());
        // Later prompt counts start from zero.
        m_prompts->asked.clear();
    }

    // A failed ASSERT here returns only from run, not from the test, so the caller carries on.
    void run(const char* slot) { ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), slot)); }

    QString path(const QString& name) const { return dir.filePath(name); }
    QString bears() const { return path(QStringLiteral("Bears.gpl")); }

    // Counts the recorded prompts of one kind, such as "save", "open" or "message".
    int asked(const QString& kind) const
    {
        int count = 0;
        for (const AskedPrompt& prompt : m_prompts->asked)
            count += prompt.kind == kind ? 1 : 0;
        return count;
    }

    // Holds the copy of Bears.gpl and every file the tests write.
    QTemporaryDir dir;
    std::unique_ptr<VexilloraMainWindow> window;
};

// One command of the table and the palette file state expected after it.
struct SourceCase {
    const char* name;
    std::function<void()> command;
    bool acceptDialog; ///< how a dialog the command shows is answered
    const char* file; ///< the palette file afterwards, a name in the test folder; "" none
    // Whether the modified mark is expected after the command.
    bool modified;
    bool undoable; ///< one undo brings back Bears.gpl with its file name
};

TEST_F(MainWindowPaletteSourceTest, CommandsThatInstallAPaletteAsTable)
{
    // An indexed GIF with colours of its own, and a project that names its palette's file.
    QImage indexed(2, 2, QImage::Format_Indexed8);
    // Four colour slots, with every pixel at index 1; the file is saved with smallPalette as its
    // own palette.
    indexed.setColorCount(4);
    indexed.fill(1);
    ASSERT_TRUE(saveGifImage(indexed, smallPalette(), path(QStringLiteral("fresh.gif"))));
    freshWindow();
    // The project records Stored.gpl as its palette file, the name expected after the project is
    // opened again.
    window->setCurrentPalette(smallPalette(), 1, path(QStringLiteral("Stored.gpl")), false, false, true);
    m_prompts->files.push_back({ path(QStringLiteral("stored.vxp")), QString() });
    run("saveProjectAs");

    // Both helpers build closures that run later, one per row; they capture only this and string
    // literals, which outlive the table.
    const auto slot = [this](const char* name) { return [this, name] { run(name); }; };
    const auto opening = [this](const char* slotName, const char* file) {
        return [this, slotName, file] {
            m_prompts->files.push_back({ path(QString::fromLatin1(file)), QString() });
            run(slotName);
        };
    };
    const std::vector<SourceCase> cases = {
        { "open an indexed image with its own palette", opening("openImage", "fresh.gif"), false, "", false,
            true },
        { "open a project", opening("openProject", "stored.vxp"), false, "Stored.gpl", false, false },
        { "next collection entry", slot("paletteNextDB"), false, "", false, true },
        { "random collection entry", slot("paletteRandomDB"), false, "", false, true },
        { "collection browser accepted", slot("paletteBrowseDB"), true, "", false, true },
        { "collection browser cancelled", slot("paletteBrowseDB"), false, "Bears.gpl", false, false },
        { "fixed grayscale palette", slot("paletteGenerateGrayScale"), false, "", false, true },
        { "fixed hue palette", slot("paletteGenerateHueRot256"), false, "", false, true },
        { "cosine generator", slot("paletteGenerateUsingCosini"), true, "", true, true },
        { "interpolation generator", slot("paletteGenerateInterpolation"), true, "", true, true },
        { "Persian raster generator", slot("paletteGeneratePersianRaster"), true, "", true, true },
        { "shift order", slot("paletteOrderShift"), true, "Bears.gpl", true, true },
        { "shift order cancelled", slot("paletteOrderShift"), false, "Bears.gpl", false, false },
        { "sort colours", slot("paletteSortColors"), true, "Bears.gpl", true, true },
        { "blur", slot("paletteManipulateBlur"), true, "Bears.gpl", true, true },
        { "invert order", slot("paletteOrderInvert"), false, "Bears.gpl", true, true },
        { "append mirrored", slot("paletteAppendMirrored"), false, "Bears.gpl", true, true },
    };
    const std::vector<RGBAColor<unsigned int>> bearsColors
        = importPalette(bears().toStdString(), PaletteFormat::Gimp).colors;
    for (const SourceCase& row : cases) {
        SCOPED_TRACE(row.name);
        // A fresh copy for every row, since an earlier row's Save palette may have rewritten
        // Bears.gpl.
        ASSERT_TRUE(QFile::remove(bears()));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VX_TEST_DATA_DIR "/palettes/gimp/Bears.gpl"), bears()));
        QFile::setPermissions(bears(), QFile::ReadOwner | QFile::WriteOwner);
        openBears();
        // The same answer is given to any dialog the command opens.
        m_prompts->onExec
            = [&row](QDialog*) { return row.acceptDialog ? QDialog::Accepted : QDialog::Rejected; };

        row.command();

        const QString file = QString::fromLatin1(row.file);
        EXPECT_EQ(QFileInfo(window->getPaletteFileName()).fileName(), file);
        EXPECT_EQ(window->isPaletteModified(), row.modified);
        // The title shows the file name, with a trailing * while modified, and an empty name when
        // there is no palette file.
        EXPECT_EQ(titlePalette(*window), file + (row.modified ? QStringLiteral("*") : QString()));
        EXPECT_EQ(panelRow(*window, QStringLiteral("Palette"), QStringLiteral("File")), file);

        if (row.undoable) {
            // Undo brings back the file's palette together with its name.
            const int steps = window->getUndoSystem().getPosition();
            run("undo");
            EXPECT_EQ(window->getUndoSystem().getPosition(), steps - 1);
            EXPECT_EQ(window->getPaletteView()->getPalette()->colors, bearsColors);
            EXPECT_EQ(window->getPaletteFileName(), bears());
            EXPECT_FALSE(window->isPaletteModified());
            EXPECT_EQ(titlePalette(*window), QStringLiteral("Bears.gpl"));
            EXPECT_EQ(panelRow(*window, QStringLiteral("Palette"), QStringLiteral("File")),
                QStringLiteral("Bears.gpl"));
            run("redo");
            EXPECT_EQ(QFileInfo(window->getPaletteFileName()).fileName(), file);
            EXPECT_EQ(window->isPaletteModified(), row.modified);
        }

        // Save palette writes the named file in place, or asks for a name (here cancelled).
        const std::vector<RGBAColor<unsigned int>> shown = window->getPaletteView()->getPalette()->colors;
        m_prompts->asked.clear();
        bool saved = false;
        // No file answer is queued, so a save prompt is cancelled and saved stays false.
        ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "savePalette", Q_RETURN_ARG(bool, saved)));
        EXPECT_EQ(asked(QStringLiteral("save")), file.isEmpty() ? 1 : 0);
        EXPECT_EQ(saved, !file.isEmpty());
        if (!file.isEmpty()) {
            // With a named file, the written contents match the shown palette.
            EXPECT_EQ(importPalette(path(file).toStdString(), PaletteFormat::Gimp).colors, shown);
        }
        if (file != QLatin1String("Bears.gpl")) {
            // Bears.gpl itself is never written with another palette.
            EXPECT_EQ(importPalette(bears().toStdString(), PaletteFormat::Gimp).colors, bearsColors);
        }
    }
}

TEST_F(MainWindowPaletteSourceTest, DiscardThenCancelKeepsTheMarkAndExitAsksAgain)
{
    openBears();
    run("paletteOrderInvert");
    ASSERT_TRUE(window->isPaletteModified());
    // The question about the modified palette is answered Discard.
    m_prompts->buttons.push_back(QMessageBox::Discard);
    run("openPalette"); // the file dialog is cancelled after the question
    ASSERT_EQ(asked(QStringLiteral("message")), 1);
    EXPECT_EQ(asked(QStringLiteral("open")), 1);
    EXPECT_TRUE(window->isPaletteModified());
    EXPECT_EQ(titlePalette(*window), QStringLiteral("Bears.gpl*"));
    m_prompts->asked.clear();
    // Closing still asks about the unsaved palette, exactly once, and the window stays open.
    EXPECT_FALSE(window->close());
    EXPECT_EQ(asked(QStringLiteral("message")), 1);
}

TEST_F(MainWindowPaletteSourceTest, CancelledDialogLeavesTheMarkAsBefore)
{
    // Runs with a clean palette and again after one invert has set the mark.
    for (const bool modifiedBefore : { false, true }) {
        SCOPED_TRACE(modifiedBefore ? "modified before" : "clean before");
        openBears();
        if (modifiedBefore)
            run("paletteOrderInvert");
        const int steps = window->getUndoSystem().size();
        for (const char* slot : { "paletteManipulateBrightnessContrast", "paletteOrderShift",
                 "paletteGenerateUsingCosini", "paletteBrowseDB" }) {
            SCOPED_TRACE(slot);
            // Every dialog is rejected.
            m_prompts->onExec = [](QDialog*) { return QDialog::Rejected; };
            // The collection browser asks about a modified palette first: Discard, then the
            // cancelled dialog keeps it.
            m_prompts->buttons = { QMessageBox::Discard };
            run(slot);
            // Cleared so that a leftover Discard cannot answer a later prompt.
            m_prompts->buttons.clear();
            EXPECT_EQ(window->isPaletteModified(), modifiedBefore);
            EXPECT_EQ(titlePalette(*window), QStringLiteral("Bears.gpl") + (modifiedBefore ? "*" : ""));
            EXPECT_EQ(window->getPaletteFileName(), bears());
            // A rejected command adds no step.
            EXPECT_EQ(window->getUndoSystem().size(), steps);
        }
    }
}

TEST_F(MainWindowPaletteSourceTest, AcceptedEditUndoesToTheMarkBefore)
{
    openBears();
    m_prompts->onExec = [](QDialog*) { return QDialog::Accepted; };
    run("paletteManipulateBlur");
    EXPECT_TRUE(window->isPaletteModified());
    run("undo");
    // Undo returns to the state just after opening, without the mark.
    EXPECT_FALSE(window->isPaletteModified());
    EXPECT_EQ(titlePalette(*window), QStringLiteral("Bears.gpl"));
    run("redo");
    EXPECT_TRUE(window->isPaletteModified());
}

TEST_F(MainWindowPaletteSourceTest, SaveAsNamesTheNewFileEverywhere)
{
    openBears();
    // The generated palette has no file, so Save palette asks for a name.
    run("paletteGenerateGrayScale");
    m_prompts->files.push_back({ path(QStringLiteral("gray.gpl")), kGimp });
    bool saved = false;
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "savePalette", Q_RETURN_ARG(bool, saved)));
    EXPECT_TRUE(saved);
    EXPECT_EQ(titlePalette(*window), QStringLiteral("gray.gpl"));
    EXPECT_EQ(
        panelRow(*window, QStringLiteral("Palette"), QStringLiteral("File")), QStringLiteral("gray.gpl"));
    // The file holds the generated grayscale colours.
    EXPECT_EQ(importPalette(path(QStringLiteral("gray.gpl")).toStdString(), PaletteFormat::Gimp).colors,
        createGrayscalePalette().colors);
}

} // namespace
} // namespace apptest
