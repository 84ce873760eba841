// Which image commands replace the palette: only those that give the image
// other colours on purpose. Every other command leaves the palette exactly as
// it was (every entry at 16 bits, its length), with its file name and its
// modified mark, so Save palette and the question at exit still know about it.
// A modified palette goes only after the palette question, and its mark only
// when it is really replaced: a command cancelled later keeps the edit.
#include "imagewindowfixture.h"

#include "formats/paletteformat.h"
#include "img_manip/imagedialog.h"
#include "model/fixedpalettes.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace apptest
{
namespace
{

/// The mode of the picture a command starts from.
enum class Start { Rgb, Indexed8, Indexed32, Continuous };

struct CommandRow {
    const char* name;
    Start start;
    const char* action;
    std::function<void()> prepare; ///< answers the command's questions and dialogs
    /// The palette the command installs; null when it keeps the palette of cos.gpl.
    std::function<Palette<unsigned int>()> replacement;
    bool generated = false; ///< the installed palette is new, so marked modified
};

class ImagePaletteWindowTest : public ImageWindowTest
{
protected:
    /// A first-start window showing a picture of mode start: with the fine palette as the edited
    /// palette of cos.gpl (of no file unless named), or as read for a true-colour picture, which
    /// shows no palette.
    void start(Start start, bool named = true)
    {
        m_window.reset();
        m_window = makeImageWindow(1);
        QFile::remove(output(QStringLiteral("cos.gpl")));
        const char* files[] = { "alpha.png", "indexed.gif", "alpha.png", "values.npy" };
        ASSERT_NE(m_window->loadImage(fixture(QString::fromLatin1(files[static_cast<int>(start)]))), nullptr);
        if (start == Start::Rgb) {
            expectPalette(*m_window, Palette<unsigned int>(), QString(), false);
            return;
        }
        if (start == Start::Indexed32)
            trigger(*m_window, QStringLiteral("toExtGrayscaleAct"));
        m_window->setCurrentPalette(vxtest::finePalette(), named ? static_cast<int>(PaletteFormat::Gimp) : 0,
            named ? output(QStringLiteral("cos.gpl")) : QString(), true, true, false);
        expectPalette(
            *m_window, vxtest::finePalette(), named ? output(QStringLiteral("cos.gpl")) : QString(), true);
        m_image->asked.clear();
    }

    /// How many times the palette question was asked since start.
    int paletteQuestions() const
    {
        return static_cast<int>(std::count_if(m_image->asked.begin(), m_image->asked.end(),
            [](const AskedPrompt& asked) { return asked.text == kPaletteQuestion; }));
    }

    /// Answers the next convert or quantise dialog with OK, keeping the palette of its result.
    void acceptImageDialog()
    {
        m_image->onExec = [this](QDialog* dialog) {
            auto* shown = qobject_cast<ImageDialog*>(dialog);
            const VXImage* result = shown != nullptr ? shown->getImage() : nullptr;
            EXPECT_NE(result, nullptr);
            m_dialogPalette = result != nullptr ? result->palette : Palette<unsigned int>();
            return int(QDialog::Accepted);
        };
    }

    /// Runs each command over the edited palette of cos.gpl once for each answer to the palette
    /// question (Save, Discard, Cancel) and checks what each answer leads to.
    void expectEachPaletteAnswer(const std::vector<CommandRow>& commands)
    {
        const std::pair<const char*, QMessageBox::StandardButton> answers[] = { { "Save", QMessageBox::Save },
            { "Discard", QMessageBox::Discard }, { "Cancel", QMessageBox::Cancel } };
        for (const CommandRow& row : commands) {
            for (const auto& [answerName, answer] : answers) {
                SCOPED_TRACE(std::string(row.name) + ", " + answerName);
                start(row.start);
                const UntouchedState before = stateOf(*m_window);
                row.prepare();
                m_image->buttons = { answer };
                trigger(*m_window, QString::fromLatin1(row.action));
                expectPaletteAnswer(*m_window, answer, before, vxtest::finePalette(),
                    output(QStringLiteral("cos.gpl")),
                    answer == QMessageBox::Cancel ? Palette<unsigned int>() : row.replacement(),
                    row.generated);
            }
        }
    }

    std::unique_ptr<VexilloraMainWindow> m_window;
    Palette<unsigned int> m_dialogPalette; ///< the palette of the last dialog's result
};

TEST_F(ImagePaletteWindowTest, OnlyCommandsThatBringOtherColoursReplaceThePalette)
{
    const auto nothing = [] {};
    // A command that replaces the modified palette asks about it first.
    const auto discard = [this] { m_image->buttons = { QMessageBox::Discard }; };
    const auto dialog = [this] {
        acceptImageDialog();
        m_image->buttons = { QMessageBox::Discard };
    };
    const auto dialogPalette = [this] { return m_dialogPalette; };
    const auto imagePalette = [this] { return m_window->getCurrentImage()->palette; };
    const std::vector<CommandRow> rows = {
        { "8-bit mirrored horizontally", Start::Indexed8, "mirrorHAct", nothing, nullptr },
        { "8-bit mirrored vertically", Start::Indexed8, "mirrorVAct", nothing, nullptr },
        { "8-bit rotated clockwise", Start::Indexed8, "rotateCWAct", nothing, nullptr },
        { "8-bit rotated counter-clockwise", Start::Indexed8, "rotateCCWAct", nothing, nullptr },
        { "32-bit mirrored horizontally", Start::Indexed32, "mirrorHAct", nothing, nullptr },
        { "32-bit mirrored vertically", Start::Indexed32, "mirrorVAct", nothing, nullptr },
        { "32-bit rotated clockwise", Start::Indexed32, "rotateCWAct", nothing, nullptr },
        { "32-bit rotated counter-clockwise", Start::Indexed32, "rotateCCWAct", nothing, nullptr },
        { "continuous mirrored horizontally", Start::Continuous, "mirrorHAct", nothing, nullptr },
        { "continuous mirrored vertically", Start::Continuous, "mirrorVAct", nothing, nullptr },
        { "continuous rotated clockwise", Start::Continuous, "rotateCWAct", nothing, nullptr },
        { "continuous rotated counter-clockwise", Start::Continuous, "rotateCCWAct", nothing, nullptr },
        { "8-bit to continuous", Start::Indexed8, "toContinuousAct", nothing, nullptr },
        { "32-bit to continuous", Start::Indexed32, "toContinuousAct", nothing, nullptr },
        { "continuous interpolated", Start::Continuous, "interpolateColorsAct",
            [this] { m_image->buttons = { QMessageBox::Ok }; }, nullptr },
        { "true colour mirrored", Start::Rgb, "mirrorHAct", nothing, nullptr },
        { "to grayscale", Start::Indexed8, "toGrayscaleAct", discard, createGrayscalePalette },
        { "to extended grayscale", Start::Indexed8, "toExtGrayscaleAct", discard,
            createExtendedGrayscalePalette },
        { "to continuous grayscale", Start::Indexed8, "toContGrayscaleAct", discard,
            createExtendedGrayscalePalette },
        // A true-colour picture shows no palette; the last palette is the one shown before it was
        // opened, grays on a first start.
        { "true colour to 8-bit with the last palette", Start::Rgb, "toIndexedLastPaletteAct", nothing,
            createGrayscalePalette },
        { "true colour to continuous with the last palette", Start::Rgb, "toContLastPaletteAct", nothing,
            createGrayscalePalette },
        { "32-bit to 8-bit by median cut", Start::Indexed32, "toIndexed8bitAct", discard, imagePalette },
        { "true colour to 32-bit indices", Start::Rgb, "toIndexed32bitIntAct", nothing,
            [] { return createHuePalette(1024); } },
        { "Convert", Start::Indexed8, "convertAct", dialog, dialogPalette },
        { "Quantise", Start::Indexed8, "quantisizeAct", dialog, dialogPalette },
        { "open an indexed picture", Start::Continuous, "openImageAct",
            [this] {
                m_image->buttons = { QMessageBox::Discard, QMessageBox::Discard };
                m_image->openNames = { fixture(QStringLiteral("indexed.gif")) };
            },
            imagePalette },
    };
    for (const CommandRow& row : rows) {
        SCOPED_TRACE(row.name);
        start(row.start);
        const bool shown = row.start != Start::Rgb;
        const Palette<unsigned int> before = shown ? vxtest::finePalette() : Palette<unsigned int>();
        const QString file = shown ? output(QStringLiteral("cos.gpl")) : QString();
        const int steps = m_window->getUndoSystem().getPosition();
        row.prepare();
        trigger(*m_window, QString::fromLatin1(row.action));
        ASSERT_NE(m_window->getCurrentImage(), nullptr);
        EXPECT_EQ(m_window->getUndoSystem().getPosition(), steps + 1);
        EXPECT_EQ(paletteQuestions(), shown && row.replacement ? 1 : 0);
        if (row.replacement) {
            const Palette<unsigned int> installed = row.replacement();
            EXPECT_NE(installed.colors, before.colors);
            expectPalette(*m_window, installed, QString(), false);
        } else {
            expectPalette(*m_window, before, file, shown);
        }

        // One undo brings back the palette before, with its file name and mark, also when it was
        // discarded.
        trigger(*m_window, QStringLiteral("undoAct"));
        expectPalette(*m_window, before, file, shown);
        trigger(*m_window, QStringLiteral("redoAct"));

        // Exit asks about the palette exactly when it still has unsaved edits.
        const std::vector<QString> questions = exitQuestions(*m_window);
        EXPECT_EQ(std::count(questions.begin(), questions.end(), kPaletteQuestion),
            shown && !row.replacement ? 1 : 0);

        // Save palette writes cos.gpl in place without asking for a name; a replaced palette
        // has nothing to save.
        QAction* savePalette = action(*m_window, QStringLiteral("savePaletteAct"));
        EXPECT_EQ(savePalette->isEnabled(), shown && !row.replacement);
        if (savePalette->isEnabled()) {
            m_image->asked.clear();
            savePalette->trigger();
            EXPECT_TRUE(m_image->asked.empty());
            EXPECT_TRUE(QFileInfo::exists(file));
            EXPECT_FALSE(m_window->isPaletteModified());
        }
    }
}

// Image commands whose result brings other colours ask the palette question before they replace
// a modified palette. Save writes it to its file first, Discard lets it go (undo brings the edit
// back), Cancel leaves image, palette and history as they were.
TEST_F(ImagePaletteWindowTest, CommandsAskBeforeTheyReplaceAModifiedPalette)
{
    const auto nothing = [] {};
    const auto dialog = [this] { acceptImageDialog(); };
    const auto dialogPalette = [this] { return m_dialogPalette; };
    const std::vector<CommandRow> commands = {
        { "Convert", Start::Indexed8, "convertAct", dialog, dialogPalette },
        { "Quantise", Start::Indexed8, "quantisizeAct", dialog, dialogPalette },
        { "to grayscale", Start::Indexed8, "toGrayscaleAct", nothing, createGrayscalePalette },
        { "to extended grayscale", Start::Indexed8, "toExtGrayscaleAct", nothing,
            createExtendedGrayscalePalette },
        { "to continuous grayscale", Start::Indexed8, "toContGrayscaleAct", nothing,
            createExtendedGrayscalePalette },
        { "to 8-bit by median cut", Start::Indexed32, "toIndexed8bitAct", nothing,
            [this] { return m_window->getCurrentImage()->palette; } },
    };
    expectEachPaletteAnswer(commands);
}

// Palette commands that take a whole palette from elsewhere (a fixed palette, the collection) or
// generate a new one replace the file's palette, so they ask about a modified palette first, as
// the image commands do.
TEST_F(ImagePaletteWindowTest, PaletteCommandsThatReplaceThePaletteAskFirst)
{
    Palette<unsigned int> first = createHuePalette(5);
    first.setAttribute(ATTRIBUTE_NAME, "test/hues");
    m_collection.push_back(first);
    Palette<unsigned int> last = createHuePalette(9);
    last.setAttribute(ATTRIBUTE_NAME, "test/more hues");
    m_collection.push_back(last);
    const auto nothing = [] {};
    const auto shown = [this] { return *m_window->getPaletteView()->getPalette(); };
    const auto accept = [this] { m_image->onExec = [](QDialog*) { return int(QDialog::Accepted); }; };
    const std::vector<CommandRow> commands = {
        { "grayscale", Start::Indexed8, "grayscaleAct", nothing, createGrayscalePalette },
        { "extended grayscale", Start::Indexed8, "extGrayscaleAct", nothing, createExtendedGrayscalePalette },
        { "hue 256", Start::Indexed8, "hueRot256Act", nothing, createHueRotPalette256 },
        { "hue 1024", Start::Indexed8, "hueRot1024Act", nothing, createHueRotPalette1024 },
        { "next collection palette", Start::Indexed8, "nextDBAct", nothing, [first] { return first; } },
        { "previous collection palette", Start::Indexed8, "prevDBAct", nothing, [last] { return last; } },
        { "random collection palette", Start::Indexed8, "randomDBAct", nothing, shown },
        { "collection browser", Start::Indexed8, "browseDBAct", accept, shown },
        { "palette by interpolation", Start::Indexed8, "genInterpolationAct", accept, shown, true },
        { "palette using cosini", Start::Indexed8, "genCosiniAct", accept, shown, true },
        { "persian raster", Start::Indexed8, "persianRasterAct", accept, shown, true },
    };
    expectEachPaletteAnswer(commands);
}

// Discard at the palette question lets the edit go only when the command goes on: a later
// question or file dialog cancelled leaves palette, name, mark, image and history as they were,
// and Exit asks about the palette again.
TEST_F(ImagePaletteWindowTest, ACancelledCommandKeepsTheDiscardedPaletteEdit)
{
    struct Row {
        const char* name;
        const char* action;
        std::vector<QMessageBox::StandardButton> answers;
        bool named; ///< the palette has a file, so Save writes it without a dialog
        std::vector<QString> prompts; ///< question texts and file dialogs ("open", "save") in order
    };
    const QMessageBox::StandardButton discard = QMessageBox::Discard;
    const QMessageBox::StandardButton cancel = QMessageBox::Cancel;
    const QMessageBox::StandardButton save = QMessageBox::Save;
    const QString open = QStringLiteral("open");
    const QString saveAs = QStringLiteral("save");
    const QString image = kImageQuestion;
    const QString palette = kPaletteQuestion;
    const std::vector<Row> rows = {
        { "Open image: cancel the palette question", "openImageAct", { discard, cancel }, true,
            { image, palette } },
        { "Open image: cancel the file dialog", "openImageAct", { discard, discard }, true,
            { image, palette, open } },
        { "Open image: cancel saving the palette", "openImageAct", { discard, save }, false,
            { image, palette, saveAs } },
        { "Open palette: cancel the image question", "openPaletteAct", { discard, cancel }, true,
            { palette, image } },
        { "Open palette: cancel the file dialog", "openPaletteAct", { discard, discard }, true,
            { palette, image, open } },
        { "Open palette: cancel saving the palette", "openPaletteAct", { save }, false, { palette, saveAs } },
        { "Open project: cancel the palette question", "openProjectAct", { discard, cancel }, true,
            { image, palette } },
        { "Open project: cancel the file dialog", "openProjectAct", { discard, discard }, true,
            { image, palette, open } },
        { "Open project: cancel saving the palette", "openProjectAct", { discard, save }, false,
            { image, palette, saveAs } },
        { "New project: cancel the palette question", "newProjectAct", { discard, cancel }, true,
            { image, palette } },
        { "New project: cancel saving the palette", "newProjectAct", { discard, save }, false,
            { image, palette, saveAs } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        start(Start::Indexed8, row.named);
        const QString file = row.named ? output(QStringLiteral("cos.gpl")) : QString();
        const VXImage* shown = m_window->getCurrentImage();
        const int position = m_window->getUndoSystem().getPosition();
        const int steps = m_window->getUndoSystem().size();
        const QString title = m_window->windowTitle();
        m_image->buttons = { row.answers.begin(), row.answers.end() };
        trigger(*m_window, QString::fromLatin1(row.action));
        std::vector<QString> prompts;
        for (const AskedPrompt& asked : m_image->asked)
            prompts.push_back(asked.kind == QLatin1String("message") ? asked.text : asked.kind);
        EXPECT_EQ(prompts, row.prompts);
        EXPECT_FALSE(QFileInfo::exists(output(QStringLiteral("cos.gpl"))));
        EXPECT_EQ(m_window->getCurrentImage(), shown);
        expectPalette(*m_window, vxtest::finePalette(), file, true);
        EXPECT_EQ(m_window->getUndoSystem().getPosition(), position);
        EXPECT_EQ(m_window->getUndoSystem().size(), steps);
        EXPECT_EQ(m_window->windowTitle(), title);
        EXPECT_EQ(exitQuestions(*m_window), (std::vector<QString> { image, palette }));
    }
}

} // namespace
} // namespace apptest
