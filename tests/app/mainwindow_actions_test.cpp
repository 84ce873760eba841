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
    if (mode == 0)
        return nullptr;
    if (mode == VXImage::MODE_RGB) {
        auto* picture = new QImage(4, 3, QImage::Format_ARGB32);
        picture->fill(QColor(10, 200, 30));
        return new VXImage(picture);
    }
    return new VXImage(4, 3, static_cast<VXImage::ImageMode>(mode), nullptr, createGrayscalePalette());
}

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
bool shown(const State& s)
{
    return s.mode != VXImage::MODE_RGB;
}

// The rule table, one row per group of actions.
const std::vector<std::pair<QStringList, Rule>>& rules()
{
    static const std::vector<std::pair<QStringList, Rule>> table = {
        { { "Save image &as...", "Close image", "&Print image...", "Convert...", "To grayscale",
              "To extended grayscale", "Quantisize...", "Mirror horizontally", "Mirror vertically",
              QString::fromUtf8("Rotate 90° CW"), QString::fromUtf8("Rotate 90° CCW"), "&Normal size",
              "Zoom out (25 %)", "Zoom in (25 %)" },
            hasImage },
        { { "Save palette as...", "Export palette as image...", "Export palette as text...",
              "&Print palette...", "&Copy", "Select &all", "Select none", "Invert selection",
              "Selection pattern...", "Load selection...", "Browse DB...", "Random from DB", "Prior from DB",
              "Next from DB", "Grayscale", "Extended grayscale", "Rainbow (256 entries)",
              "Rainbow (1024 entries)", "By interpolation...", "Using cosini...", "Persian raster...",
              "Repetition pattern...", "Brighness / contrast...", "Hue / saturation / value...", "Tint...",
              "Gradient tint...", "Component manipulation...", "Blur...", "Sharpen...", "Invert order",
              "Shift by offset...", "Resize the palette...", "Set default color...", "Fix palette size",
              "Append mirrored" },
            shown },
        { { "Cu&t", "&Delete", "&Edit...", "Save selection...", "By interpolating selected..." },
            [](const State& s) { return shown(s) && s.selected >= 1; } },
        { { "&Paste" }, [](const State& s) { return shown(s) && s.clipboard; } },
        { { "&Replace" }, [](const State& s) { return shown(s) && s.selected >= 1 && s.clipboard; } },
        { { "Interpolate selected" }, [](const State& s) { return shown(s) && s.selected >= 2; } },
        { { "Sort colors..." },
            [](const State& s) { return shown(s) && s.mode != VXImage::MODE_CONTINUOUS; } },
        { { "To continuous grayscale" },
            [](const State& s) { return hasImage(s) && s.mode != VXImage::MODE_CONTINUOUS; } },
        { { "To 8bit indexed using the last palette", "To continuous using the last palette",
              "To 32bit indexed as ints" },
            [](const State& s) { return s.mode == VXImage::MODE_RGB; } },
        { { "To 8bit indexed" },
            [](const State& s) { return hasImage(s) && s.mode != VXImage::MODE_INDEXED_8BIT; } },
        { { "To continuous" },
            [](const State& s) {
                return s.mode == VXImage::MODE_INDEXED_8BIT || s.mode == VXImage::MODE_INDEXED_32BIT;
            } },
        { { "Interpolate colors" }, [](const State& s) { return s.mode == VXImage::MODE_CONTINUOUS; } },
        { { "Export animation..." }, [](const State& s) { return hasImage(s) && shown(s); } },
        { { "Batch apply palette...", "New project", "&Open image...", "Open palette...", "E&xit",
              "Help..." },
            [](const State&) { return true; } },
        // Loaded without changes: nothing to save.
        { { "&Save image", "Save palette" }, [](const State&) { return false; } },
    };
    return table;
}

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
    for (int mode = 0; mode <= 4; ++mode) {
        window->setCurrentImage(makeImage(mode), QString(), false, false);
        for (int selected : { 0, 1, 2 }) {
            std::set<int> selection;
            for (int i = 0; i < selected; ++i)
                selection.insert(i);
            window->setSettings(selection, false, 1024, true);
            for (bool clipboard : { false, true }) {
                setClipboard(clipboard);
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
    setClipboard(false);
}

TEST_F(MainWindowTest, UndoRedoAndModifiedSaveFollowState)
{
    auto window = makeWindow();
    window->setCurrentImage(makeImage(VXImage::MODE_INDEXED_8BIT), QStringLiteral("/tmp/a.png"), true, false);
    EXPECT_TRUE(action(*window, "&Save image")->isEnabled());
    EXPECT_TRUE(action(*window, "Undo")->isEnabled());
    EXPECT_FALSE(action(*window, "Redo")->isEnabled());
    EXPECT_TRUE(action(*window, "Clear history")->isEnabled());
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" / a.png* - Vexillora"));
    action(*window, "Undo")->trigger();
    EXPECT_EQ(window->getCurrentImage(), nullptr);
    EXPECT_FALSE(action(*window, "Undo")->isEnabled());
    EXPECT_TRUE(action(*window, "Redo")->isEnabled());
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" /  - Vexillora"));
    action(*window, "Redo")->trigger();
    ASSERT_NE(window->getCurrentImage(), nullptr);
    EXPECT_EQ(window->getCurrentImage()->mode, VXImage::MODE_INDEXED_8BIT);
    action(*window, "Clear history")->trigger();
    EXPECT_FALSE(action(*window, "Undo")->isEnabled());
    EXPECT_FALSE(action(*window, "Clear history")->isEnabled());
}

TEST_F(MainWindowTest, TrueColourImageBlanksThePaletteGrid)
{
    auto window = makeWindow();
    PaletteView* view = window->getPaletteView();
    window->setCurrentImage(makeImage(VXImage::MODE_RGB), QString(), false, false);
    EXPECT_TRUE(view->getPalette()->colors.empty());
    // Empty cells: 256 of them, so the grid keeps its 16 × 16 size.
    EXPECT_EQ(view->getImage()->size(), QSize(224, 224));
    window->setCurrentImage(makeImage(VXImage::MODE_INDEXED_8BIT), QString(), false, false);
    EXPECT_EQ(view->getPalette()->colors.size(), 256u);
    EXPECT_EQ(view->getImage()->pixelColor(2, 2), QColor(0, 0, 0));
}

TEST_F(MainWindowTest, UnchangedStateDoesNotRedrawTheGrid)
{
    auto window = makeWindow();
    PaletteView* view = window->getPaletteView();
    for (int mode : { 0, static_cast<int>(VXImage::MODE_RGB) }) {
        SCOPED_TRACE(mode);
        window->setCurrentImage(makeImage(mode), QString(), false, false);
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
    const auto maxEntry = [&window](int size) -> QAction* {
        for (QAction* candidate : window->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (candidate->isCheckable() && candidate->data() == QVariant(size)
                && candidate->statusTip().startsWith(QStringLiteral("Set the maximum")))
                return candidate;
        }
        return nullptr;
    };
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

    maxEntry(2048)->trigger();
    EXPECT_EQ(window->getMaximumPaletteSize(), 2048);
    EXPECT_EQ(window->getUndoSystem().size(), before + 1);
    action(*window, "Undo")->trigger();
    EXPECT_EQ(window->getMaximumPaletteSize(), 1024);
}

} // namespace

namespace
{

void collectMenuActions(const QList<QAction*>& entries, QSet<const QAction*>* found)
{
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
    for (const QAction* candidate : window->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (candidate->isSeparator() || candidate->menu() != nullptr || candidate->text().isEmpty())
            continue;
        EXPECT_TRUE(inMenus.contains(candidate)) << candidate->text().toStdString();
    }
    for (const char* text : { "Component manipulation...", "Sharpen...", "!!!Gradient...", "!!!Moiree...",
             "Apollonian...", "Plasma", "IFS...", "Quantisize..." })
        EXPECT_TRUE(inMenus.contains(action(*window, text))) << text;
}

} // namespace apptest
