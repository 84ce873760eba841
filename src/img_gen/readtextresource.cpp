/*
 * Reads a whole file or Qt resource into a std::string as raw bytes, giving "" when it cannot be
 * opened.
 */
#include "img_gen/readtextresource.h"

#include <QFile>

std::string readTextResource(const std::string& name)
{
    QFile file(QString::fromStdString(name));
    // An empty file also gives "", so a caller cannot tell it apart from a failed open.
    if (!file.open(QIODevice::ReadOnly))
        return std::string();
    return file.readAll().toStdString();
}
