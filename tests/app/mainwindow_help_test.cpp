// "Help..." opens the help window on the program's start page; every call opens one more.
// The pages name the menus and commands as the window shows them.

#include "mainwindowfixture.h"

#include "utils/qt/help/helpbrowser.h"
#include "utils/qt/help/helpwidget.h"

#include <QApplication>
#include <QHelpEngine>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace apptest
{
namespace
{

using HelpCommandTest = MainWindowTest;

// HelpWidgets are found as children of the main window, so the counts of one and then two show
// that each trigger builds a new help widget rather than raising the first. The empty asked list
// shows that no prompt or box came up on the way.
TEST_F(HelpCommandTest, HelpOpensTheStartPage)
{
    auto window = makeWindow();
    action(*window, "helpAct")->trigger();
    QList<HelpWidget*> helps = window->findChildren<HelpWidget*>();
    ASSERT_EQ(helps.size(), 1);
    EXPECT_TRUE(helps[0]->isVisible());
    EXPECT_TRUE(helps[0]->isWindow());
    auto* browser = helps[0]->findChild<HelpBrowser*>();
    EXPECT_EQ(browser->source().toString(), "qthelp://org.vexillora.help/doc/index.html");
    // The page's plain text is streamed into the failure message, so a wrong start page shows what
    // was loaded instead.
    EXPECT_TRUE(browser->toPlainText().startsWith("Vexillora")) << browser->toPlainText().toStdString();

    action(*window, "helpAct")->trigger();
    EXPECT_EQ(window->findChildren<HelpWidget*>().size(), 2);
    EXPECT_TRUE(m_prompts->asked.empty());
}

TEST_F(HelpCommandTest, CtrlWClosesTheHelpWindowOnly)
{
    auto window = makeWindow();
    // The main window is shown and the help window is made active before the key click, so Ctrl+W
    // is resolved in the help window. The main window's own Ctrl+W is the other shortcut it could
    // reach.
    window->show();
    action(*window, "helpAct")->trigger();
    auto* help = window->findChild<HelpWidget*>();
    ASSERT_NE(help, nullptr);
    QApplication::setActiveWindow(help);
    // This waits until the window system really reports the help window active; without the wait
    // the click could arrive before activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    auto* browser = help->findChild<HelpBrowser*>();
    browser->setFocus();
    QTest::keyClick(browser, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(window->isVisible());
    // The main window's own Ctrl+W ("Random from DB") did not fire: no palette change to undo.
    EXPECT_FALSE(action(*window, "undoAct")->isEnabled());
    EXPECT_TRUE(m_prompts->asked.empty());
}

/// Texts of the menu's entries and of its submenus' entries, without shortcut marks.
QStringList entriesOf(const QMenu& menu)
{
    // Separators are skipped, and every '&' is removed so that "&Palette" compares as "Palette".
    // Submenus are walked recursively, so an entry three menus deep is still listed, after its
    // submenu's own text.
    QStringList entries;
    for (QAction* entry : menu.actions()) {
        if (entry->isSeparator())
            continue;
        entries << entry->text().remove(QLatin1Char('&'));
        if (entry->menu() != nullptr)
            entries << entriesOf(*entry->menu());
    }
    return entries;
}

// Every text inside a span of class "menu" on the page goes into a set. Each entry of the menu,
// submenus included, must then be in that set. simplified() folds line breaks and runs of spaces
// inside a span, so a name wrapped in the HTML source still matches.
TEST_F(HelpCommandTest, ThePalettePageAndTheImagePageNameEveryEntryOfTheirMenus)
{
    auto window = makeWindow();
    action(*window, "helpAct")->trigger();
    QHelpEngine* engine = window->findChild<HelpWidget*>()->findChild<QHelpEngine*>();
    const QRegularExpression named(QStringLiteral("<span class=\"menu\">([^<]*)</span>"));
    const QRegularExpression number(QStringLiteral("^[0-9]+$"));
    const struct {
        const char* menu;
        const char* page;
    } cases[] = { { "paletteMenu", "palette.html" }, { "imageMenu", "image.html" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        auto* menu = window->findChild<QMenu*>(QLatin1String(c.menu));
        ASSERT_NE(menu, nullptr);
        const QString html = QString::fromUtf8(engine->fileData(
            QUrl(QStringLiteral("qthelp://org.vexillora.help/doc/") + QLatin1String(c.page))));
        // An empty page stops the case at once instead of failing once for every menu entry.
        ASSERT_FALSE(html.isEmpty());
        QSet<QString> names;
        for (auto match = named.globalMatch(html); match.hasNext();)
            names.insert(match.next().captured(1).simplified());
        for (const QString& entry : entriesOf(*menu)) {
            // The sizes of "Set palette size to" are named by the submenu, not one by one.
            if (!number.match(entry).hasMatch()) {
                EXPECT_TRUE(names.contains(entry)) << entry.toStdString();
            }
        }
    }
}

// The Settings page lists exactly the choices of "Default RGB image action", in their order.
TEST_F(HelpCommandTest, TheSettingsPageNamesExactlyTheRGBImageActions)
{
    auto window = makeWindow();
    QStringList offered;
    // The loop condition both looks up and tests the action. It walks rgbOnLoad0Act, rgbOnLoad1Act
    // and so on until findChild returns null, so a gap in the numbering ends the list early.
    for (int code = 0;
         QAction* choice = window->findChild<QAction*>(QStringLiteral("rgbOnLoad%1Act").arg(code)); ++code)
        offered << choice->text().remove(QLatin1Char('&'));
    ASSERT_EQ(offered.size(), 10);

    action(*window, "helpAct")->trigger();
    QHelpEngine* engine = window->findChild<HelpWidget*>()->findChild<QHelpEngine*>();
    const QString html = QString::fromUtf8(
        engine->fileData(QUrl(QStringLiteral("qthelp://org.vexillora.help/doc/settings.html"))));
    const int begin = html.indexOf(QLatin1String("<h2 id=\"rgb\">"));
    ASSERT_GE(begin, 0);
    // The section runs from the rgb heading to the next "<h2". For example, with begin 100 and the
    // next heading at 400, this is mid(100, 300). With no later heading, indexOf gives -1, the
    // length is negative, and mid takes the rest of the page.
    const QString section = html.mid(begin, html.indexOf(QLatin1String("<h2"), begin + 1) - begin);
    const QRegularExpression listed(QStringLiteral("<li><span class=\"menu\">([^<]*)</span>"));
    QStringList named;
    for (auto match = listed.globalMatch(section); match.hasNext();)
        named << match.next().captured(1).simplified();
    // Only list items count, and a QStringList comparison makes their order matter as well as
    // their number.
    EXPECT_EQ(named, offered);
    EXPECT_FALSE(section.contains(QLatin1String("quantise"), Qt::CaseInsensitive));
}

TEST_F(HelpCommandTest, EveryMenuEntryThePagesNameExists)
{
    auto window = makeWindow();
    action(*window, "helpAct")->trigger();
    auto* help = window->findChild<HelpWidget*>();
    ASSERT_NE(help, nullptr);
    // What a user sees: texts of actions and menus of both windows, without their shortcut marks.
    QSet<QString> shown;
    // Actions and menu titles of both windows are gathered, since a page may name a menu itself or
    // a command of the help window.
    for (QWidget* owner : { static_cast<QWidget*>(window.get()), static_cast<QWidget*>(help) }) {
        for (QAction* candidate : owner->findChildren<QAction*>())
            shown.insert(candidate->text().remove(QLatin1Char('&')));
        for (QMenu* menu : owner->findChildren<QMenu*>())
            shown.insert(menu->title().remove(QLatin1Char('&')));
    }

    QHelpEngine* engine = help->findChild<QHelpEngine*>();
    // This lists every html file registered under the help namespace, with no filter attributes.
    const QList<QUrl> pages
        = engine->files(QStringLiteral("org.vexillora.help"), QString(), QStringLiteral("html"));
    ASSERT_GE(pages.size(), 8);
    const QRegularExpression named(QStringLiteral("<span class=\"menu\">([^<]*)</span>"));
    int names = 0;
    for (const QUrl& page : pages) {
        SCOPED_TRACE(page.toString().toStdString());
        const QString html = QString::fromUtf8(engine->fileData(page));
        for (auto match = named.globalMatch(html); match.hasNext();) {
            const QString name = match.next().captured(1).simplified();
            ++names;
            EXPECT_TRUE(shown.contains(name)) << name.toStdString();
        }
    }
    // The lower bounds on pages and names keep the test from passing when the pattern stops
    // matching anything.
    EXPECT_GE(names, 60);
}

} // namespace
} // namespace apptest
