// The help window over the program's own help collection: start page, contents,
// keyword index, full-text search, navigation, links to the web, and where the
// collection copy and the search index live.

#include "utils/qt/help/helpwidget.h"

#include "app/vexilloraapp.h"
#include "urlrecorder.h"
#include "utils/qt/help/helpbrowser.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLineEdit>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <memory>

namespace
{

// PAGE is filled in with a page file name through arg, for example PAGE.arg("file.html").
const QString START = QStringLiteral("qthelp://org.vexillora.help/doc/index.html");
const QString PAGE = QStringLiteral("qthelp://org.vexillora.help/doc/%1");

// Each makeWindow call builds a HelpWidget and keeps pointers to its help engine, browser and tab
// widget, found with findChild; the window owns them, so they are only valid while the window
// returned last is alive.
class HelpWidgetTest : public ::testing::Test
{
protected:
    // The program's resources are registered once for the suite, before any window is built.
    static void SetUpTestSuite() { initVexilloraResources(); }

    void SetUp() override
    {
        // Web and mail schemes are routed to the recorder's open slot, so any link the widget
        // hands to QDesktopServices is recorded instead of being opened; TearDown removes the
        // handlers so they do not outlive m_recorder.
        for (const char* scheme : { "https", "http", "mailto" })
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_recorder, "open");
    }
    void TearDown() override
    {
        for (const char* scheme : { "https", "http", "mailto" })
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

    std::unique_ptr<HelpWidget> makeWindow(const QString& home = QString())
    {
        // The home address goes in as the third constructor argument; the empty default leaves the
        // window without a home address of its own.
        auto window = std::make_unique<HelpWidget>(START, nullptr, home);
        m_engine = window->findChild<QHelpEngine*>();
        m_browser = window->findChild<HelpBrowser*>();
        m_tabs = window->findChild<QTabWidget*>();
        QHelpSearchEngine* searchEngine = m_engine->searchEngine();
        // The spies are attached right after construction so the new engine's indexing signals are
        // not missed; they replace the spies of any earlier window.
        m_indexingStarted = std::make_unique<QSignalSpy>(searchEngine, &QHelpSearchEngine::indexingStarted);
        m_indexingFinished = std::make_unique<QSignalSpy>(searchEngine, &QHelpSearchEngine::indexingFinished);
        return window;
    }
    /// Waits until the engine's contents and keywords are read (they are read in threads).
    void waitForModels()
    {
        QHelpContentModel* contents = m_engine->contentModel();
        QHelpIndexModel* index = m_engine->indexModel();
        QSignalSpy contentsSpy(contents, &QHelpContentModel::contentsCreated);
        QSignalSpy indexSpy(index, &QHelpIndexModel::indexCreated);
        // A model that is already complete emits nothing more, so the test only waits when the
        // model is still being built or has no rows; the wait gives up after 30 seconds without
        // failing.
        if (contents->isCreatingContents() || contents->rowCount() == 0)
            contentsSpy.wait(30000);
        if (index->isCreatingIndex() || index->rowCount() == 0)
            indexSpy.wait(30000);
    }
    /// Waits until the full-text index is written, then searches for words.
    int search(HelpWidget& window, const QString& words)
    {
        QHelpSearchEngine* searchEngine = m_engine->searchEngine();
        // Indexing may start a little later than construction, so the test waits up to 5 seconds
        // for it to start; it only waits for the end if it saw a start and no end yet.
        if (m_indexingStarted->isEmpty())
            m_indexingStarted->wait(5000);
        if (!m_indexingStarted->isEmpty() && m_indexingFinished->isEmpty())
            m_indexingFinished->wait(60000);
        window.findChild<QHelpSearchQueryWidget*>()->setSearchInput(words);
        // The query line fades its clear button in; Qt leaks that animation when the window
        // goes while it runs (160 ms).
        QTest::qWait(400);
        QSignalSpy finished(searchEngine, &QHelpSearchEngine::searchingFinished);
        // The search signal is emitted directly, as if the query widget had started it.
        emit window.findChild<QHelpSearchQueryWidget*>()->search();
        if (finished.isEmpty())
            finished.wait(30000);
        // The hit count is the first argument of searchingFinished; -1 means no signal arrived
        // within 30 seconds.
        return finished.isEmpty() ? -1 : finished.first().first().toInt();
    }
    QAction* action(HelpWidget& window, const QString& name)
    {
        // Actions are looked up by object name. A missing one fails the test, but null is still
        // returned, so a caller that dereferences the result must check it first.
        auto* found = window.findChild<QAction*>(name);
        EXPECT_NE(found, nullptr) << "no action " << name.toStdString();
        return found;
    }

    vxtest::UrlRecorder m_recorder;
    std::unique_ptr<QSignalSpy> m_indexingStarted; ///< of the latest window's search engine
    std::unique_ptr<QSignalSpy> m_indexingFinished;
    QHelpEngine* m_engine = nullptr;
    HelpBrowser* m_browser = nullptr;
    QTabWidget* m_tabs = nullptr;
};

TEST_F(HelpWidgetTest, OpensTheStartPageAndListsContentsAndIndex)
{
    auto window = makeWindow();
    EXPECT_EQ(window->size(), QSize(1000, 600));
    EXPECT_EQ(m_browser->source().toString(), START);
    EXPECT_TRUE(m_browser->toPlainText().contains("Vexillora is a workbench for colour palettes"));
    // The screenshot on the start page comes from the collection too.
    EXPECT_FALSE(m_browser->document()
                     ->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("images/mainwindow.png")))
                     .isNull());
    // Before any search there are only the Contents and Index tabs; a search adds a third.
    ASSERT_EQ(m_tabs->count(), 2);
    EXPECT_EQ(m_tabs->tabText(0), "Contents");
    EXPECT_EQ(m_tabs->tabText(1), "Index");

    waitForModels();
    QHelpContentModel* contents = m_engine->contentModel();
    // The contents have one top-level entry, and the pages are its children in order.
    ASSERT_EQ(contents->rowCount(), 1);
    const QModelIndex top = contents->index(0, 0);
    EXPECT_EQ(contents->data(top, Qt::DisplayRole).toString(), "Vexillora");
    QStringList pages;
    for (int row = 0; row < contents->rowCount(top); ++row)
        pages << contents->data(contents->index(row, 0, top), Qt::DisplayRole).toString();
    EXPECT_EQ(pages,
        QStringList({ "The main window", "File menu", "Edit menu", "Palette menu", "Image menu",
            "View and Settings menus", "Help menu", "Stored dialog settings" }));
    QStringList keywords = m_engine->indexModel()->stringList();
    EXPECT_TRUE(keywords.contains("selection pattern"));
    EXPECT_TRUE(keywords.contains("print"));

    QStringList menus;
    for (QAction* menu : window->menuBar()->actions())
        menus << menu->text();
    // The menu order and the tool bar titles are compared in the order the code returns them.
    EXPECT_EQ(menus, QStringList({ "Navigate", "&Edit" }));
    QStringList bars;
    for (QToolBar* bar : window->findChildren<QToolBar*>())
        bars << bar->windowTitle();
    EXPECT_EQ(bars, QStringList({ "Navigate", "Search" }));
}

TEST_F(HelpWidgetTest, BackForwardAndHome)
{
    auto window = makeWindow();
    QAction* back = action(*window, "helpBackAction");
    QAction* forward = action(*window, "helpForwardAction");
    QAction* home = action(*window, "helpHomeAction");
    // The Back and Forward buttons start disabled because the start page is the only entry in the
    // history.
    EXPECT_EQ(home->shortcut(), QKeySequence("Ctrl+0"));
    EXPECT_FALSE(back->isEnabled());
    EXPECT_FALSE(forward->isEnabled());

    m_browser->setSource(QUrl(PAGE.arg("file.html")));
    EXPECT_TRUE(m_browser->toPlainText().contains("Exporting a palette as text"));
    EXPECT_TRUE(back->isEnabled());
    back->trigger();
    EXPECT_EQ(m_browser->source().toString(), START);
    EXPECT_FALSE(back->isEnabled());
    EXPECT_TRUE(forward->isEnabled());
    forward->trigger();
    EXPECT_EQ(m_browser->source().toString(), PAGE.arg("file.html"));

    // Without a home address of its own, Home is the start page.
    m_tabs->setCurrentIndex(0);
    // Home also switches from the Contents tab (0) to the Index tab (1).
    home->trigger();
    EXPECT_EQ(m_browser->source().toString(), START);
    EXPECT_EQ(m_tabs->currentIndex(), 1);
    // A home page that has been set takes the place of the start page for Home.
    window->setHomePage(PAGE.arg("help.html"));
    home->trigger();
    EXPECT_EQ(m_browser->source().toString(), PAGE.arg("help.html"));
}

TEST_F(HelpWidgetTest, CtrlWAndEscapeCloseTheWindowButEscapeInTheSearchLineStays)
{
    struct KeyCase {
        const char* name;
        bool inSearchLine;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool closes;
    };
    // Ctrl+W closes the window from anywhere, while Escape closes it only when the focus is not in
    // the search line.
    const KeyCase cases[] = {
        { "Ctrl+W on the page", false, Qt::Key_W, Qt::ControlModifier, true },
        { "Escape on the page", false, Qt::Key_Escape, Qt::NoModifier, true },
        { "Ctrl+W in the search line", true, Qt::Key_W, Qt::ControlModifier, true },
        { "Escape in the search line", true, Qt::Key_Escape, Qt::NoModifier, false },
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh window because the cases that close it leave it hidden.
        auto window = makeWindow();
        QAction* close = action(*window, "helpCloseAction");
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->text(), "Close help");
        EXPECT_EQ(close->shortcut(), QKeySequence("Ctrl+W"));
        EXPECT_TRUE(window->menuBar()->actions().first()->menu()->actions().contains(close));

        // Key shortcuts need an active window, so the window is shown and activated before any key
        // is sent.
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QWidget* target = m_browser;
        if (c.inSearchLine) {
            QAction* search = action(*window, "helpSearchAction");
            ASSERT_NE(search, nullptr);
            // Triggering the search action shows the search line, which then gets the key.
            search->trigger();
            target = window->findChild<QHelpSearchQueryWidget*>()->findChild<QLineEdit*>();
            ASSERT_NE(target, nullptr);
        }
        target->setFocus();
        QTest::keyClick(target, c.key, c.modifiers);
        EXPECT_EQ(window->isVisible(), !c.closes);
    }
}

// Ctrl+F, wherever the focus is, shows the search line with the cursor in it.
TEST_F(HelpWidgetTest, CtrlFPutsTheCursorInTheSearchLine)
{
    auto window = makeWindow();
    QAction* search = action(*window, "helpSearchAction");
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const auto* line = window->findChild<QHelpSearchQueryWidget*>()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    for (QWidget* start : { static_cast<QWidget*>(m_browser), static_cast<QWidget*>(m_tabs->widget(0)) }) {
        // The dock is hidden again before each start, since the first round leaves it open, so
        // Ctrl+F has to show the search line every time.
        window->findChild<QDockWidget*>()->hide();
        start->setFocus();
        QTest::keyClick(start, Qt::Key_F, Qt::ControlModifier);
        EXPECT_TRUE(line->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), line);
    }
}

TEST_F(HelpWidgetTest, WebLinksOpenOutsideAndThePageStays)
{
    auto window = makeWindow();
    // Web and mail addresses given to the browser must go to the recorder, and the shown page and
    // its text must stay as they were.
    m_browser->setSource(QUrl(PAGE.arg("edit.html")));
    const QString shown = m_browser->toPlainText();
    m_browser->setSource(QUrl(QStringLiteral("https://vexillora.example.org/")));
    m_browser->setSource(QUrl(QStringLiteral("mailto:someone@example.org")));
    EXPECT_EQ(
        m_recorder.urls, QStringList({ "https://vexillora.example.org/", "mailto:someone@example.org" }));
    EXPECT_EQ(m_browser->source().toString(), PAGE.arg("edit.html"));
    EXPECT_EQ(m_browser->toPlainText(), shown);
    // The history did not grow: one step back is the start page.
    action(*window, "helpBackAction")->trigger();
    // Only the start page and edit.html are in the history, so the rejected addresses added no
    // entries.
    EXPECT_EQ(m_browser->source().toString(), START);
    // A resource from outside the collection is neither fetched nor opened.
    EXPECT_TRUE(
        m_browser->loadResource(QTextDocument::ImageResource, QUrl("https://example.org/a.png")).isNull());
    // Loading an outside image gives nothing, and the recorder still holds only the two earlier
    // addresses.
    EXPECT_EQ(m_recorder.urls.size(), 2);
}

TEST_F(HelpWidgetTest, KeywordsOpenTheirFirstDocument)
{
    auto window = makeWindow();
    waitForModels();
    QHelpIndexWidget* index = m_engine->indexWidget();
    struct KeywordCase {
        const char* keyword;
        int documents;
    };
    // "export" has two documents, so the check shows that activating it opens the first of them.
    for (const KeywordCase& c : { KeywordCase { "selection pattern", 1 }, KeywordCase { "export", 2 } }) {
        SCOPED_TRACE(c.keyword);
        const QList<QHelpLink> documents = m_engine->documentsForKeyword(QLatin1String(c.keyword));
        ASSERT_EQ(documents.size(), c.documents);
        // Each case resets to the start page and the Contents tab, so the check shows that
        // activation changes both.
        m_browser->setSource(QUrl(START));
        m_tabs->setCurrentIndex(0);
        index->filterIndices(QLatin1String(c.keyword));
        ASSERT_EQ(index->currentIndex().data().toString(), QLatin1String(c.keyword));
        index->activateCurrentItem();
        EXPECT_EQ(m_browser->source(), documents.first().url);
        EXPECT_EQ(m_tabs->currentIndex(), 1);
    }
    // None of the keyword pages went outside through the URL handlers.
    EXPECT_TRUE(m_recorder.urls.isEmpty());
}

TEST_F(HelpWidgetTest, SearchFindsAWordAndShowsTheResults)
{
    auto window = makeWindow();
    QDockWidget* dock = window->findChild<QDockWidget*>();
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->windowTitle(), "Search results");
    // The results dock starts hidden. The search action shows it, and a finished search hides it
    // again and shows the results in a tab.
    EXPECT_TRUE(dock->isHidden());
    action(*window, "helpSearchAction")->trigger();
    EXPECT_FALSE(dock->isHidden());

    const int hits = search(*window, QStringLiteral("dithering"));
    ASSERT_GE(hits, 1);
    EXPECT_TRUE(dock->isHidden());
    EXPECT_EQ(m_tabs->tabText(m_tabs->currentIndex()), "Results");
    QHelpSearchEngine* searchEngine = m_engine->searchEngine();
    // The results from 0 to the hit count are read back; image.html must be among them.
    const QVector<QHelpSearchResult> results = searchEngine->searchResults(0, hits);
    QStringList found;
    for (const QHelpSearchResult& result : results)
        found << result.url().fileName();
    EXPECT_TRUE(found.contains("image.html")) << found.join(' ').toStdString();

    // A second search reuses the tab; a found page is shown with the Index tab selected.
    ASSERT_GE(search(*window, QStringLiteral("placeholder")), 1);
    // The second search reuses the Results tab instead of adding a fourth one.
    EXPECT_EQ(m_tabs->count(), 3);
    // The link request is emitted as the results widget would emit it when a result is clicked.
    emit window->findChild<QHelpSearchResultWidget*>()->requestShowLink(QUrl(PAGE.arg("file.html")));
    EXPECT_EQ(m_browser->source().toString(), PAGE.arg("file.html"));
    EXPECT_EQ(m_tabs->currentIndex(), 1);
}

TEST_F(HelpWidgetTest, TheCollectionAndItsIndexLiveInTheCache)
{
    // The installed collection is copied into a cache folder under the home folder. The search
    // index goes in .vexillora beside the copy and never beside the installed file.
    const QString installed = HelpWidget::installedCollectionFile();
    ASSERT_TRUE(QFileInfo::exists(installed)) << installed.toStdString();
    const QString folder = HelpWidget::cacheFolder();
    EXPECT_TRUE(folder.startsWith(QDir::homePath())) << folder.toStdString();
    {
        // The first window lives only inside this block, so it is destroyed before the folders are
        // checked.
        auto window = makeWindow();
        EXPECT_EQ(m_engine->collectionFile(), folder + "/vexillora.qhc");
        ASSERT_GE(search(*window, QStringLiteral("palette")), 1);
    }
    EXPECT_TRUE(QFileInfo(folder + "/.vexillora").isDir());
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(installed).absolutePath() + "/.vexillora"));

    // A copy older than the installed collection is made again, without the old index.
    QFile copy(folder + "/vexillora.qhc");
    // The copy's modification time is set back so it is older than the installed file, and an
    // empty marker goes in the index folder to show whether the old index is dropped.
    ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        copy.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
    copy.close();
    QFile marker(folder + "/.vexillora/stale");
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    auto window = makeWindow();
    // The new window copies the collection again, removes the old index with its marker, and still
    // shows the start page.
    EXPECT_GE(QFileInfo(folder + "/vexillora.qhc").lastModified(), QFileInfo(installed).lastModified());
    EXPECT_FALSE(QFileInfo::exists(folder + "/.vexillora/stale"));
    EXPECT_EQ(m_browser->source().toString(), START);
    EXPECT_FALSE(m_browser->toPlainText().isEmpty());
}

} // namespace
