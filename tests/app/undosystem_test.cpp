// The undo history through the window's setters, and the macro step list.
#include "mainwindowfixture.h"

#include "app/vexilloraundoaction_combined.h"
#include "app/vexilloraundoaction_imagechange.h"
#include "app/vexilloraundoaction_palettechange.h"
#include "macros/vexilloramacroaction.h"
#include "macros/vexilloramacrosystem.h"
#include "model/fixedpalettes.h"
#include "model/vximage.h"
#include "utils/qt/colorwidgets/paletteview.h"

namespace apptest
{
namespace
{

// Builds a palette of n hue colours, so the tests can tell which change is current by its colour
// count.
Palette<unsigned int> hues(unsigned int n)
{
    return createHuePalette(n);
}

// Twenty-five palette changes leave a history capped at 19 steps with the position at its end (all
// steps done); the checks after the undos trace which changes survived.
TEST_F(MainWindowTest, HistoryKeepsNineteenSteps)
{
    auto window = makeWindow();
    // Palettes of 1 to 25 colours, each recorded as a separate undo step.
    for (unsigned int n = 1; n <= 25; ++n)
        window->setCurrentPalette(hues(n), 0, QString(), true, false, false);
    EXPECT_EQ(window->getUndoSystem().size(), 19);
    EXPECT_EQ(window->getUndoSystem().getPosition(), 19);
    // The 19 undos reverse the changes to 25 down through 7 colours, which leaves the state that
    // followed the 6-colour change; after that the undo action is disabled.
    for (int i = 0; i < 19; ++i)
        action(*window, "undoAct")->trigger();
    // The oldest six changes are gone: the earliest palette still reachable is the sixth.
    EXPECT_EQ(window->getPaletteView()->getPalette()->colors.size(), 6u);
    EXPECT_FALSE(action(*window, "undoAct")->isEnabled());
}

// After three changes and two undos, the position sits after the first step; a new change replaces
// the two undone steps, so the history holds the first step plus the new one (2).
TEST_F(MainWindowTest, NewChangeDiscardsTheRedoTail)
{
    auto window = makeWindow();
    for (unsigned int n : { 3u, 4u, 5u })
        window->setCurrentPalette(hues(n), 0, QString(), true, false, false);
    action(*window, "undoAct")->trigger();
    action(*window, "undoAct")->trigger();
    EXPECT_TRUE(action(*window, "redoAct")->isEnabled());
    window->setCurrentPalette(hues(9), 0, QString(), true, false, false);
    EXPECT_FALSE(action(*window, "redoAct")->isEnabled());
    EXPECT_EQ(window->getUndoSystem().size(), 2);
}

// The window title shows the palette file's base name before " / ", then the image name. Undo
// brings back both the earlier palette and the file name recorded with it.
TEST_F(MainWindowTest, PaletteUndoRestoresFileNameAndFlags)
{
    auto window = makeWindow();
    window->setCurrentPalette(hues(4), 3, QStringLiteral("/x/four.map"), false, false, false);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("four.map /  - Vexillora"));
    window->setCurrentPalette(hues(5), 0, QString(), true, false, false);
    action(*window, "undoAct")->trigger();
    EXPECT_EQ(window->getPaletteView()->getPalette()->colors.size(), 4u);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("four.map /  - Vexillora"));
    // Undoing the first change returns to the grayscale palette and an empty name part, which the
    // window starts with.
    action(*window, "undoAct")->trigger();
    EXPECT_EQ(*window->getPaletteView()->getPalette(), createGrayscalePalette());
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" /  - Vexillora"));
}

// setSettings records selection, fixed-size flag and maximum as one undoable step; undo restores
// the starting values (no selection, unchecked, 1024) and redo reapplies them.
TEST_F(MainWindowTest, SettingsUndoRestoresSelectionAndMaximum)
{
    auto window = makeWindow();
    window->setSettings({ 1, 4 }, true, 4096, false);
    EXPECT_TRUE(action(*window, "fixPaletteSizeAct")->isChecked());
    action(*window, "undoAct")->trigger();
    EXPECT_TRUE(window->getPaletteView()->getSelection()->empty());
    EXPECT_FALSE(action(*window, "fixPaletteSizeAct")->isChecked());
    EXPECT_EQ(window->getMaximumPaletteSize(), 1024);
    action(*window, "redoAct")->trigger();
    EXPECT_EQ(*window->getPaletteView()->getSelection(), (std::set<int> { 1, 4 }));
    EXPECT_EQ(window->getMaximumPaletteSize(), 4096);
}

// A palette change also recolours an open indexed image. The 16-bit channel 65535 appears as 255
// in the 8-bit QColor, and both title parts gain the "*" modified mark.
TEST_F(MainWindowTest, PaletteChangeRecoloursTheImageAndMarksItModified)
{
    auto window = makeWindow();
    window->setCurrentImage(new VXImage(2, 2, VXImage::MODE_INDEXED_8BIT, nullptr, createGrayscalePalette()),
        QStringLiteral("/i/pic.gif"), false, false);
    Palette<unsigned int> red;
    red.addColor(65535, 0, 0, 65535);
    window->setCurrentPalette(red, 0, QString(), true, false, false);
    EXPECT_EQ(window->getCurrentImage()->getQImage()->pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("* / pic.gif* - Vexillora"));
}

// Uses a separate history rather than the window's, so the only steps are the palette change from
// grayscale to hues(7) and the image change from none to the 2x2 image.
TEST_F(MainWindowTest, CombinedStepUndoesLastFirst)
{
    auto window = makeWindow();
    VexilloraUndoSystem history;
    history.beginCombinedAction(window.get());
    VXImage image(2, 2, VXImage::MODE_INDEXED_8BIT, nullptr, createGrayscalePalette());
    history.addUndoAction(new VexilloraUndoAction_PaletteChange(window.get(), createGrayscalePalette(), 0,
        QString(), false, false, hues(7), 0, QString(), true, true));
    history.addUndoAction(new VexilloraUndoAction_ImageChange(
        window.get(), nullptr, QString(), false, &image, QStringLiteral("b.png"), true));
    history.reset(); // leaves the open step alone
    history.endCombinedAction();
    EXPECT_EQ(history.size(), 1);
    ASSERT_TRUE(history.redo() == false); // nothing to redo yet: the step counts as done
    // Undo: image first (back to none), then the palette (grayscale).
    EXPECT_TRUE(history.undo());
    EXPECT_EQ(window->getCurrentImage(), nullptr);
    EXPECT_EQ(*window->getPaletteView()->getPalette(), createGrayscalePalette());
    // Redo: palette first, then the image, whose own palette then shows.
    EXPECT_TRUE(history.redo());
    ASSERT_NE(window->getCurrentImage(), nullptr);
    EXPECT_EQ(*window->getPaletteView()->getPalette(), createGrayscalePalette());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("* / b.png* - Vexillora"));
    // The first undo succeeds and the second fails because the history holds one step, so the &&
    // is false; the state is left undone.
    EXPECT_FALSE(history.undo() && history.undo());
}

// Begin/end pairs nest. Only the outermost end closes the step, so the changes 2→3, 3→4 and 4→5
// become one step that undoes to hues(2) and redoes to hues(5).
TEST_F(MainWindowTest, NestedCombinedStepsMakeOneStep)
{
    auto window = makeWindow();
    VexilloraUndoSystem history;
    // Each call records a palette change from hues(before) to hues(after) in the open combined
    // step.
    const auto step = [&](unsigned int before, unsigned int after) {
        history.addUndoAction(new VexilloraUndoAction_PaletteChange(
            window.get(), hues(before), 0, QString(), false, false, hues(after), 0, QString(), true, false));
    };
    history.beginCombinedAction(window.get());
    step(2, 3);
    history.beginCombinedAction(window.get()); // a part that groups its own steps
    step(3, 4);
    history.endCombinedAction();
    EXPECT_EQ(history.size(), 0); // the outer step is still open
    step(4, 5);
    history.endCombinedAction();
    ASSERT_EQ(history.size(), 1);
    EXPECT_TRUE(history.undo());
    EXPECT_EQ(window->getPaletteView()->getPalette()->colors, hues(2).colors);
    EXPECT_TRUE(history.redo());
    EXPECT_EQ(window->getPaletteView()->getPalette()->colors, hues(5).colors);
}

// On an empty history, undo and redo both return false, and removeOldest does nothing, leaving the
// position at 0.
TEST(UndoSystem, EmptyHistoryRefusesUndoAndRedo)
{
    VexilloraUndoSystem history;
    EXPECT_FALSE(history.undo());
    EXPECT_FALSE(history.redo());
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
    history.removeOldest();
    EXPECT_EQ(history.getPosition(), 0);
}

// A base action with no window is enough to move the position. After one undo the position is 0;
// dropping that undone oldest step keeps it at 0 and leaves nothing to undo.
TEST(UndoSystem, DroppingAnUndoneStepKeepsPositionAtZero)
{
    VexilloraUndoSystem history;
    history.addUndoAction(new VexilloraUndoAction(nullptr));
    EXPECT_TRUE(history.undo());
    history.removeOldest();
    EXPECT_EQ(history.getPosition(), 0);
    EXPECT_EQ(history.size(), 0);
    EXPECT_FALSE(history.undo());
}

// The macro names "undo" and "redo" move the position instead of being stored. An "undo" with
// nothing recorded leaves the position at 0.
TEST(MacroSystem, UndoAndRedoStepsMoveThePosition)
{
    VexilloraMacroSystem macros;
    const auto add = [&macros](const char* name) {
        macros.addMacroAction(
            new VexilloraMacroAction(nullptr, QString::fromLatin1(name), QString(), QString()));
    };
    add("undo");
    EXPECT_EQ(macros.getPosition(), 0);
    add("copy");
    add("paste");
    // The undo steps back over "paste", and "delete" then takes its place, so the list ends as
    // copy, delete with the position at 2.
    add("undo");
    add("delete");
    ASSERT_EQ(macros.getActions().size(), 2u);
    EXPECT_EQ(macros.getActions()[0]->getName(), QStringLiteral("copy"));
    EXPECT_EQ(macros.getActions()[1]->getName(), QStringLiteral("delete"));
    EXPECT_EQ(macros.getPosition(), 2);
    // With no undone action to restore, "redo" leaves the position unchanged.
    add("redo");
    EXPECT_EQ(macros.getPosition(), 2);
}

// Until recording starts, neither an undo through the window action nor a direct logMacroAction
// call adds anything to the macro list.
TEST_F(MainWindowTest, NothingIsRecordedBeforeRecordingStarts)
{
    auto window = makeWindow();
    action(*window, "undoAct")->trigger();
    window->logMacroAction(QStringLiteral("copy"), QString(), QString());
    EXPECT_TRUE(window->getMacroSystem().getActions().empty());
}

} // namespace
} // namespace apptest
