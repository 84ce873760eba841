// The generator commands of the main window, the way a user reaches them:
// the dialog runs (scripted), and OK renders and installs the image with an
// undo step and remembers the dialog's settings.
#include "gltestsupport.h"

#include "app/mainwindowfixture.h"
#include "formats/paletteformat.h"
#include "img_gen/genimagedialog.h"
#include "img_gen/genimagewidget.h"
#include "model/fixedpalettes.h"
#include "model/vximage.h"
#include "testsupport.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QCursor>
#include <QGuiApplication>
#include <QSignalBlocker>
#include <QTemporaryDir>

#include <string>
#include <utility>
#include <vector>

namespace apptest
{
namespace
{

class GeneratorCommandsTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_window = makeWindow();
    }

    /// Runs the action named actionName; its dialog is set to 9 x 11 pixels plus extra settings,
    /// painted and accepted.
    GenImageDialog* generate(const QString& actionName, const QString& extra = QString(), bool paint = true)
    {
        GenImageDialog* seen = nullptr;
        m_prompts->onExec = [&](QDialog* dialog) {
            seen = qobject_cast<GenImageDialog*>(dialog);
            if (seen == nullptr)
                return int(QDialog::Rejected);
            EXPECT_TRUE(seen->applySettingsString(
                seen->getSettingsID() + QStringLiteral(" 2.0.0\nxsize:9\nysize:11\n") + extra));
            m_viewPaletteSize = seen->view()->paletteStrip().width();
            if (paint)
                gentest::paintOnce(seen->view());
            return int(QDialog::Accepted);
        };
        QAction* act = action(*m_window, actionName);
        act->trigger();
        return seen;
    }

    std::unique_ptr<VexilloraMainWindow> m_window;
    int m_viewPaletteSize = -1;
};

TEST_F(GeneratorCommandsTest, EveryGeneratorInstallsItsImageWithUndo)
{
    VX_REQUIRE_GL();
    const std::pair<const char*, const char*> generators[] = { { "genGradientAct", "Gradient" },
        { "genMoireeAct", "Moiree" }, { "genMandelbrotAct", "mandelbrot" }, { "genJuliaAct", "julia" },
        { "genApollonianAct", "apollonian" }, { "genNoiseAct", "noise" }, { "genPlasmaAct", "plasma" } };
    for (const auto& [actionName, id] : generators) {
        SCOPED_TRACE(actionName);
        const int steps = m_window->getUndoSystem().size();
        ASSERT_NE(generate(QString::fromLatin1(actionName)), nullptr);
        const VXImage* image = m_window->getCurrentImage();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, 9);
        EXPECT_EQ(image->height, 11);
        EXPECT_EQ(image->mode, VXImage::MODE_INDEXED_8BIT);
        EXPECT_EQ(m_window->getUndoSystem().size(), steps + 1);
        const QString key = QStringLiteral("dialog_%1_settings").arg(QString::fromLatin1(id));
        EXPECT_TRUE(QSettings().value(key).toString().contains(QStringLiteral("xsize:9\n")));
    }
    action(*m_window, QStringLiteral("undoAct"))->trigger();
    ASSERT_NE(m_window->getCurrentImage(), nullptr);
    EXPECT_EQ(m_window->getCurrentImage()->width, 9);
}

TEST_F(GeneratorCommandsTest, UndoOfTheFirstImageLeavesNone)
{
    VX_REQUIRE_GL();
    generate(QStringLiteral("genJuliaAct"));
    ASSERT_NE(m_window->getCurrentImage(), nullptr);
    EXPECT_FALSE(m_window->windowTitle().contains(QStringLiteral(".png")));
    action(*m_window, QStringLiteral("undoAct"))->trigger();
    EXPECT_EQ(m_window->getCurrentImage(), nullptr);
}

TEST_F(GeneratorCommandsTest, CancelChangesNothing)
{
    m_prompts->onExec = [](QDialog*) { return int(QDialog::Rejected); };
    action(*m_window, QStringLiteral("genJuliaAct"))->trigger();
    EXPECT_EQ(m_window->getCurrentImage(), nullptr);
    EXPECT_EQ(m_window->getUndoSystem().size(), 0);
    EXPECT_FALSE(QSettings().contains(QStringLiteral("dialog_julia_settings")));
}

// The view builds its program and draws its first picture once the dialog shows, which takes seconds
// with a software GL: the busy cursor shows from the command until the view has drawn, or until the
// dialog closes without drawing.
TEST_F(GeneratorCommandsTest, TheBusyCursorShowsUntilTheViewHasDrawn)
{
    VX_REQUIRE_GL();
    const auto busy = [] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
    };
    const struct {
        const char* name;
        const char* command;
        bool draws;
    } rows[] = { { "fractal", "genMandelbrotAct", true }, { "pattern", "genGradientAct", true },
        { "closed before drawing", "genJuliaAct", false } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        bool busyWhenOpened = false;
        bool busyWhenDrawn = true;
        m_prompts->onExec = [&](QDialog* dialog) {
            busyWhenOpened = busy();
            if (row.draws) {
                gentest::paintOnce(qobject_cast<GenImageDialog*>(dialog)->view());
                busyWhenDrawn = busy();
            }
            return int(QDialog::Rejected);
        };
        action(*m_window, QString::fromLatin1(row.command))->trigger();
        EXPECT_TRUE(busyWhenOpened);
        if (row.draws) {
            EXPECT_FALSE(busyWhenDrawn);
        }
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

TEST_F(GeneratorCommandsTest, EachDialogIsTitledByItsOwnGenerator)
{
    const std::pair<const char*, const char*> rows[]
        = { { "genMandelbrotAct", "Mandelbrot fractals" }, { "genJuliaAct", "Julia fractals" },
              { "genApollonianAct", "Apollonian fractals" }, { "genPlasmaAct", "Plasma fractals" },
              { "genIFSAct", "IFS fractals" }, { "genMoireeAct", "Moiree fractals" },
              { "genGradientAct", "Gradient images" }, { "genNoiseAct", "Noise images" } };
    for (const auto& [actionName, title] : rows) {
        SCOPED_TRACE(actionName);
        m_prompts->asked.clear();
        action(*m_window, QString::fromLatin1(actionName))->trigger();
        ASSERT_EQ(m_prompts->asked.size(), 1u);
        EXPECT_EQ(m_prompts->asked[0].kind, QStringLiteral("exec"));
        EXPECT_EQ(m_prompts->asked[0].title, QString::fromLatin1(title));
    }
}

TEST_F(GeneratorCommandsTest, AViewThatCannotRenderIsReportedNotInstalled)
{
    // Never painted: the view has no GL context to render with.
    generate(QStringLiteral("genJuliaAct"), QString(), false);
    EXPECT_EQ(m_window->getCurrentImage(), nullptr);
    EXPECT_EQ(m_window->getUndoSystem().size(), 0);
    ASSERT_FALSE(m_prompts->asked.empty());
    EXPECT_EQ(m_prompts->asked.back().title, QStringLiteral("Could not generate"));
    // The box says what is missing.
    EXPECT_EQ(m_prompts->asked.back().text,
        QStringLiteral("Unable to render the image.\nThe generator view has no OpenGL context."));
}

TEST_F(GeneratorCommandsTest, PaletteOfTheDialog)
{
    VX_REQUIRE_GL();
    struct Row {
        const char* name;
        Palette<unsigned int> palette;
        int viewColours;
    };
    Palette<unsigned int> one;
    one.addColor(0xFF00, 0, 0, 65535);
    const Row rows[] = {
        { "a true-colour image empties the palette: grays", Palette<unsigned int>(), 256 },
        { "one colour", one, 1 },
        { "the current palette", createHuePalette(300), 300 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_window->getPaletteView()->setPalette(row.palette);
        generate(QStringLiteral("genMandelbrotAct"));
        EXPECT_EQ(m_viewPaletteSize, row.viewColours);
        ASSERT_NE(m_window->getCurrentImage(), nullptr);
        EXPECT_EQ(m_window->getCurrentImage()->palette.colors.size(), static_cast<size_t>(row.viewColours));
    }
}

TEST_F(GeneratorCommandsTest, ContinuousImagesFollowInterpolateColors)
{
    VX_REQUIRE_GL();
    for (bool interpolate : { false, true }) {
        SCOPED_TRACE(interpolate);
        QAction* interpolateColors = action(*m_window, QStringLiteral("interpolateColorsAct"));
        const QSignalBlocker blocker(interpolateColors);
        interpolateColors->setChecked(interpolate);
        generate(QStringLiteral("genGradientAct"), QStringLiteral("mode:4\nstretch:1\n"));
        const VXImage* image = m_window->getCurrentImage();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->mode, VXImage::MODE_CONTINUOUS);
        EXPECT_EQ(image->interpolate, interpolate);
    }
}

// A generator paints with the palette shown, so it keeps that palette as it
// is: every entry, the file it came from and its modified mark, in the window
// and not only in the view. An empty palette paints with the 256 grays, which
// then replace it.
TEST_F(GeneratorCommandsTest, GeneratedImagesKeepThePaletteOfItsFile)
{
    VX_REQUIRE_GL();
    const QString cos = QStringLiteral("/nowhere/cos.gpl");
    const QString empty = QStringLiteral("/nowhere/empty.gpl");
    const Palette<unsigned int> fine = vxtest::finePalette();
    struct Row {
        const char* name;
        const char* action;
        const char* extra;
        bool fromEmpty; ///< starts from the empty palette of empty.gpl instead of the edited cos.gpl
    };
    const Row rows[] = {
        { "Mandelbrot", "genMandelbrotAct", "", false },
        { "Gradient", "genGradientAct", "mode:4\nstretch:1\n", false },
        { "Noise", "genNoiseAct", "", false },
        { "Julia", "genJuliaAct", "", false },
        { "Apollonian", "genApollonianAct", "", false },
        { "Plasma", "genPlasmaAct", "", false },
        { "IFS", "genIFSAct", "", false },
        { "Moiree", "genMoireeAct", "", false },
        { "Julia from an empty palette", "genJuliaAct", "", true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_window.reset(); // one settings database connection at a time
        m_window = makeWindow();
        const Palette<unsigned int> before = row.fromEmpty ? Palette<unsigned int>() : fine;
        const QString file = row.fromEmpty ? empty : cos;
        m_window->setCurrentPalette(
            before, static_cast<int>(PaletteFormat::Gimp), file, !row.fromEmpty, false, false);
        const int steps = m_window->getUndoSystem().getPosition();
        ASSERT_NE(generate(QString::fromLatin1(row.action), QString::fromLatin1(row.extra)), nullptr);
        ASSERT_NE(m_window->getCurrentImage(), nullptr);
        EXPECT_EQ(m_window->getUndoSystem().getPosition(), steps + 1);
        if (row.fromEmpty)
            expectPalette(*m_window, createGrayscalePalette(), QString(), false);
        else
            expectPalette(*m_window, fine, cos, true);
        EXPECT_TRUE(m_prompts->messages().empty());
        trigger(*m_window, QStringLiteral("undoAct"));
        EXPECT_EQ(m_window->getCurrentImage(), nullptr);
        expectPalette(*m_window, before, file, !row.fromEmpty);
        trigger(*m_window, QStringLiteral("redoAct"));
        const std::vector<QString> exitAsks = row.fromEmpty
            ? std::vector<QString> { kImageQuestion }
            : std::vector<QString> { kImageQuestion, kPaletteQuestion };
        EXPECT_EQ(exitQuestions(*m_window), exitAsks);
    }
}

// A generator whose image replaces a modified palette asks about it first: in RGB mode, which
// shows no palette, or from an edited empty palette, which it paints with grays. Save writes the
// palette to its file, Discard lets it go (undo brings the edit back), Cancel changes nothing.
TEST_F(GeneratorCommandsTest, ReplacingAModifiedPaletteAsksFirst)
{
    VX_REQUIRE_GL();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString cos = dir.filePath(QStringLiteral("cos.gpl"));
    struct Command {
        const char* name;
        Palette<unsigned int> palette; ///< the edited palette of cos.gpl
        const char* extra;
        Palette<unsigned int> replacement;
    };
    const Command commands[] = {
        { "RGB mode", vxtest::finePalette(), "mode:1\n", Palette<unsigned int>() },
        { "an empty palette", Palette<unsigned int>(), "", createGrayscalePalette() },
    };
    const std::pair<const char*, QMessageBox::StandardButton> answers[] = { { "Save", QMessageBox::Save },
        { "Discard", QMessageBox::Discard }, { "Cancel", QMessageBox::Cancel } };
    for (const Command& command : commands) {
        for (const auto& [answerName, answer] : answers) {
            SCOPED_TRACE(std::string(command.name) + ", " + answerName);
            QFile::remove(cos);
            m_window.reset();
            m_window = makeWindow();
            m_window->setCurrentPalette(
                command.palette, static_cast<int>(PaletteFormat::Gimp), cos, true, false, false);
            const UntouchedState before = stateOf(*m_window);
            m_prompts->buttons = { answer };
            ASSERT_NE(generate(QStringLiteral("genJuliaAct"), QString::fromLatin1(command.extra)), nullptr);
            expectPaletteAnswer(*m_window, answer, before, command.palette, cos, command.replacement);
        }
    }
}

} // namespace
} // namespace apptest
