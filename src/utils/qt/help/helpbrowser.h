#pragma once

#include <QTextBrowser>
#include <QUrl>

class QHelpEngine;

/// The help window's page browser: reads "qthelp" pages from the help engine and hands every
/// other link to the desktop, which opens it outside while the current page stays.
class HelpBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    /// A browser over engine (lent, not owned).
    HelpBrowser(QHelpEngine* engine, QWidget* parent);
    using QTextBrowser::setSource;

    /// The engine's file data of a "qthelp" resource (relative addresses taken from the last page
    /// read); nothing for any other scheme.
    QVariant loadResource(int type, const QUrl& name) override;

public slots:
    /// Shows a "qthelp" page; any other address goes to the desktop and is not shown here.
    void setSource(const QUrl& name) override;

private:
    QHelpEngine* m_helpEngine; ///< lent, not owned
    QUrl m_lastHelpUrl; ///< the last "qthelp" page read; base of relative resource addresses
};
