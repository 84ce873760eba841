/*
 * Encodes a picture with QImageWriter into an opened ReplacingFile; commit runs only after the
 * write succeeds.
 */
#include "formats/qtimagefile.h"

#include "utils/replacingfile.h"

#include <QImageWriter>
#include <QString>

bool writeQtImage(const QImage& picture, ReplacingFile& file, const QString& suffix)
{
    QImageWriter writer(&file, suffix.toLatin1());
    return writer.write(picture) && file.commit();
}
