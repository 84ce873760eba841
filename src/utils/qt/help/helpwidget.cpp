/*
 * Builds the help main window around one QHelpEngine, in this order: actions, then the engine on
 * the collection picked by openableCollectionFile, then tabs, browser and search dock, then the
 * signal wiring, and only then the first page. Content links go straight to the browser. Index
 * links and search results pass through linkActivated, which hands any non-"qthelp" address to the
 * desktop. A finished search moves the result widget into a "Results" tab. The back and forward
 * actions follow the browser's history through updateButtons.
 */
#include "utils/qt/help/helpwidget.h"

#include "utils/qt/help/helpbrowser.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>

namespace
{

const char* const kCollectionName = "vexillora.qhc";

} // namespace

HelpWidget::HelpWidget(const QString& startUrl, QWidget* parent, const QString& homeUrl)
    : QMainWindow(parent)
    , m_startUrl(startUrl)
    , m_home(homeUrl)
{
    // Must come before the menus, because addActions reads the action pointers, which stay null
    // until createActions has run.
    createActions();
    m_navigationMenu = menuBar()->addMenu(tr("Navigate"));
    m_navigationMenu->addActions({ m_homeAct, m_forwardAct, m_backAct });
    m_navigationMenu->addSeparator();
    m_navigationMenu->addAction(m_closeAct);
    m_editMenu = menuBar()->addMenu(tr("&Edit"));
    m_editMenu->addAction(m_searchAct);

    // The engine is a child of the window, so it is deleted with it; its collection is either the
    // cached copy or the installed file.
    m_helpEngine = new QHelpEngine(openableCollectionFile(), this);
    // The search engine indexes when the engine reports its set-up as finished; made after
    // setupData it would miss that and search an empty index.
    m_searchEngine = m_helpEngine->searchEngine();
    m_helpEngine->setupData();

    m_tabs = new QTabWidget(this);
    m_tabs->addTab(m_helpEngine->contentWidget(), tr("Contents"));
    m_indexTab = m_tabs->addTab(m_helpEngine->indexWidget(), tr("Index"));
    m_browser = new HelpBrowser(m_helpEngine, this);

    m_searchDock = new QDockWidget(tr("Search results"), this);
    m_searchDock->setFeatures(QDockWidget::DockWidgetClosable);
    // width() and height() here are the window's size before the resize(1000, 600) further down.
    m_searchDock->resize(width(), height() / 3);
    m_searchDock->setWidget(m_searchEngine->queryWidget());
    m_searchDock->hide();
    addDockWidget(Qt::BottomDockWidgetArea, m_searchDock);

    // This bypasses linkActivated, so the tab stays on "Contents"; a non-"qthelp" link still
    // reaches the desktop through HelpBrowser::setSource.
    connect(m_helpEngine->contentWidget(), &QHelpContentWidget::linkActivated, m_browser,
        [this](const QUrl& url) { m_browser->setSource(url); });
    // A keyword with several documents comes as a list; its first document is opened.
    connect(m_helpEngine->indexWidget(), &QHelpIndexWidget::documentActivated, this,
        [this](const QHelpLink& document, const QString&) { linkActivated(document.url); });
    connect(m_helpEngine->indexWidget(), &QHelpIndexWidget::documentsActivated, this,
        [this](const QList<QHelpLink>& documents, const QString&) {
            if (!documents.isEmpty())
                linkActivated(documents.first().url);
        });
    // The search signal carries no query; startSearch reads the input from the query widget
    // itself.
    connect(m_searchEngine->queryWidget(), &QHelpSearchQueryWidget::search, this, &HelpWidget::startSearch);
    connect(m_searchEngine, &QHelpSearchEngine::searchingFinished, this, &HelpWidget::showResults);
    connect(m_searchEngine->resultWidget(), &QHelpSearchResultWidget::requestShowLink, this,
        &HelpWidget::showFoundSite);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWidget::updateButtons);
    connect(m_browser, &QTextBrowser::historyChanged, this, &HelpWidget::updateButtons);

    // Set after the connections, so that loading the first page already drives updateButtons.
    m_browser->setSource(QUrl(m_startUrl));

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(m_tabs);
    splitter->addWidget(m_browser);
    // Only the browser takes extra width when the window grows; the tabs keep their size.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setContentsMargins(10, 10, 10, 10);
    setCentralWidget(splitter);
    resize(1000, 600);

    m_navigationToolBar = addToolBar(tr("Navigate"));
    m_navigationToolBar->addActions({ m_homeAct, m_backAct, m_forwardAct });
    m_searchToolBar = addToolBar(tr("Search"));
    m_searchToolBar->addAction(m_searchAct);
    updateButtons();
}

void HelpWidget::createActions()
{
    const auto create = [this](const char* name, const char* icon, const QString& text,
                            const QKeySequence& shortcut, const QString& statusTip, auto slot) {
        auto* action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        // An empty icon name means no icon, as for the close action.
        if (*icon != '\0')
            action->setIcon(QIcon(QStringLiteral(":res/images/") + QLatin1String(icon)));
        action->setShortcut(shortcut);
        action->setStatusTip(statusTip);
        // slot may point to a HelpWidget member or to a QWidget one (close); the auto parameter
        // accepts both.
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    m_homeAct = create("helpHomeAction", "nav_home16x16.png", tr("Go to home page"),
        QKeySequence(tr("Ctrl+0")), tr("Go to home page"), &HelpWidget::goHome);
    m_backAct = create("helpBackAction", "nav_back16x16.png", tr("Go back"), QKeySequence::Back,
        tr("Go to previous page"), &HelpWidget::goBack);
    m_forwardAct = create("helpForwardAction", "nav_fore16x16.png", tr("Go forward"), QKeySequence::Forward,
        tr("Go to next page"), &HelpWidget::goForward);
    m_searchAct = create("helpSearchAction", "magnify16x16.png", tr("Search ..."), QKeySequence::Find,
        tr("Search in the help"), &HelpWidget::showSearchWidget);
    // Escape closes too, but only through keyPressEvent: in the search line it belongs to the line.
    m_closeAct = create("helpCloseAction", "", tr("Close help"), QKeySequence(tr("Ctrl+W")),
        tr("Close the help window"), &QWidget::close);
}

void HelpWidget::keyPressEvent(QKeyEvent* event)
{
    // Keys a text field leaves unused come here; Escape there must not close the window.
    const auto* edit = qobject_cast<const QTextEdit*>(focusWidget());
    // A read-only QTextEdit, such as the page browser by default, does not count as a text field,
    // so Escape still closes the window while a page has the focus.
    const bool inTextField = qobject_cast<const QLineEdit*>(focusWidget()) != nullptr
        || (edit != nullptr && !edit->isReadOnly());
    // Escape with any modifier held falls through to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !inTextField) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void HelpWidget::setHomePage(const QString& url)
{
    m_home = url;
}

QString HelpWidget::installedCollectionFile()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kCollectionName);
}

QString HelpWidget::cacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/help");
}

QString HelpWidget::openableCollectionFile()
{
    // The search engine keeps its index beside the collection it opens, and the program's own
    // folder is not writable once installed.
    const QString installed = installedCollectionFile();
    const QFileInfo installedInfo(installed);
    const QString folder = cacheFolder();
    const QString copy = folder + QLatin1Char('/') + QLatin1String(kCollectionName);
    const QFileInfo copyInfo(copy);
    // With no installed file there is nothing to copy, so the path is returned as it stands.
    if (!installedInfo.exists())
        return installed;
    // ">=" keeps the copy when both times are equal. For example, a copy from 10:00 and an
    // installed file from 09:00 keeps the copy; an installed file rebuilt at 11:00 makes the copy
    // stale.
    if (copyInfo.exists() && copyInfo.lastModified() >= installedInfo.lastModified())
        return copy;
    // A newer collection: the old copy and the index of its pages go.
    QDir(folder).removeRecursively();
    // If any step of making a new copy fails, the engine opens the installed file instead.
    if (!QDir().mkpath(folder))
        return installed;
    // A separate core engine on the installed file writes the collection to the cache path.
    QHelpEngineCore core(installed);
    if (!core.setupData() || !core.copyCollectionFile(copy))
        return installed;
    return copy;
}

void HelpWidget::startSearch()
{
    m_searchEngine->search(m_searchEngine->queryWidget()->searchInput());
}

void HelpWidget::goBack()
{
    m_browser->backward();
    updateButtons();
}

void HelpWidget::goForward()
{
    m_browser->forward();
    updateButtons();
}

void HelpWidget::goHome()
{
    // The main window passes no home address: Home is then the page the window opened with.
    m_browser->setSource(QUrl(m_home.isEmpty() ? m_startUrl : m_home));
    // Home selects the "Index" tab, just as linkActivated does.
    m_tabs->setCurrentIndex(m_indexTab);
    updateButtons();
}

void HelpWidget::showSearchWidget()
{
    m_searchDock->show();
    // The query widget hands a focus that does not come from the mouse to its
    // line, with the last words selected, ready to be typed over.
    m_searchEngine->queryWidget()->setFocus(Qt::ShortcutFocusReason);
}

void HelpWidget::linkActivated(const QUrl& url)
{
    // Same rule as HelpBrowser::setSource: only "qthelp" addresses are shown here.
    if (url.scheme() != QLatin1String("qthelp")) {
        QDesktopServices::openUrl(url);
        return;
    }
    m_browser->setSource(url);
    m_tabs->setCurrentIndex(m_indexTab);
}

void HelpWidget::showFoundSite(const QUrl& url)
{
    linkActivated(url);
}

// The hit count is not used; the result widget shows the hits itself.
void HelpWidget::showResults(int)
{
    m_searchDock->hide();
    QWidget* results = m_searchEngine->resultWidget();
    // The result widget becomes a tab only after the first search; later searches reuse that tab.
    if (m_tabs->indexOf(results) < 0)
        m_tabs->addTab(results, tr("Results"));
    m_tabs->setCurrentWidget(results);
}

void HelpWidget::updateButtons()
{
    m_backAct->setEnabled(m_browser->isBackwardAvailable());
    m_forwardAct->setEnabled(m_browser->isForwardAvailable());
}
