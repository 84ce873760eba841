// Long work in the window's own thread shows the busy cursor: reading and
// saving images and projects, and computing a turned or converted image. The
// window names each piece of work as it starts, and the test looks at the
// cursor at that very moment; every box that follows shows the ordinary one.
#include "imagewindowfixture.h"

#include "utils/largebufferallocator.h"
#include "utils/workprobe.h"

#include <QCursor>
#include <QGuiApplication>

#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace apptest
{
namespace
{

bool busy()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

class BusyCursorWindowTest : public ImageWindowTest
{
protected:
    void SetUp() override
    {
        ImageWindowTest::SetUp();
        setWorkProbe(
            [this](const char* work) { m_work.push_back(std::string(work) + (busy() ? "" : " idle")); });
    }
    void TearDown() override
    {
        setWorkProbe(WorkProbe());
        ImageWindowTest::TearDown();
    }

    /// A first-start window whose title changes are recorded with the cursor shown at each.
    void newWindow()
    {
        m_window.reset();
        m_window = makeImageWindow();
        m_busyAtTitle.clear();
        QObject::connect(m_window.get(), &QWidget::windowTitleChanged,
            [this](const QString&) { m_busyAtTitle.push_back(busy()); });
    }
    /// A first-start window showing the fixture file, with nothing recorded yet.
    void show(const char* file)
    {
        newWindow();
        ASSERT_NE(m_window->loadImage(fixture(QString::fromLatin1(file))), nullptr);
        m_work.clear();
        m_busyAtTitle.clear();
        m_image->asked.clear();
    }
    void trigger(const QString& name) { MainWindowTest::trigger(*m_window, name); }

    std::unique_ptr<VexilloraMainWindow> m_window;
    std::vector<bool> m_busyAtTitle; ///< one entry per change of the window's title
    /// Each piece of work the window started, with " idle" when the ordinary cursor showed then.
    std::vector<std::string> m_work;
};

TEST_F(BusyCursorWindowTest, OpeningShowsTheBusyCursorAndBoxesTheOrdinaryOne)
{
    newWindow();
    m_image->openNames = { fixture("alpha.png") };
    trigger("openImageAct");
    m_image->saveNames = { output("alpha.vxp") };
    trigger("saveProjectAsAct");
    vxtest::writeFile(output("broken.vxp"), "This is no project.\n");

    struct Row {
        const char* name;
        QString file;
        QString command;
        bool installs; ///< the file is read and becomes the window's
        const char* work;
    };
    const Row rows[] = {
        { "Image", fixture("alpha.png"), "openImageAct", true, "read image" },
        { "UnreadableImage", fixture("text.png"), "openImageAct", false, "read image" },
        { "TooBrokenNumPyArray", fixture("garbage.npy"), "openImageAct", false, "read image" },
        { "Project", output("alpha.vxp"), "openProjectAct", true, "read project" },
        { "BrokenProject", output("broken.vxp"), "openProjectAct", false, "read project" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        newWindow();
        m_work.clear();
        m_image->openNames = { row.file };
        trigger(row.command);
        EXPECT_EQ(m_work, std::vector<std::string> { row.work });
        EXPECT_EQ(m_window->getCurrentImage() != nullptr, row.installs);
        if (row.installs) {
            EXPECT_FALSE(m_busyAtTitle.empty());
        }
        for (bool busyThen : m_busyAtTitle)
            EXPECT_TRUE(busyThen) << "the new title shows while the file is installed";
        const bool boxed = !messages().empty();
        EXPECT_EQ(boxed, !row.installs);
        for (const AskedPrompt& asked : m_image->asked)
            EXPECT_FALSE(asked.busy) << asked.title.toStdString();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

TEST_F(BusyCursorWindowTest, SavingAndComputingShowTheBusyCursor)
{
    struct Row {
        const char* name;
        const char* file; ///< the picture shown before
        const char* command;
        std::function<void()> answer; ///< answers the command's file dialog
        const char* work;
    };
    const auto saveAs = [this](const char* name) {
        return [this, name] { m_image->saveNames = { output(QString::fromLatin1(name)) }; };
    };
    const auto nothing = [] {};
    const std::vector<Row> rows = {
        { "save as PNG", "alpha.png", "saveImageAsAct", saveAs("saved.png"), "save image" },
        { "save as GIF", "indexed.gif", "saveImageAsAct", saveAs("saved.gif"), "save image" },
        { "save as NumPy array", "values.npy", "saveImageAsAct", saveAs("saved.npy"), "save image" },
        { "save project", "alpha.png", "saveProjectAsAct", saveAs("saved.vxp"), "save project" },
        { "mirror horizontally", "alpha.png", "mirrorHAct", nothing, "compute image" },
        { "mirror vertically", "indexed.gif", "mirrorVAct", nothing, "compute image" },
        { "rotate clockwise", "values.npy", "rotateCWAct", nothing, "compute image" },
        { "rotate counter-clockwise", "alpha.png", "rotateCCWAct", nothing, "compute image" },
        { "to grayscale", "alpha.png", "toGrayscaleAct", nothing, "compute image" },
        { "to 8-bit by median cut", "alpha.png", "toIndexed8bitAct", nothing, "compute image" },
        { "to continuous", "indexed.gif", "toContinuousAct", nothing, "compute image" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        show(row.file);
        row.answer();
        trigger(QString::fromLatin1(row.command));
        EXPECT_EQ(m_work, std::vector<std::string> { row.work });
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

// A palette file is read and drawn under the busy cursor, and so are the undo and redo of its
// opening; the box of a file that cannot be read shows the ordinary cursor.
TEST_F(BusyCursorWindowTest, OpeningAPaletteAndItsUndoShowTheBusyCursor)
{
    vxtest::writeFile(output("p.gpl"), "GIMP Palette\nName: p\n#\n1 2 3\n4 5 6\n");
    vxtest::writeFile(output("broken.gpl"), "This is no palette.\n");
    const struct {
        const char* name;
        QString file;
        bool installs;
    } rows[]
        = { { "palette", output("p.gpl"), true }, { "unreadable palette", output("broken.gpl"), false } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        newWindow();
        m_work.clear();
        m_image->openNames = { row.file };
        trigger("openPaletteAct");
        EXPECT_EQ(m_work, std::vector<std::string> { "read palette" });
        EXPECT_EQ(!m_busyAtTitle.empty(), row.installs);
        for (bool busyThen : m_busyAtTitle)
            EXPECT_TRUE(busyThen) << "the new title shows while the palette is installed";
        EXPECT_EQ(messages().empty(), row.installs);
        for (const AskedPrompt& asked : m_image->asked)
            EXPECT_FALSE(asked.busy) << asked.title.toStdString();
        if (!row.installs)
            continue;
        for (const char* command : { "undoAct", "redoAct" }) {
            SCOPED_TRACE(command);
            m_busyAtTitle.clear();
            trigger(QString::fromLatin1(command));
            EXPECT_FALSE(m_busyAtTitle.empty());
            for (bool busyThen : m_busyAtTitle)
                EXPECT_TRUE(busyThen) << "the title changes while the palette is installed";
        }
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

// A turn or conversion that runs out of memory, computing the result or allocating its picture,
// says so and leaves the image, its history and the cursor as they were.
TEST_F(BusyCursorWindowTest, ComputingOutOfMemoryKeepsTheImage)
{
    const struct {
        const char* name;
        const char* file;
        const char* command;
        bool pictureOnly; ///< only the result's picture finds no memory
    } rows[] = {
        { "turn", "indexed.gif", "rotateCWAct", false },
        { "conversion", "indexed.gif", "toContinuousAct", false },
        { "picture of a turn", "values.npy", "rotateCWAct", true },
        { "picture of a conversion", "indexed.gif", "toContinuousAct", true },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        show(row.file);
        const VXImage* before = m_window->getCurrentImage();
        const int steps = m_window->getUndoSystem().getPosition();
        const QString title = m_window->windowTitle();
        const bool pictureOnly = row.pictureOnly;
        setWorkProbe([pictureOnly](const char* work) {
            if (std::string(work) != "compute image")
                return;
            if (!pictureOnly)
                throw std::bad_alloc();
            setLargeBufferBound(0);
        });
        trigger(QString::fromLatin1(row.command));
        setWorkProbe(WorkProbe());
        setLargeBufferBound(SIZE_MAX);
        EXPECT_EQ(messages(),
            std::vector<std::string> {
                "Not enough memory | There is not enough memory to compute the result; the image stays." });
        EXPECT_EQ(m_window->getCurrentImage(), before);
        EXPECT_EQ(m_window->getUndoSystem().getPosition(), steps);
        EXPECT_EQ(m_window->windowTitle(), title);
        for (const AskedPrompt& asked : m_image->asked)
            EXPECT_FALSE(asked.busy) << asked.title.toStdString();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

} // namespace
} // namespace apptest
