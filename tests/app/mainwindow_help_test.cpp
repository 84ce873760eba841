// "Help..." opens the help window on the program's start page; every call opens one more.

#include "mainwindowfixture.h"

#include "utils/qt/help/helpbrowser.h"
#include "utils/qt/help/helpwidget.h"

namespace apptest
{
namespace
{

using HelpCommandTest = MainWindowTest;

TEST_F(HelpCommandTest, HelpOpensTheStartPage)
{
    auto window = makeWindow();
    action(*window, "Help...")->trigger();
    QList<HelpWidget*> helps = window->findChildren<HelpWidget*>();
    ASSERT_EQ(helps.size(), 1);
    EXPECT_TRUE(helps[0]->isVisible());
    EXPECT_TRUE(helps[0]->isWindow());
    auto* browser = helps[0]->findChild<HelpBrowser*>();
    EXPECT_EQ(browser->source().toString(), "qthelp://org.vexillora.help/doc/index.html");
    EXPECT_TRUE(browser->toPlainText().startsWith("Vexillora")) << browser->toPlainText().toStdString();

    action(*window, "Help...")->trigger();
    EXPECT_EQ(window->findChildren<HelpWidget*>().size(), 2);
    EXPECT_TRUE(m_prompts->asked.empty());
}

} // namespace
} // namespace apptest
