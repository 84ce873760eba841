// Settings written at close and read at the next start, stored values that are
// out of range, and the save questions at close.
#include "mainwindowfixture.h"

#include "model/fixedpalettes.h"
#include "model/vximage.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace apptest
{
namespace
{

QToolBar* bar(const VexilloraMainWindow& window, const QString& title)
{
    // Finds a toolbar by its title and returns nullptr when none matches; callers dereference the
    // result directly.
    for (QToolBar* candidate : window.findChildren<QToolBar*>()) {
        if (candidate->windowTitle() == title)
            return candidate;
    }
    return nullptr;
}

QList<QAction*> settingsSubmenu(const VexilloraMainWindow& window, const QString& title)
{
    // The sixth menu-bar entry is taken as the settings menu, and a submenu is matched by its
    // text; an empty list comes back when none matches.
    for (const QAction* entry : window.menuBar()->actions()[5]->menu()->actions()) {
        if (entry->menu() != nullptr && entry->text() == title)
            return entry->menu()->actions();
    }
    return {};
}

// Index of the single checked entry, -1 when none, -2 when several.
int checkedIndex(const QList<QAction*>& actions)
{
    // Worked example: checks at indices 1 and 3 turn found from -1 to 1, then to -2.
    int found = -1;
    for (int i = 0; i < actions.size(); ++i) {
        if (actions[i]->isChecked())
            found = found == -1 ? i : -2;
    }
    return found;
}

TEST_F(MainWindowTest, SettingsSurviveARestart)
{
    {
        auto window = makeWindow();
        action(*window, "showBarDBAct")->trigger();
        action(*window, "showStatusBarAct")->trigger();
        action(*window, "interpolateColorsAct")->setChecked(true);
        settingsSubmenu(*window, "Color clipboard format")[2]->trigger();
        settingsSubmenu(*window, "Default RGB image action")[3]->trigger();
        // Entry 3 of this submenu stores 2048, while entry 2 stands for the default 1024 checked
        // in FallBackToDefaults.
        settingsSubmenu(*window, "Set maximum palette size")[3]->trigger();
        window->resize(640, 480);
        EXPECT_TRUE(window->close());
        // Nothing was modified, so closing asks no save question.
        EXPECT_TRUE(m_prompts->asked.empty());
    }
    QSettings stored;
    EXPECT_EQ(stored.value("showbar_db").toBool(), false);
    // The Help bar was not touched and keeps its shown state.
    EXPECT_EQ(stored.value("showbar_help").toBool(), true);
    EXPECT_EQ(stored.value("showbar_status").toBool(), false);
    EXPECT_EQ(stored.value("col_clipboard").toInt(), 2);
    EXPECT_EQ(stored.value("rgb_onload_action").toInt(), 3);
    EXPECT_EQ(stored.value("maximum_palette_size").toInt(), 2048);
    // 256 is the size of the start-up grayscale palette that was never replaced.
    EXPECT_EQ(stored.value("palettesize").toInt(), 256);
    EXPECT_EQ(stored.value("size").toSize(), QSize(640, 480));
    EXPECT_EQ(stored.value("maximized").toBool(), false);
    EXPECT_EQ(stored.value("fixpalettesize").toBool(), false);
    EXPECT_EQ(stored.value("interpolateentries").toBool(), true);
    // The position is only checked for presence, because its value depends on the window system.
    EXPECT_TRUE(stored.contains("pos"));
    for (const char* key :
        { "pal_clipboard_header", "pal_clipboard_entry", "pal_clipboard_divider", "pal_clipboard_footer" })
        EXPECT_TRUE(stored.contains(key)) << key;

    // A second window built from the same QSettings must reflect every value stored above.
    auto window = makeWindow();
    EXPECT_TRUE(bar(*window, "DB")->isHidden());
    EXPECT_FALSE(bar(*window, "Help")->isHidden());
    EXPECT_TRUE(window->statusBar()->isHidden());
    EXPECT_FALSE(action(*window, "showBarDBAct")->isChecked());
    EXPECT_FALSE(action(*window, "showStatusBarAct")->isChecked());
    EXPECT_TRUE(action(*window, "interpolateColorsAct")->isChecked());
    EXPECT_EQ(window->getPaletteView()->getColorClipboardFormat(), 2);
    EXPECT_EQ(checkedIndex(settingsSubmenu(*window, "Color clipboard format")), 2);
    EXPECT_EQ(window->getRGBOnLoadAction(), 3);
    EXPECT_EQ(checkedIndex(settingsSubmenu(*window, "Default RGB image action")), 3);
    EXPECT_EQ(window->getMaximumPaletteSize(), 2048);
    EXPECT_EQ(checkedIndex(settingsSubmenu(*window, "Set maximum palette size")), 3);
    EXPECT_EQ(window->size(), QSize(640, 480));
    // Start-up installs the grayscale palette whatever size was stored.
    EXPECT_EQ(*window->getPaletteView()->getPalette(), createGrayscalePalette());
    EXPECT_EQ(window->getUndoSystem().size(), 0);
}

// Only the header and footer are stored here, so entry and divider are left to their defaults and
// are not checked.
TEST_F(MainWindowTest, ClipboardTemplatesAreReadBack)
{
    QSettings stored;
    stored.setValue("pal_clipboard_header", "[");
    stored.setValue("pal_clipboard_footer", "]");
    auto window = makeWindow();
    QString header, entry, divider, footer;
    window->getPaletteView()->getPaletteClipboardFormat(header, entry, divider, footer);
    EXPECT_EQ(header, QStringLiteral("["));
    EXPECT_EQ(footer, QStringLiteral("]"));
}

TEST_F(MainWindowTest, MaximumOutsideTheMenuIsUsedUnchecked)
{
    // 3000 is not one of the submenu's sizes, so it is used as the limit while no entry shows as
    // checked.
    QSettings().setValue("maximum_palette_size", 3000);
    auto window = makeWindow();
    EXPECT_EQ(window->getMaximumPaletteSize(), 3000);
    EXPECT_EQ(checkedIndex(settingsSubmenu(*window, "Set maximum palette size")), -1);
}

// One corrupted stored value: name becomes the test-name suffix and value is written under key
// before the window is made.
struct BadSetting {
    const char* name;
    const char* key;
    QVariant value;
};

class BadSettingsTest : public MainWindowTest, public ::testing::WithParamInterface<BadSetting>
{
};

// Only one key is bad in each case, so every setting must come out at its default: load action 0,
// copy format 0, a maximum of 1024 with menu entry 2, and 256 palette entries, all without a
// prompt.
TEST_P(BadSettingsTest, FallBackToDefaults)
{
    QSettings().setValue(GetParam().key, GetParam().value);
    auto window = makeWindow();
    EXPECT_EQ(window->getRGBOnLoadAction(), 0);
    EXPECT_EQ(checkedIndex(settingsSubmenu(*window, "Default RGB image action")), 0);
    EXPECT_EQ(window->getPaletteView()->getColorClipboardFormat(), 0);
    EXPECT_EQ(checkedIndex(settingsSubmenu(*window, "Color clipboard format")), 0);
    EXPECT_EQ(window->getMaximumPaletteSize(), 1024);
    EXPECT_EQ(checkedIndex(settingsSubmenu(*window, "Set maximum palette size")), 2);
    EXPECT_EQ(window->getPaletteView()->getPalette()->colors.size(), 256u);
    EXPECT_TRUE(m_prompts->asked.empty());
}

// The cases sit just outside the accepted ranges, such as 255 and 65537 for the maximum and 1025
// as one past the default maximum of 1024, and they also cover negative numbers and text.
const BadSetting badSettings[] = {
    { "OnLoadTooLarge", "rgb_onload_action", 10 },
    { "OnLoadNegative", "rgb_onload_action", -1 },
    { "OnLoadText", "rgb_onload_action", "ask" },
    { "CopyFormatTooLarge", "col_clipboard", 3 },
    { "CopyFormatNegative", "col_clipboard", -7 },
    { "MaximumTooSmall", "maximum_palette_size", 255 },
    { "MaximumTooLarge", "maximum_palette_size", 65537 },
    { "MaximumNegative", "maximum_palette_size", -1024 },
    { "MaximumText", "maximum_palette_size", "many" },
    { "PaletteSizeNegative", "palettesize", -3 },
    { "PaletteSizeHuge", "palettesize", 2000000000 },
    { "PaletteSizeAboveMaximum", "palettesize", 1025 },
};

INSTANTIATE_TEST_SUITE_P(Stored, BadSettingsTest, ::testing::ValuesIn(badSettings),
    [](const ::testing::TestParamInfo<BadSetting>& info) { return info.param.name; });

TEST_F(MainWindowTest, CancelAtTheImageQuestionKeepsTheWindowOpen)
{
    auto window = makeWindow();
    // The window is shown so that isVisible() after a refused close says something.
    window->show();
    window->setCurrentImage(new VXImage(4, 4, VXImage::MODE_INDEXED_8BIT, nullptr, createGrayscalePalette()),
        QStringLiteral("a.png"), true, false);
    window->setCurrentPalette(createGrayscalePalette(), 0, QString(), true, true, true);
    // Answers are handed out in order, one per question; a single Cancel ends the close at the
    // image question.
    m_prompts->buttons = { QMessageBox::Cancel };
    EXPECT_FALSE(window->close());
    ASSERT_EQ(m_prompts->asked.size(), 1u);
    EXPECT_EQ(m_prompts->asked[0].title, QStringLiteral("Vexillora"));
    EXPECT_EQ(m_prompts->asked[0].text,
        QStringLiteral("The image has been modified.\nDo you want to save your changes?"));
    EXPECT_EQ(m_prompts->asked[0].buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    EXPECT_TRUE(window->isVisible());
    // Settings are not written when closing is cancelled.
    EXPECT_FALSE(QSettings().contains("pos"));

    // Two Discards answer the image question and then the palette question; asked keeps the
    // earlier question, so three entries are expected in all.
    m_prompts->buttons = { QMessageBox::Discard, QMessageBox::Discard };
    EXPECT_TRUE(window->close());
    ASSERT_EQ(m_prompts->asked.size(), 3u);
    EXPECT_EQ(m_prompts->asked[2].text,
        QStringLiteral("The palette has been modified.\nDo you want to save your changes?"));
    // Settings are written only once every question has been answered without Cancel.
    EXPECT_TRUE(QSettings().contains("pos"));
}

TEST_F(MainWindowTest, CancelAtThePaletteQuestionWritesNothing)
{
    auto window = makeWindow();
    window->setCurrentPalette(createGrayscalePalette(), 0, QStringLiteral("/p/gray.gpl"), true, false, true);
    // The asterisk after the file name marks the palette as modified.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("gray.gpl* /  - Vexillora"));
    m_prompts->buttons = { QMessageBox::Cancel };
    EXPECT_FALSE(window->close());
    // No image is loaded, so only the palette question is asked.
    EXPECT_EQ(m_prompts->asked.size(), 1u);
    EXPECT_FALSE(QSettings().contains("pos"));
}

} // namespace
} // namespace apptest
