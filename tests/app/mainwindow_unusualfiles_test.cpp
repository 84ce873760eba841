// Files the window's open commands must refuse at once and with their usual
// messages: named pipes, whose open would wait for a writer for good, and a
// selection file with a line longer than any index.

#include "mainwindowfixture.h"

#include "fifowatchdog.h"
#include "testsupport.h"
#include "utils/qt/colorwidgets/paletteview.h"
#include "utils/textlinereader.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPushButton>
#include <QTemporaryDir>

#include <set>
#include <string>

namespace apptest
{
namespace
{

// Each test gets its own temporary directory for pipes and files, which is removed along with the
// fixture.
class UnusualFilesTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The base set-up runs first; if the directory could not be created, the test stops before
        // any file is placed in it.
        ASSERT_TRUE(m_dir.isValid());
    }

    QTemporaryDir m_dir;
};

TEST_F(UnusualFilesTest, OpenCommandsRefuseANamedPipeWithTheirUsualMessage)
{
    const QString app = QGuiApplication::applicationDisplayName();
    const struct {
        const char* name;
        const char* slot;
        QString fileName;
        QString message; // %1: the file name as the window shows it
    } rows[] = {
        { "image read by Qt", "openImage", "pipe.png", "Cannot load %1.\nUnknown error." },
        { "GIF image", "openImage", "pipe.gif", "Cannot load %1.\nUnknown error." },
        { "npy image", "openImage", "pipe.npy", "Cannot load %1.\nUnknown error." },
        { "npz image", "openImage", "pipe.npz", "Cannot load %1.\nUnknown error." },
        { "GIMP palette", "openPalette", "pipe.gpl", "Could not open file\n'%1'." },
        { "Photoshop palette", "openPalette", "pipe.aco", "Could not open file\n'%1'." },
        { "Fractint palette", "openPalette", "pipe.map", "Could not open file\n'%1'." },
        { "Microsoft palette", "openPalette", "pipe.pal", "Could not open file\n'%1'." },
        { "project", "openProject", "pipe.vxp",
            "Cannot load project %1.\nThe file does not match the format.\nExpected 'Vexillora'." },
        { "selection", "loadSelection", "pipe.txt", "Could not open file '%1'." },
    };
    // Each row gets a new pipe, a new window and a single expected message.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const vxtest::FifoWatchdog fifo(m_dir.filePath(row.fileName));
        const std::unique_ptr<VexilloraMainWindow> window = makeWindow();
        const std::set<int> selection { 1, 2 };
        // A known selection is set so that the last check proves a refused load leaves it
        // untouched.
        window->setSettings(selection, false, window->getMaximumPaletteSize(), true);
        // This is queued as the file name the window receives when the slot asks for one.
        m_prompts->files.push_back({ fifo.path(), QString() });
        // The slot is called by name; invokeMethod returns false if no such slot exists, which
        // fails the row.
        ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), row.slot));
        EXPECT_FALSE(fifo.fired());
        // The palette and selection commands show the path as given and the others in native form;
        // where the separator is already "/", both forms are equal.
        const QString shown = QString(row.slot) == QLatin1String("openPalette")
                || QString(row.slot) == QLatin1String("loadSelection")
            ? fifo.path()
            : QDir::toNativeSeparators(fifo.path());
        EXPECT_EQ(
            messages(), (std::vector<std::string> { (app + " | " + row.message.arg(shown)).toStdString() }));
        EXPECT_EQ(window->getCurrentImage(), nullptr);
        EXPECT_EQ(*window->getPaletteView()->getSelection(), selection);
    }
}

TEST_F(UnusualFilesTest, SelectionWithAnEndlessLineIsRefused)
{
    const QString file = m_dir.filePath(QStringLiteral("selection.txt"));
    // The first line is valid, and the second is one byte longer than
    // TextLineReader::MAX_LINE_BYTES.
    vxtest::writeFile(file, "1\n" + QByteArray(static_cast<int>(TextLineReader::MAX_LINE_BYTES) + 1, '2'));
    const std::unique_ptr<VexilloraMainWindow> window = makeWindow();
    const std::set<int> selection { 3 };
    window->setSettings(selection, false, window->getMaximumPaletteSize(), true);
    m_prompts->files.push_back({ file, QString() });
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "loadSelection"));
    EXPECT_EQ(messages(),
        (std::vector<std::string> { (QGuiApplication::applicationDisplayName()
            + " | Found a line longer than 4 MiB in\n'" + file + "'.")
                                        .toStdString() }));
    // Even the valid first line is not applied: the selection stays {3}.
    EXPECT_EQ(*window->getPaletteView()->getSelection(), selection);
}

TEST_F(UnusualFilesTest, SettingsStoreRefusesANamedPipe)
{
    const vxtest::FifoWatchdog fifo(m_dir.filePath(QStringLiteral("pipe.txt")));
    const std::unique_ptr<VexilloraMainWindow> window = makeWindow();
    bool clicked = false;
    // Runs in place of the export dialog: it presses the dialog's read button with the pipe
    // queued, then closes the dialog as rejected so nothing is exported.
    m_prompts->onExec = [&](QDialog* dialog) {
        auto* read = dialog->findChild<QPushButton*>(QStringLiteral("readFileButton"));
        if (read != nullptr) {
            m_prompts->files.push_back({ fifo.path(), QString() });
            read->click();
            clicked = true;
        }
        return int(QDialog::Rejected);
    };
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "exportPaletteToText"));
    ASSERT_TRUE(clicked);
    EXPECT_FALSE(fifo.fired());
    EXPECT_EQ(messages(),
        (std::vector<std::string> { (QApplication::applicationDisplayName() + " | Cannot open "
            + QDir::toNativeSeparators(fifo.path()) + " for reading.")
                                        .toStdString() }));
}

} // namespace
} // namespace apptest
