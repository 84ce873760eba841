#pragma once

#include <QMainWindow>
#include <QString>
#include <QUrl>

class HelpBrowser;
class QAction;
class QDockWidget;
class QHelpEngine;
class QHelpSearchEngine;
class QMenu;
class QTabWidget;
class QToolBar;

/// The documentation window: the help collection's contents and keyword index in tabs beside a
/// page browser, a full-text search, and back, forward and home navigation.
///
/// The collection "vexillora.qhc" beside the executable is opened from a copy in the user's cache
/// folder, so that the search engine can write its index there.
class HelpWidget : public QMainWindow
{
    Q_OBJECT

public:
    /// Builds the window and shows startUrl; Home goes to homeUrl, or to startUrl when that is "".
    HelpWidget(const QString& startUrl, QWidget* parent, const QString& homeUrl);

    /// Replaces the home address ("" : the start page).
    void setHomePage(const QString& url);
    /// The help collection beside the executable.
    static QString installedCollectionFile();
    /// The folder in the user's cache that holds the copy of the collection and its search index.
    static QString cacheFolder();

protected:
    /// Escape closes the window unless a text field that can be typed into has the focus.
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    /// Searches for the query widget's current input.
    void startSearch();
    /// The previous page.
    void goBack();
    /// The next page.
    void goForward();
    /// The home page, with the "Index" tab selected.
    void goHome();
    /// Shows the search dock.
    void showSearchWidget();
    /// Shows a "qthelp" address with the "Index" tab selected; hands any other to the desktop.
    void linkActivated(const QUrl& url);
    /// A page chosen among the search results; as linkActivated.
    void showFoundSite(const QUrl& url);
    /// Hides the search dock and shows the result list as the current tab "Results".
    void showResults(int hits);
    /// Back and forward are enabled exactly when the browser can go there.
    void updateButtons();

private:
    void createActions();
    /// The collection the engine opens: the cached copy, made again when the installed file is
    /// newer; the installed file itself when no copy can be made.
    static QString openableCollectionFile();

    QDockWidget* m_searchDock; ///< holds the search query widget; owned by the window
    QTabWidget* m_tabs; ///< "Contents", "Index" and later "Results"; owned by the window
    HelpBrowser* m_browser; ///< shows the pages; owned by the window
    QHelpEngine* m_helpEngine; ///< opened on the collection; owned by the window
    QHelpSearchEngine* m_searchEngine; ///< full-text search; owned by the help engine
    QString m_startUrl; ///< the page shown first
    QString m_home; ///< where Home goes; "" : the start page
    int m_indexTab = 1; ///< index of the "Index" tab
    QAction* m_backAct = nullptr; ///< owned by the window
    QAction* m_forwardAct = nullptr; ///< owned by the window
    QAction* m_homeAct = nullptr; ///< owned by the window
    QAction* m_searchAct = nullptr; ///< owned by the window
    QAction* m_closeAct = nullptr; ///< "Close help" (Ctrl+W); owned by the window
    QToolBar* m_navigationToolBar = nullptr; ///< owned by the window
    QToolBar* m_searchToolBar = nullptr; ///< owned by the window
    QMenu* m_navigationMenu = nullptr; ///< owned by the window
    QMenu* m_editMenu = nullptr; ///< owned by the window
};
