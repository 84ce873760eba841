#include "utils/qt/help/helpbrowser.h"

#include <QDesktopServices>
#include <QHelpEngine>

namespace
{

bool isHelpUrl(const QUrl& url)
{
    return url.scheme() == QLatin1String("qthelp");
}

} // namespace

HelpBrowser::HelpBrowser(QHelpEngine* engine, QWidget* parent)
    : QTextBrowser(parent)
    , m_helpEngine(engine)
{
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    const QUrl url = name.isRelative() ? m_lastHelpUrl.resolved(name) : name;
    // Pictures or style sheets from outside the collection are not fetched: the program talks to
    // no network service, and opening each of them in the desktop's browser would be worse.
    if (!isHelpUrl(url))
        return QVariant();
    if (type == QTextDocument::HtmlResource)
        m_lastHelpUrl = url;
    return m_helpEngine->fileData(url);
}

void HelpBrowser::setSource(const QUrl& name)
{
    if (isHelpUrl(name)) {
        QTextBrowser::setSource(name);
        return;
    }
    // A web page shown here would become the current page and enter the history, and the
    // browser cannot read it anyway.
    QDesktopServices::openUrl(name);
}
