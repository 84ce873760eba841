// Which image commands replace the palette: only those that give the image
// other colours on purpose. Every other command leaves the palette exactly as
// it was (every entry at 16 bits, its length), with its file name and its
// modified mark, so Save palette and the question at exit still know about it.
#include "imagewindowfixture.h"

#include "formats/paletteformat.h"
#include "img_manip/imagedialog.h"
#include "model/fixedpalettes.h"

#include <functional>
#include <vector>

namespace apptest
{
namespace
{

/// The mode of the picture a command starts from.
enum class Start { Rgb, Indexed8, Indexed32, Continuous };

const QString kPaletteQuestion
    = QStringLiteral("The palette has been modified.\nDo you want to save your changes?");

class ImagePaletteWindowTest : public ImageWindowTest
{
protected:
    /// A first-start window showing a picture of mode start: with the fine palette as the edited
    /// palette of cos.gpl, or as read for a true-colour picture, which shows no palette.
    void start(Start start)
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
        m_window->setCurrentPalette(vxtest::finePalette(), static_cast<int>(PaletteFormat::Gimp),
            output(QStringLiteral("cos.gpl")), true, true, false);
        expectPalette(*m_window, vxtest::finePalette(), output(QStringLiteral("cos.gpl")), true);
        m_image->asked.clear();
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

    std::unique_ptr<VexilloraMainWindow> m_window;
    Palette<unsigned int> m_dialogPalette; ///< the palette of the last dialog's result
};

struct CommandRow {
    const char* name;
    Start start;
    const char* action;
    std::function<void()> prepare; ///< answers the command's questions and dialogs
    /// The palette the command installs; null when it keeps the palette of cos.gpl.
    std::function<Palette<unsigned int>()> replacement;
    bool discards = false; ///< the command asks first, and Discard drops the palette's mark
};

TEST_F(ImagePaletteWindowTest, OnlyCommandsThatBringOtherColoursReplaceThePalette)
{
    const auto nothing = [] {};
    const auto dialog = [this] { acceptImageDialog(); };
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
        { "to grayscale", Start::Indexed8, "toGrayscaleAct", nothing, createGrayscalePalette },
        { "to extended grayscale", Start::Indexed8, "toExtGrayscaleAct", nothing,
            createExtendedGrayscalePalette },
        { "to continuous grayscale", Start::Indexed8, "toContGrayscaleAct", nothing,
            createExtendedGrayscalePalette },
        // A true-colour picture shows no palette; the last palette is the one shown before it was
        // opened, grays on a first start.
        { "true colour to 8-bit with the last palette", Start::Rgb, "toIndexedLastPaletteAct", nothing,
            createGrayscalePalette },
        { "true colour to continuous with the last palette", Start::Rgb, "toContLastPaletteAct", nothing,
            createGrayscalePalette },
        { "32-bit to 8-bit by median cut", Start::Indexed32, "toIndexed8bitAct", nothing, imagePalette },
        { "true colour to 32-bit indices", Start::Rgb, "toIndexed32bitIntAct", nothing,
            [] { return createHuePalette(1024); } },
        { "Convert", Start::Indexed8, "convertAct", dialog, dialogPalette },
        { "Quantise", Start::Indexed8, "quantisizeAct", dialog, dialogPalette },
        { "open an indexed picture", Start::Continuous, "openImageAct",
            [this] {
                m_image->buttons = { QMessageBox::Discard, QMessageBox::Discard };
                m_image->openNames = { fixture(QStringLiteral("indexed.gif")) };
            },
            imagePalette, true },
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
        if (row.replacement) {
            const Palette<unsigned int> installed = row.replacement();
            EXPECT_NE(installed.colors, before.colors);
            expectPalette(*m_window, installed, QString(), false);
        } else {
            expectPalette(*m_window, before, file, shown);
        }

        // One undo brings back the palette before, with its file name and mark.
        trigger(*m_window, QStringLiteral("undoAct"));
        expectPalette(*m_window, before, file, shown && !row.discards);
        trigger(*m_window, QStringLiteral("redoAct"));

        // Exit asks about the palette exactly when it still has unsaved edits.
        m_image->asked.clear();
        m_image->buttons = { QMessageBox::Discard, QMessageBox::Cancel };
        m_window->close();
        int paletteQuestions = 0;
        for (const AskedPrompt& asked : m_image->asked)
            paletteQuestions += asked.text == kPaletteQuestion ? 1 : 0;
        EXPECT_EQ(paletteQuestions, shown && !row.replacement ? 1 : 0);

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

} // namespace
} // namespace apptest
