#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

namespace vxtest
{

/// Stands in for the desktop's web browser (QDesktopServices::setUrlHandler with the slot "open"):
/// keeps the addresses handed to it.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QStringList urls; ///< every address opened, in order

public slots:
    /// Records url.
    void open(const QUrl& url);
};

} // namespace vxtest
