// The window as a new user first sees it: frame, actions, menus, tool bars and database.
#include "mainwindowfixture.h"

#include "model/fixedpalettes.h"
#include "testsupport.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace apptest
{
namespace
{

// Path of the database the window keeps in the user's Documents folder; the tests below remove,
// block or corrupt exactly this file.
QString documentsDatabase()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
        + QStringLiteral("/vexillora.db");
}

// Texts of a menu's entries; "-" for a separator, "> title" for a submenu.
QStringList entries(const QMenu* menu)
{
    // Builds a flat list so that a whole menu is compared in one equality; a submenu appears only
    // as its title, and its own entries are compared through submenu().
    QStringList out;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator())
            out << QStringLiteral("-");
        else if (action->menu() != nullptr)
            out << QStringLiteral("> ") + action->text();
        else
            out << action->text();
    }
    return out;
}

// Finds a submenu by its exact text; if nothing matches, it records a non-fatal failure and
// returns null.
const QMenu* submenu(const QMenu* menu, const QString& title)
{
    for (const QAction* action : menu->actions()) {
        if (action->menu() != nullptr && action->text() == title)
            return action->menu();
    }
    ADD_FAILURE() << "no submenu " << title.toStdString();
    return nullptr;
}

// A fresh window has no image, the grayscale palette, an empty undo history, default settings and
// no prompts.
TEST_F(MainWindowTest, FirstStartShowsEmptyFrame)
{
    auto window = makeWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" /  - Vexillora"));
    EXPECT_EQ(window->getCurrentImage(), nullptr);
    const PaletteView* view = window->getPaletteView();
    // The view is held as const here, so getPalette is called through a const_cast; the palette
    // must equal a newly made grayscale one.
    EXPECT_EQ(*const_cast<PaletteView*>(view)->getPalette(), createGrayscalePalette());
    // 16 columns of 12-pixel cells, 15 gaps of 2 and a padding of 1 on each side; 16 rows the same.
    EXPECT_EQ(view->size(), QSize(16 * 12 + 15 * 2 + 2, 16 * 12 + 15 * 2 + 2));
    EXPECT_FALSE(window->windowIcon().isNull());
    // With an empty history, undo, redo and clearing are off, and with no image there is nothing
    // to save as; the grayscale command stays usable.
    EXPECT_FALSE(action(*window, "undoAct")->isEnabled());
    EXPECT_FALSE(action(*window, "redoAct")->isEnabled());
    EXPECT_FALSE(action(*window, "clearHistoryAct")->isEnabled());
    EXPECT_FALSE(action(*window, "saveImageAsAct")->isEnabled());
    EXPECT_TRUE(action(*window, "grayscaleAct")->isEnabled());
    EXPECT_EQ(window->getUndoSystem().size(), 0);
    // These defaults are what the generated settings actions show checked in
    // GeneratedActionsCarryValuesAndTips: 1024 is the third maximum size and 0 is the first RGB
    // action.
    EXPECT_EQ(window->getMaximumPaletteSize(), 1024);
    EXPECT_EQ(window->getRGBOnLoadAction(), 0);
    EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("Ready"));
    // No message box was asked for during start-up; the database tests below show that an unusable
    // database adds one.
    EXPECT_TRUE(m_prompts->asked.empty());
}

// Three quarters of the screen's free area, centred with its frame, with every tool bar whole;
// a stored size and position win.
TEST_F(MainWindowTest, FirstStartFillsThreeQuartersOfTheScreenWithWholeToolBars)
{
    // The available geometry leaves out what the desktop reserves, such as task bars; a 1920 by
    // 1040 area expects a 1440 by 780 window.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    auto window = makeWindow();
    EXPECT_EQ(window->size(), area.size() * 3 / 4);
    // Centred with room for a usual frame: a 40-pixel title bar and 8-pixel borders.
    const QMargins frame(8, 40, 8, 8);
    // Adding the frame and comparing centres allows 2 pixels of Manhattan distance, because
    // halving an odd leftover space cannot be exact.
    EXPECT_LE((window->geometry().marginsAdded(frame).center() - area.center()).manhattanLength(), 2);
    window->show();
    // Waiting for exposure lets the window system apply the real geometry before it is measured
    // again.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Shown, it keeps that size: its minimum fits, and so does a usual frame.
    EXPECT_EQ(window->size(), area.size() * 3 / 4);
    EXPECT_TRUE(area.contains(window->geometry().marginsAdded(frame)));
    // Eight bars are expected, one for each entry of the Show tool bars submenu.
    const QList<QToolBar*> bars = window->findChildren<QToolBar*>();
    ASSERT_EQ(bars.size(), 8);
    for (const QToolBar* bar : bars) {
        SCOPED_TRACE(bar->windowTitle().toStdString());
        EXPECT_TRUE(bar->isVisible());
        // Qt gives a tool bar's overflow button this object name, and the button becomes visible
        // only when some actions do not fit; a hidden button therefore means every button of the
        // bar is shown.
        const auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        ASSERT_NE(more, nullptr);
        EXPECT_FALSE(more->isVisible()) << "buttons hidden behind the extension arrow";
    }
    // The first window is closed and destroyed before the stored values are written, so the second
    // window is built after them and finds them.
    window->close();
    window.reset();

    // The keys "size" and "pos" must be taken as stored, even though 640 by 480 is not three
    // quarters of the screen.
    QSettings().setValue(QStringLiteral("size"), QSize(640, 480));
    QSettings().setValue(QStringLiteral("pos"), QPoint(30, 40));
    window = makeWindow();
    EXPECT_EQ(window->size(), QSize(640, 480));
    EXPECT_EQ(window->pos(), QPoint(30, 40));
}

// Hiding a bar from the tool bars' own context menu moves the check mark of
// its entry under "Show tool bars" as the entry itself does.
TEST_F(MainWindowTest, ToolBarEntriesFollowTheBarsContextMenu)
{
    // The window is shown so that toggleViewAction changes real visibility, as the bars' context
    // menu would.
    auto window = makeWindow();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The names are in the same order as the bars; entries[i] is paired with bars[i], so this
    // order must match the order in which findChildren returns the bars.
    const char* const entries[] = { "showBarProjectAct", "showBarPaletteAct", "showBarImageAct",
        "showBarUndoAct", "showBarEditAct", "showBarDBAct", "showBarExportAct", "showBarHelpAct" };
    const QList<QToolBar*> bars = window->findChildren<QToolBar*>();
    ASSERT_EQ(bars.size(), 8);
    for (int i = 0; i < bars.size(); ++i) {
        SCOPED_TRACE(entries[i]);
        QAction* entry = action(*window, entries[i]);
        // What the context menu's entry for the bar does.
        bars[i]->toggleViewAction()->trigger();
        EXPECT_TRUE(bars[i]->isHidden());
        EXPECT_FALSE(entry->isChecked());
        bars[i]->toggleViewAction()->trigger();
        EXPECT_FALSE(bars[i]->isHidden());
        EXPECT_TRUE(entry->isChecked());
        // The other direction: the menu entry hides the bar and clears the check of the bar's own
        // view action, so the two stay in step.
        entry->trigger();
        EXPECT_TRUE(bars[i]->isHidden());
        EXPECT_FALSE(bars[i]->toggleViewAction()->isChecked());
    }
}

// Starting without the file makes the window create the database and its settings table.
TEST_F(MainWindowTest, CreatesSettingsTableInDocuments)
{
    QFile::remove(documentsDatabase());
    auto window = makeWindow();
    EXPECT_TRUE(window->getDatabase().isOpen());
    // Read back by the sqlite3 program, not by Qt.
    const auto result = vxtest::runProcess(
        QStringLiteral("sqlite3"), { documentsDatabase(), QStringLiteral(".schema settings") });
    // A failing or missing sqlite3 program stops the test here and prints its error output.
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The schema is compared as text, so the backquoted table name, the four text columns and
    // their order must stay exactly as they are.
    EXPECT_EQ(QString::fromUtf8(result.out).trimmed(),
        QStringLiteral("CREATE TABLE `settings` (dialog text, version text, name text, vals text);"));
}

// Start-up with no usable database shows one warning and still builds a window with the usual
// title.
TEST_F(MainWindowTest, UnopenableDatabaseWarnsOnceAndContinues)
{
    // A Documents "folder" that is a plain file can hold no database.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Documents is removed first so that a plain file can take its path; opening that path
    // write-only creates the empty file.
    QDir(documents).removeRecursively();
    QFile blocker(documents);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    {
        // The window lives in this block, so it is destroyed before the blocking file is removed.
        auto window = makeWindow();
        // Exactly one message is allowed; a second warning for the same failure would fail here.
        ASSERT_EQ(m_prompts->asked.size(), 1u);
        EXPECT_EQ(m_prompts->asked[0].icon, QMessageBox::Warning);
        EXPECT_EQ(m_prompts->asked[0].title, QStringLiteral("Database error"));
        EXPECT_EQ(m_prompts->asked[0].text,
            QStringLiteral("Could not open database.\nSaving to the database will be not possible."));
        EXPECT_EQ(window->windowTitle(), QStringLiteral(" /  - Vexillora"));
    }
    // The plain file is removed so that later tests do not find a file in Documents' place.
    QFile::remove(documents);
}

// A file that exists but holds only letters gets past the open and fails when the window writes to
// it.
TEST_F(MainWindowTest, DatabaseThatIsNoDatabaseWarnsAboutWriting)
{
    // Documents may be missing after earlier tests, so it is created before the file is written.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QFile garbage(documentsDatabase());
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    {
        auto window = makeWindow();
        ASSERT_EQ(m_prompts->asked.size(), 1u);
        EXPECT_EQ(m_prompts->asked[0].title, QStringLiteral("Database error"));
        EXPECT_TRUE(m_prompts->asked[0].text.startsWith(QStringLiteral(
            "Could not write to database.\nSaving to the database will be not possible.\nError:\n")))
            << m_prompts->asked[0].text.toStdString();
        // The fixed prefix above has 81 characters, so a length above 90 requires at least ten
        // characters of error text after "Error:".
        EXPECT_GT(m_prompts->asked[0].text.size(), 90);
    }
    // The file is removed so the next test starts without the broken database.
    QFile::remove(documentsDatabase());
}

// A missing Documents folder is not an error: the window creates it and the database file without
// any message.
TEST_F(MainWindowTest, MissingDocumentsFolderIsCreated)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir(documents).removeRecursively();
    auto window = makeWindow();
    EXPECT_TRUE(m_prompts->asked.empty());
    EXPECT_TRUE(QFile::exists(documentsDatabase()));
}

// Counting only direct children leaves out actions owned by other objects, such as each tool bar's
// toggleViewAction.
TEST_F(MainWindowTest, HasAllActionsOwnedByTheWindow)
{
    auto window = makeWindow();
    // 102 fixed actions and 18 + 3 + 10 + 9 generated ones.
    const QList<QAction*> actions = window->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly);
    // The generated ones are the entries of Set palette size to (18), Color clipboard format (3),
    // Default RGB image action (10) and Set maximum palette size (9), so 102 + 40 = 142.
    EXPECT_EQ(actions.size(), 142);
    // Tests and scripts reach each one by its own object name.
    QSet<QString> names;
    for (const QAction* candidate : actions) {
        EXPECT_FALSE(candidate->objectName().isEmpty()) << candidate->text().toStdString();
        // The check comes before the insert, so a name seen twice fails at its second occurrence;
        // an empty name fails on the line above.
        EXPECT_TRUE(!names.contains(candidate->objectName())) << candidate->objectName().toStdString();
        names.insert(candidate->objectName());
    }
}

// Every menu and submenu entry is compared by text, mnemonics included, so renaming or reordering
// any entry fails here.
TEST_F(MainWindowTest, MenusHoldTheirEntriesInOrder)
{
    auto window = makeWindow();
    const QList<QAction*> bar = window->menuBar()->actions();
    QStringList titles;
    for (const QAction* action : bar)
        titles << action->text();
    // ASSERT stops the test if the bar differs, which keeps menu(i) below from indexing past the
    // seven menus.
    ASSERT_EQ(
        titles, (QStringList { "&File", "&Edit", "&Palette", "&Image", "&View", "&Settings", "&Help" }));
    // The indexes follow the titles just checked: 0 File, 1 Edit, 2 Palette, 3 Image, 4 View, 5
    // Settings, 6 Help.
    const auto menu = [&bar](int i) { return bar[i]->menu(); };

    EXPECT_EQ(entries(menu(0)),
        (QStringList { "New project", "Open project...", "Save project", "Save project as...", "-",
            "Open palette...", "Save palette", "Save palette as...", "Export palette as image...",
            "Export palette as text...", "-", "&Open image...", "&Save image", "Save image &as...",
            "Close image", "-", "&Print image...", "&Print palette...", "-", "E&xit" }));
    EXPECT_EQ(entries(menu(1)),
        (QStringList { "Undo", "Redo", "Clear history", "-", "Cu&t", "&Copy", "&Paste", "&Replace", "&Delete",
            "&Edit...", "-", "Select &all", "Select none", "Invert selection", "-", "Selection pattern...",
            "Load selection...", "Save selection..." }));
    EXPECT_EQ(entries(menu(2)),
        (QStringList { "Browse DB...", "Random from DB", "Prior from DB", "Next from DB", "-",
            "Interpolate selected", "> Generate", "> Standard palettes", "-", "> Adjust colors", "-",
            "> Reorder", "> Apply pattern", "-", "Resize the palette...", "Set default color...",
            "Fix palette size", "> Set palette size to", "-", "Batch convert palettes..." }));
    // Both the Palette and Image menus hold a "Generate" submenu; submenu() searches only the menu
    // it is given, so each one is found in its own menu.
    EXPECT_EQ(entries(submenu(menu(2), "Generate")),
        (QStringList { "By interpolation...", "By interpolating selected...", "Using cosini..." }));
    EXPECT_EQ(entries(submenu(menu(2), "Standard palettes")),
        (QStringList {
            "Grayscale", "Extended grayscale", "Rainbow (256 entries)", "Rainbow (1024 entries)" }));
    EXPECT_EQ(entries(submenu(menu(2), "Adjust colors")),
        (QStringList { "Brighness / contrast...", "Hue / saturation / value...", "Tint...",
            "Gradient tint...", "Component manipulation...", "Blur...", "Sharpen..." }));
    EXPECT_EQ(entries(submenu(menu(2), "Reorder")),
        (QStringList { "Invert order", "Shift by offset...", "Sort colors..." }));
    EXPECT_EQ(entries(submenu(menu(2), "Apply pattern")),
        (QStringList { "Repetition pattern...", "Append mirrored", "Persian raster..." }));
    // There are eighteen sizes, each a generated action whose value
    // GeneratedActionsCarryValuesAndTips reads back.
    EXPECT_EQ(entries(submenu(menu(2), "Set palette size to")),
        (QStringList { "2", "4", "8", "16", "24", "32", "48", "64", "96", "128", "192", "256", "512", "768",
            "1024", "2048", "4096", "8192" }));
    EXPECT_EQ(entries(menu(3)),
        (QStringList { "> Generate", "-", "Convert...", "Quantisize...", "> Fast convert", "-",
            "Interpolate colors", "-", "> Transform", "-", "Export animation...",
            "Batch apply palette..." }));
    EXPECT_EQ(entries(submenu(menu(3), "Generate")),
        (QStringList { "Mandelbrot...", "Julia...", "Apollonian...", "Plasma", "IFS...", "Moiree...",
            "Gradient...", "Noise..." }));
    EXPECT_EQ(entries(submenu(menu(3), "Fast convert")),
        (QStringList { "To grayscale", "To extended grayscale", "To continuous grayscale", "-",
            "To 8bit indexed using the last palette", "To continuous using the last palette", "-",
            "To 8bit indexed", "-", "To 32bit indexed as ints", "-", "To continuous" }));
    // fromUtf8 keeps the degree sign whole, since the literal holds UTF-8 bytes.
    EXPECT_EQ(entries(submenu(menu(3), "Transform")),
        (QStringList { "Mirror horizontally", "Mirror vertically", "-", QString::fromUtf8("Rotate 90° CW"),
            QString::fromUtf8("Rotate 90° CCW") }));
    EXPECT_EQ(entries(menu(4)), (QStringList { "&Normal size", "Zoom in (25 %)", "Zoom out (25 %)" }));
    EXPECT_EQ(entries(menu(5)),
        (QStringList { "> Color clipboard format", "Palette clipboard format...", "-",
            "> Default RGB image action", "-", "> Set maximum palette size", "-", "> Show tool bars",
            "Show status bar" }));
    EXPECT_EQ(entries(submenu(menu(5), "Color clipboard format")),
        (QStringList { "RGB hex (#000000)", "RGB hex (000000)", "RGB ints (0, 0, 0)" }));
    EXPECT_EQ(entries(submenu(menu(5), "Default RGB image action")),
        (QStringList { "Ask...", "Nothing (keep as RGB)", "Open convert dialog...",
            "Convert to 8bit grayscale", "Convert to 32bit extended grayscale",
            "Convert to continuous grayscale", "Convert to indexed using last palette",
            "Convert to continuous using last palette", "Convert to 8bit indexed image",
            "Convert 32bit assuming int indices" }));
    EXPECT_EQ(entries(submenu(menu(5), "Set maximum palette size")),
        (QStringList { "256", "512", "1024", "2048", "4096", "8192", "16384", "32768", "65536" }));
    EXPECT_EQ(entries(submenu(menu(5), "Show tool bars")),
        (QStringList { "Project bar", "Palette bar", "Image bar", "Undo bar", "Edit bar", "DB bar",
            "Export bar", "Help bar" }));
    // Only entries 0, 2 and 5 are compared by text; the other three are counted but not checked.
    const QStringList help = entries(menu(6));
    ASSERT_EQ(help.size(), 6);
    EXPECT_EQ(help[0], QStringLiteral("&About..."));
    EXPECT_EQ(help[2], QStringLiteral("Help..."));
    EXPECT_EQ(help[5], QStringLiteral("Open PDF docs"));
}

TEST_F(MainWindowTest, ToolBarsHoldTheirActions)
{
    auto window = makeWindow();
    const QList<QToolBar*> bars = window->findChildren<QToolBar*>();
    // Tool bars are matched by position against this table, so bar i must carry the title
    // expected[i].first and exactly these action texts.
    const std::vector<std::pair<QString, QStringList>> expected = {
        { "Project", { "New project", "Open project...", "Save project", "Save project as..." } },
        { "Palette", { "Open palette...", "Save palette", "Save palette as..." } },
        { "Image", { "&Open image...", "&Save image", "Save image &as..." } },
        { "Undo", { "Undo", "Redo" } },
        { "Edit", { "Cu&t", "&Copy", "&Paste", "&Delete", "&Edit..." } },
        { "DB", { "Browse DB...", "Random from DB", "Prior from DB", "Next from DB" } },
        { "Export", { "Export animation...", "Batch convert palettes...", "Batch apply palette..." } },
        { "Help", { "&About...", "Help..." } },
    };
    ASSERT_EQ(bars.size(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].first.toStdString());
        EXPECT_EQ(bars[static_cast<int>(i)]->windowTitle(), expected[i].first);
        QStringList texts;
        for (const QAction* action : bars[static_cast<int>(i)]->actions())
            texts << action->text();
        EXPECT_EQ(texts, expected[i].second);
        // isHidden checks that the bar was not hidden on purpose; the window is never shown here,
        // so isVisible would be false for every bar.
        EXPECT_FALSE(bars[static_cast<int>(i)]->isHidden());
    }
}

// Each row names an action and gives the shortcut, status tip and icon presence it must carry; an
// empty QKeySequence means no shortcut at all.
TEST_F(MainWindowTest, ActionsCarryShortcutsTipsAndIcons)
{
    auto window = makeWindow();
    struct Row {
        const char* name;
        QKeySequence shortcut;
        const char* tip;
        bool icon;
    };
    // A QKeySequence built from a standard key takes the first binding the platform defines for
    // it, so these rows compare against that binding.
    const Row rows[] = {
        { "openProjectAct", QKeySequence::Open, "Open project...", true },
        { "saveProjectAsAct", QKeySequence::SaveAs, "Save project under a new name...", true },
        { "pasteAct", QKeySequence(QStringLiteral("Ctrl+V")),
            "Paste the clipboard's contents into the current selection", true },
        { "replaceAct", QKeySequence::Replace, "Replace the current selection by clipboard contents", false },
        { "editAct", QKeySequence(QStringLiteral("Ctrl+E")), "Edit the selected entries...", true },
        { "invertSelectionAct", QKeySequence(QStringLiteral("Ctrl+I")), "Invert selection", false },
        { "randomDBAct", QKeySequence(QStringLiteral("Ctrl+W")), "Choose a random palette from the DB",
            true },
        { "prevDBAct", QKeySequence::Back, "Get the prior palette from the DB", true },
        { "zoomInAct", QKeySequence(QStringLiteral("Ctrl++")), "Zoom into the image", true },
        { "zoomOutAct", QKeySequence(QStringLiteral("Ctrl+-")), "Zoom out of the image", true },
        { "normalSizeAct", QKeySequence(QStringLiteral("Ctrl+0")), "Show image in normal size", true },
        { "setDefaultColorAct", QKeySequence(), "Set the default color...", true },
        { "persianRasterAct", QKeySequence(), "Generate a palette using the 'persian raster' effect...",
            false },
        { "rotateCCWAct", QKeySequence(), "Rotate the image counter-clockwise by 90°", true },
        { "exitAct", QKeySequence::Quit, "Exit the application", true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QAction* found = action(*window, QString::fromLatin1(row.name));
        // ASSERT stops this row before a missing action would be used below.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->shortcut(), row.shortcut);
        EXPECT_EQ(found->statusTip(), QString::fromUtf8(row.tip));
        // Presence is compared against the flag, so an unexpected icon fails just as a missing one
        // does.
        EXPECT_EQ(!found->icon().isNull(), row.icon);
    }
}

// The generated actions are read by position, checking the value stored in data(), the status tip
// and which entry starts checked.
TEST_F(MainWindowTest, GeneratedActionsCarryValuesAndTips)
{
    auto window = makeWindow();
    const QMenu* palette = window->menuBar()->actions()[2]->menu();
    const QMenu* settings = window->menuBar()->actions()[5]->menu();
    // Index 8 of 2, 4, 8, 16, 24, 32, 48, 64, 96 is 96.
    const QAction* size96 = submenu(palette, "Set palette size to")->actions()[8];
    EXPECT_EQ(size96->data().toInt(), 96);
    EXPECT_EQ(size96->statusTip(), QStringLiteral("Set the size of the palette to 96"));
    EXPECT_FALSE(size96->isCheckable());
    // Index 4 of 256, 512, 1024, 2048, 4096 is 4096.
    const QAction* max4096 = submenu(settings, "Set maximum palette size")->actions()[4];
    EXPECT_EQ(max4096->data().toInt(), 4096);
    EXPECT_EQ(max4096->statusTip(), QStringLiteral("Set the maximum palette size to  4096"));
    const QList<QAction*> onLoad = submenu(settings, "Default RGB image action")->actions();
    EXPECT_EQ(
        onLoad[0]->statusTip(), QStringLiteral("Set default action when opening RGB images to  'Ask...'"));
    // The tenth RGB action carries 9, held as an unsigned value.
    EXPECT_EQ(onLoad[9]->data(), QVariant(9u));
    const QList<QAction*> copy = submenu(settings, "Color clipboard format")->actions();
    EXPECT_EQ(copy[2]->statusTip(), QStringLiteral("Set color copy format to  RGB ints (0, 0, 0)"));
    // The checked entries match the start-up defaults: the first clipboard format, the first RGB
    // action (0) and the third maximum size, 1024.
    EXPECT_TRUE(copy[0]->isChecked());
    EXPECT_TRUE(onLoad[0]->isChecked());
    EXPECT_TRUE(submenu(settings, "Set maximum palette size")->actions()[2]->isChecked());
}

// The Show tool bars entry for Help and the status bar entry each toggle visibility together with
// their own check mark.
TEST_F(MainWindowTest, HelpBarToggles)
{
    auto window = makeWindow();
    QAction* helpBar = action(*window, "showBarHelpAct");
    // last() relies on the bar order checked in ToolBarsHoldTheirActions, where Help comes eighth.
    QToolBar* bar = window->findChildren<QToolBar*>().last();
    helpBar->trigger();
    // The window is never shown, so the state that changes is isHidden, which reflects hiding on
    // purpose.
    EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(helpBar->isChecked());
    helpBar->trigger();
    EXPECT_FALSE(bar->isHidden());
    EXPECT_TRUE(helpBar->isChecked());
    QAction* status = action(*window, "showStatusBarAct");
    status->trigger();
    EXPECT_TRUE(window->statusBar()->isHidden());
    EXPECT_FALSE(status->isChecked());
}

} // namespace
} // namespace apptest
