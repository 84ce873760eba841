// Opening images and projects from the window: the busy cursor while the file
// is read and installed, and the ordinary cursor for every box that follows.
#include "imagewindowfixture.h"

#include <QCursor>
#include <QGuiApplication>

#include <functional>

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
    /// A first-start window whose title changes are recorded with the cursor shown at each.
    void newWindow()
    {
        m_window = makeImageWindow();
        m_busyAtTitle.clear();
        QObject::connect(m_window.get(), &QWidget::windowTitleChanged,
            [this](const QString&) { m_busyAtTitle.push_back(busy()); });
    }
    void trigger(const QString& text)
    {
        QAction* found = action(*m_window, text);
        ASSERT_NE(found, nullptr);
        found->trigger();
    }

    std::unique_ptr<VexilloraMainWindow> m_window;
    std::vector<bool> m_busyAtTitle; ///< one entry per change of the window's title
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
    };
    const Row rows[] = {
        { "Image", fixture("alpha.png"), "openImageAct", true },
        { "UnreadableImage", fixture("text.png"), "openImageAct", false },
        { "TooBrokenNumPyArray", fixture("garbage.npy"), "openImageAct", false },
        { "Project", output("alpha.vxp"), "openProjectAct", true },
        { "BrokenProject", output("broken.vxp"), "openProjectAct", false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        newWindow();
        m_image->openNames = { row.file };
        trigger(row.command);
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

} // namespace
} // namespace apptest
