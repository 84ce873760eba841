#pragma once
// A main window built as on a first start: empty settings store, scripted prompts.

#include "app/vexilloraapp.h"
#include "app/vexilloramainwindow.h"
#include "formats/palettefile.h"
#include "formats/paletteformat.h"
#include "model/palette.h"
#include "model/palettedb.h"
#include "model/vximage.h"
#include "qtpropertybrowser/qtproperty.h"
#include "qtpropertybrowser/qttreepropertybrowser.h"
#include "scriptedprompts.h"
#include "testsupport.h"
#include "utils/optioncontainer.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace apptest
{

/// Red, green, blue and a grey-blue, each an 8-bit colour: short enough for every palette format.
inline Palette<unsigned int> smallPalette()
{
    Palette<unsigned int> palette;
    palette.addColor(255u << 8, 0, 0, 65535);
    palette.addColor(0, 128u << 8, 0, 65535);
    palette.addColor(0, 0, 255u << 8, 65535);
    palette.addColor(17u << 8, 34u << 8, 51u << 8, 65535);
    return palette;
}

class MainWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { initVexilloraResources(); }

    void SetUp() override { QSettings().clear(); }

    /// A new window over the fixture's collection; prompts stay reachable through m_prompts.
    std::unique_ptr<VexilloraMainWindow> makeWindow()
    {
        auto prompts = std::make_unique<ScriptedPrompts>();
        m_prompts = prompts.get();
        return std::make_unique<VexilloraMainWindow>(&m_collection, std::move(prompts));
    }

    /// The window's action of this object name (fails the test when there is none).
    static QAction* action(const VexilloraMainWindow& window, const QString& name)
    {
        auto* found = window.findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    /// Triggers the window's action of this object name, which must be enabled.
    static void trigger(const VexilloraMainWindow& window, const QString& name)
    {
        QAction* found = action(window, name);
        ASSERT_NE(found, nullptr);
        ASSERT_TRUE(found->isEnabled()) << name.toStdString();
        found->trigger();
    }

    /// "title | text" of each message box asked so far.
    std::vector<std::string> messages() const { return m_prompts->messages(); }

    static inline const QString kImageQuestion
        = QStringLiteral("The image has been modified.\nDo you want to save your changes?");
    static inline const QString kPaletteQuestion
        = QStringLiteral("The palette has been modified.\nDo you want to save your changes?");

    /// Exit through the window's action, answering Discard to the first question and Cancel to
    /// the second, so the window stays open when both are asked: the texts of the questions.
    std::vector<QString> exitQuestions(const VexilloraMainWindow& window)
    {
        const std::size_t before = m_prompts->asked.size();
        m_prompts->buttons = { QMessageBox::Discard, QMessageBox::Cancel };
        trigger(window, QStringLiteral("exitAct"));
        m_prompts->buttons.clear();
        std::vector<QString> texts;
        for (std::size_t i = before; i < m_prompts->asked.size(); ++i)
            texts.push_back(m_prompts->asked[i].text);
        return texts;
    }

    /// What a cancelled command leaves as it was, besides the palette.
    struct UntouchedState {
        const VXImage* image;
        int position; ///< in the history
        int steps; ///< in the history
        QString title;
    };
    static UntouchedState stateOf(const VexilloraMainWindow& window)
    {
        return { window.getCurrentImage(), window.getUndoSystem().getPosition(),
            window.getUndoSystem().size(), window.windowTitle() };
    }

    /// Expects the palette question to have been the command's only question, answered answer,
    /// about edited, the modified palette of the GIMP file file, which the command's result
    /// replaces with replacement (marked modified when replacementModified, as a generated palette
    /// is). Save wrote edited to file first and Discard let it go: undo brings it back as it was
    /// then, saved or with its edit, and Exit asks about the new image (and a modified
    /// replacement). Cancel left everything as it was before, and Exit asks about the palette again.
    void expectPaletteAnswer(const VexilloraMainWindow& window, QMessageBox::StandardButton answer,
        const UntouchedState& before, const Palette<unsigned int>& edited, const QString& file,
        const Palette<unsigned int>& replacement, bool replacementModified = false)
    {
        EXPECT_EQ(messages(), std::vector<std::string> { "Vexillora | " + kPaletteQuestion.toStdString() });
        QByteArray saved;
        if (answer == QMessageBox::Save) {
            const QString expected = file + QStringLiteral(".expected");
            OptionContainer options;
            exportPalette(edited, expected.toStdString(), PaletteFormat::Gimp, options);
            saved = vxtest::readFile(expected);
            QFile::remove(expected);
            EXPECT_FALSE(saved.isEmpty());
        }
        EXPECT_EQ(vxtest::readFile(file), saved);
        if (answer == QMessageBox::Cancel) {
            EXPECT_EQ(window.getCurrentImage(), before.image);
            expectPalette(window, edited, file, true);
            EXPECT_EQ(window.getUndoSystem().getPosition(), before.position);
            EXPECT_EQ(window.getUndoSystem().size(), before.steps);
            EXPECT_EQ(window.windowTitle(), before.title);
            const std::vector<QString> asked = before.image != nullptr
                ? std::vector<QString> { kImageQuestion, kPaletteQuestion }
                : std::vector<QString> { kPaletteQuestion };
            EXPECT_EQ(exitQuestions(window), asked);
            return;
        }
        ASSERT_NE(window.getCurrentImage(), nullptr);
        expectPalette(window, replacement, QString(), replacementModified);
        EXPECT_EQ(window.getUndoSystem().getPosition(), before.position + 1);
        trigger(window, QStringLiteral("undoAct"));
        expectPalette(window, edited, file, answer == QMessageBox::Discard);
        trigger(window, QStringLiteral("redoAct"));
        const std::vector<QString> asked = replacementModified
            ? std::vector<QString> { kImageQuestion, kPaletteQuestion }
            : std::vector<QString> { kImageQuestion };
        EXPECT_EQ(exitQuestions(window), asked);
    }

    /// The palette part of the window's title, "<file name>[*]".
    static QString titlePalette(const VexilloraMainWindow& window)
    {
        const QString title = window.windowTitle();
        return title.left(title.indexOf(QStringLiteral(" / ")));
    }

    /// The value of the property panel's row section / name ("Palette" or "Image"; "File", "Size"...).
    static QString panelRow(const VexilloraMainWindow& window, const QString& section, const QString& name)
    {
        const auto* browser = window.findChild<QtTreePropertyBrowser*>();
        for (const QtProperty* top : browser->properties()) {
            if (top->propertyName() != section)
                continue;
            for (const QtProperty* row : top->subProperties()) {
                if (row->propertyName() == name)
                    return browser->valueText(row);
            }
        }
        return QStringLiteral("<no row>");
    }

    /// Expects the window to show palette as the palette of fileName ("" none), with the modified
    /// mark or without, in the palette view, the image, the title and the property panel.
    static void expectPalette(const VexilloraMainWindow& window, const Palette<unsigned int>& palette,
        const QString& fileName, bool modified)
    {
        EXPECT_EQ(window.getPaletteView()->getPalette()->colors, palette.colors);
        // A true-colour image shows no palette, whatever it was painted with.
        if (window.getCurrentImage() != nullptr && window.getCurrentImage()->mode != VXImage::MODE_RGB) {
            EXPECT_EQ(window.getCurrentImage()->palette.colors, palette.colors);
        }
        EXPECT_EQ(window.getPaletteFileName(), fileName);
        EXPECT_EQ(window.isPaletteModified(), modified);
        const QString name = QFileInfo(fileName).fileName();
        EXPECT_EQ(titlePalette(window), name + (modified ? QStringLiteral("*") : QString()));
        EXPECT_EQ(panelRow(window, QStringLiteral("Palette"), QStringLiteral("File")), name);
    }

    PaletteDB m_collection;
    ScriptedPrompts* m_prompts = nullptr; ///< owned by the latest window
};

} // namespace apptest
