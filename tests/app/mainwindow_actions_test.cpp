// Which actions are enabled, over image mode × selection size × clipboard state,
// and the palette grid that follows the image mode.
#include "mainwindowfixture.h"

#include "model/fixedpalettes.h"
#include "model/vximage.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSet>

#include <functional>

namespace apptest
{
namespace
{

// 0 stands for "no image".
VXImage* makeImage(int mode)
{
    // Mode 0 gives no image. RGB wraps a 4 × 3 ARGB32 picture filled with one colour, and every
    // other mode is built with null data and the grayscale palette.
    if (mode == 0)
        return nullptr;
    if (mode == VXImage::MODE_RGB) {
        auto* picture = new QImage(4, 3, QImage::Format_ARGB32);
        picture->fill(QColor(10, 200, 30));
        return new VXImage(picture);
    }
    return new VXImage(4, 3, static_cast<VXImage::ImageMode>(mode), nullptr, createGrayscalePalette());
}

// One point of the grid that the rule table is checked over.
struct State {
    int mode; // 0 none, else VXImage::ImageMode
    int selected; // number of selected entries
    bool clipboard; // a colour on the clipboard
};

using Rule = std::function<bool(const State&)>;

bool hasImage(const State& s)
{
    return s.mode != 0;
}
// This is true for every mode except RGB, and for no image too, so the palette actions stay
// enabled with no image loaded.
bool shown(const State& s)
{
    return s.mode != VXImage::MODE_RGB;
}

// The rule table, one row per group of actions.
const std::vector<std::pair<QStringList, Rule>>& rules()
{
    // Each row lists action object names and the predicate that decides whether they are enabled.
    // For example, replaceAct is enabled for an 8-bit indexed image with one entry selected and a
    // colour on the clipboard, and it is never enabled in RGB mode.
    static const std::vector<std::pair<QStringList, Rule>> table = {
        { { "saveImageAsAct", "closeImageAct", "printImageAct", "convertAct", "toGrayscaleAct",
              "toExtGrayscaleAct", "quantisizeAct", "mirrorHAct", "mirrorVAct", "rotateCWAct", "rotateCCWAct",
              "normalSizeAct", "zoomOutAct", "zoomInAct" },
            hasImage },
        { { "savePaletteAsAct", "exportPaletteImageAct", "exportPaletteTextAct", "printPaletteAct", "copyAct",
              "selectAllAct", "selectNoneAct", "invertSelectionAct", "selectPatternAct", "loadSelectionAct",
              "browseDBAct", "randomDBAct", "prevDBAct", "nextDBAct", "grayscaleAct", "extGrayscaleAct",
              "hueRot256Act", "hueRot1024Act", "genInterpolationAct", "genCosiniAct", "persianRasterAct",
              "repetitionPatternAct", "brightnessContrastAct", "hueSaturationValueAct", "tintAct",
              "gradientTintAct", "componentsAct", "blurAct", "sharpenAct", "invertOrderAct", "shiftOrderAct",
              "resizePaletteAct", "setDefaultColorAct", "fixPaletteSizeAct", "appendMirroredAct" },
            shown },
        { { "cutAct", "deleteAct", "editAct", "saveSelectionAct", "interpolateSelectedExtAct" },
            [](const State& s) { return shown(s) && s.selected >= 1; } },
        { { "pasteAct" }, [](const State& s) { return shown(s) && s.clipboard; } },
        { { "replaceAct" }, [](const State& s) { return shown(s) && s.selected >= 1 && s.clipboard; } },
        { { "interpolateSelectedAct" }, [](const State& s) { return shown(s) && s.selected >= 2; } },
        { { "sortColorsAct" },
            [](const State& s) { return shown(s) && s.mode != VXImage::MODE_CONTINUOUS; } },
        { { "toContGrayscaleAct" },
            [](const State& s) { return hasImage(s) && s.mode != VXImage::MODE_CONTINUOUS; } },
        { { "toIndexedLastPaletteAct", "toContLastPaletteAct", "toIndexed32bitIntAct" },
            [](const State& s) { return s.mode == VXImage::MODE_RGB; } },
        { { "toIndexed8bitAct" },
            [](const State& s) { return hasImage(s) && s.mode != VXImage::MODE_INDEXED_8BIT; } },
        { { "toContinuousAct" },
            [](const State& s) {
                // Only the two indexed modes convert to continuous. RGB, no image and continuous
                // itself do not.
                return s.mode == VXImage::MODE_INDEXED_8BIT || s.mode == VXImage::MODE_INDEXED_32BIT;
            } },
        { { "interpolateColorsAct" }, [](const State& s) { return s.mode == VXImage::MODE_CONTINUOUS; } },
        { { "exportAnimationAct" }, [](const State& s) { return hasImage(s) && shown(s); } },
        { { "batchApplyAct", "newProjectAct", "openImageAct", "openPaletteAct", "exitAct", "helpAct" },
            [](const State&) { return true; } },
        // Loaded without changes: nothing to save.
        { { "saveImageAct", "savePaletteAct" }, [](const State&) { return false; } },
    };
    return table;
}

// The clipboard takes ownership of the mime data, so it is not deleted here.
void setClipboard(bool colour)
{
    if (colour) {
        auto* mime = new QMimeData;
        mime->setColorData(QColor(1, 2, 3));
        QApplication::clipboard()->setMimeData(mime);
    } else {
        QApplication::clipboard()->clear();
    }
}

TEST_F(MainWindowTest, EnabledActionsFollowTheRule)
{
    auto window = makeWindow();
    const char* modeNames[] = { "none", "rgb", "indexed8", "indexed32", "continuous" };
    // Five modes, three selection sizes and two clipboard states give 30 states, and each state is
    // compared with every row of the table.
    for (int mode = 0; mode <= 4; ++mode) {
        window->setCurrentImage(makeImage(mode), QString(), false, false);
        for (int selected : { 0, 1, 2 }) {
            std::set<int> selection;
            // Entries 0 to selected - 1 are selected, so a size of 2 also satisfies the rules that
            // ask for one or more.
            for (int i = 0; i < selected; ++i)
                selection.insert(i);
            // The selection is the first argument. The other arguments stay the same in every
            // state.
            window->setSettings(selection, false, 1024, true);
            for (bool clipboard : { false, true }) {
                setClipboard(clipboard);
                // This runs after the clipboard changes, so the enabled states are recomputed for
                // the current state before they are read.
                window->updateActions();
                const State state { mode, selected, clipboard };
                SCOPED_TRACE(std::string(modeNames[mode]) + " selected " + std::to_string(selected)
                    + (clipboard ? " clipboard" : " empty clipboard"));
                for (const auto& row : rules()) {
                    for (const QString& text : row.first)
                        EXPECT_EQ(action(*window, text)->isEnabled(), row.second(state))
                            << text.toStdString();
                }
            }
        }
    }
    // This leaves an empty clipboard so later tests do not see the colour.
    setClipboard(false);
}

TEST_F(MainWindowTest, UndoRedoAndModifiedSaveFollowState)
{
    auto window = makeWindow();
    // With the third argument true, a fresh window's title gets an asterisk, and save, undo and
    // clear history are enabled.
    window->setCurrentImage(makeImage(VXImage::MODE_INDEXED_8BIT), QStringLiteral("/tmp/a.png"), true, false);
    EXPECT_TRUE(action(*window, "saveImageAct")->isEnabled());
    EXPECT_TRUE(action(*window, "undoAct")->isEnabled());
    EXPECT_FALSE(action(*window, "redoAct")->isEnabled());
    EXPECT_TRUE(action(*window, "clearHistoryAct")->isEnabled());
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" / a.png* - Vexillora"));
    // Undo returns to the state before the image: no image, no file name in the title, and redo
    // becomes available.
    action(*window, "undoAct")->trigger();
    EXPECT_EQ(window->getCurrentImage(), nullptr);
    EXPECT_FALSE(action(*window, "undoAct")->isEnabled());
    EXPECT_TRUE(action(*window, "redoAct")->isEnabled());
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" /  - Vexillora"));
    action(*window, "redoAct")->trigger();
    ASSERT_NE(window->getCurrentImage(), nullptr);
    EXPECT_EQ(window->getCurrentImage()->mode, VXImage::MODE_INDEXED_8BIT);
    // Clearing the history disables undo and also disables clear history itself.
    action(*window, "clearHistoryAct")->trigger();
    EXPECT_FALSE(action(*window, "undoAct")->isEnabled());
    EXPECT_FALSE(action(*window, "clearHistoryAct")->isEnabled());
}

TEST_F(MainWindowTest, TrueColourImageBlanksThePaletteGrid)
{
    auto window = makeWindow();
    PaletteView* view = window->getPaletteView();
    window->setCurrentImage(makeImage(VXImage::MODE_RGB), QString(), false, false);
    // An RGB image empties the palette shown, but the grid still draws 256 empty cells: 224 pixels
    // across 16 cells is 14 pixels each.
    EXPECT_TRUE(view->getPalette()->colors.empty());
    // Empty cells: 256 of them, so the grid keeps its 16 × 16 size.
    EXPECT_EQ(view->getImage()->size(), QSize(224, 224));
    window->setCurrentImage(makeImage(VXImage::MODE_INDEXED_8BIT), QString(), false, false);
    EXPECT_EQ(view->getPalette()->colors.size(), 256u);
    // Pixel (2, 2) lies in the first cell, which is the grayscale palette's black entry.
    EXPECT_EQ(view->getImage()->pixelColor(2, 2), QColor(0, 0, 0));
}

TEST_F(MainWindowTest, TheBlankGridFramesNoSelection)
{
    auto window = makeWindow();
    PaletteView* view = window->getPaletteView();
    // All 256 entries are selected before the RGB image arrives, so a selection frame, if one were
    // drawn, would show in the blank grid.
    trigger(*window, QStringLiteral("selectAllAct"));
    ASSERT_EQ(view->getSelection()->size(), 256u);
    window->setCurrentImage(makeImage(VXImage::MODE_RGB), QString(), false, false);
    // Every pixel of the grid is the one colour of its empty cells and the gaps between them.
    const QImage* grid = view->getImage();
    // The pixel at (0, 0) is taken as the blank colour, and any framed or coloured cell would
    // differ from it.
    const QRgb blank = grid->pixel(0, 0);
    for (int y = 0; y < grid->height(); ++y) {
        for (int x = 0; x < grid->width(); ++x)
            ASSERT_EQ(grid->pixel(x, y), blank) << x << ", " << y;
    }
}

TEST_F(MainWindowTest, UnchangedStateDoesNotRedrawTheGrid)
{
    auto window = makeWindow();
    PaletteView* view = window->getPaletteView();
    for (int mode : { 0, static_cast<int>(VXImage::MODE_RGB) }) {
        SCOPED_TRACE(mode);
        window->setCurrentImage(makeImage(mode), QString(), false, false);
        // An unchanged cache key shows that the repeated updates neither redrew nor replaced the
        // grid's QImage.
        const qint64 key = view->getImage()->cacheKey();
        window->updateActions();
        window->updateActions();
        EXPECT_EQ(view->getImage()->cacheKey(), key);
    }
}

TEST_F(MainWindowTest, BlankGridIsRestoredAfterTheViewRedrewItself)
{
    auto window = makeWindow();
    PaletteView* view = window->getPaletteView();
    window->setCurrentImage(makeImage(VXImage::MODE_RGB), QString(), false, false);
    const QSize blank = view->getImage()->size();
    // A selection change redraws the (empty) palette; the rule must blank it again.
    window->setSettings({ 1, 2 }, false, 1024, true);
    EXPECT_EQ(view->getImage()->size(), blank);
}

TEST_F(MainWindowTest, MaximumPaletteSizeConflictsWithIndexed32Image)
{
    auto window = makeWindow();
    // With noUndo the window installs a copy; the caller keeps its own.
    const std::unique_ptr<VXImage> image(makeImage(VXImage::MODE_INDEXED_32BIT));
    window->setCurrentImage(image.get(), QString(), false, true);
    const int before = window->getUndoSystem().size();
    const auto maxEntry
        = [&window](int size) { return action(*window, QStringLiteral("maxPaletteSize%1Act").arg(size)); };
    // Lowering the maximum to 512 is refused with one information box, because a 32-bit indexed
    // image may use more entries. The size stays 1024, and its menu entry stays checked.
    maxEntry(512)->trigger();
    ASSERT_EQ(m_prompts->asked.size(), 1u);
    EXPECT_EQ(m_prompts->asked[0].icon, QMessageBox::Information);
    EXPECT_EQ(m_prompts->asked[0].title, QStringLiteral("Image conflict"));
    EXPECT_EQ(m_prompts->asked[0].text,
        QStringLiteral("The current image may use more colors than the new maximum "
                       "value.\nPlease close the image first."));
    EXPECT_EQ(window->getMaximumPaletteSize(), 1024);
    EXPECT_TRUE(maxEntry(1024)->isChecked());
    EXPECT_FALSE(maxEntry(512)->isChecked());

    // Raising the maximum to 2048 is allowed and adds exactly one undo step, and undoing it
    // restores 1024.
    maxEntry(2048)->trigger();
    EXPECT_EQ(window->getMaximumPaletteSize(), 2048);
    EXPECT_EQ(window->getUndoSystem().size(), before + 1);
    action(*window, "undoAct")->trigger();
    EXPECT_EQ(window->getMaximumPaletteSize(), 1024);
}

} // namespace

namespace
{

void collectMenuActions(const QList<QAction*>& entries, QSet<const QAction*>* found)
{
    // Each action is recorded, and any action that owns a submenu is descended into, so entries at
    // any depth count.
    for (const QAction* entry : entries) {
        found->insert(entry);
        if (entry->menu() != nullptr)
            collectMenuActions(entry->menu()->actions(), found);
    }
}

} // namespace

// Every command, the generators and manipulation dialogs included, is reachable from a menu.
TEST_F(MainWindowTest, EveryActionHasAMenuEntry)
{
    auto window = makeWindow();
    QSet<const QAction*> inMenus;
    collectMenuActions(window->menuBar()->actions(), &inMenus);
    // Only direct children are candidates. Separators, submenu holders and actions without text
    // are skipped.
    for (const QAction* candidate : window->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (candidate->isSeparator() || candidate->menu() != nullptr || candidate->text().isEmpty())
            continue;
        EXPECT_TRUE(inMenus.contains(candidate)) << candidate->text().toStdString();
    }
    // These actions are looked up by object name, and each must be in the menus whatever its text.
    for (const char* name : { "componentsAct", "sharpenAct", "genGradientAct", "genMoireeAct",
             "genApollonianAct", "genPlasmaAct", "genIFSAct", "quantisizeAct" })
        EXPECT_TRUE(inMenus.contains(action(*window, name))) << name;
}

} // namespace apptest
