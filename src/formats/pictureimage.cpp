#include "formats/pictureimage.h"

#include "formats/gifimage.h"
#include "model/fixedpalettes.h"
#include "model/imagesizelimit.h"
#include "model/palettecolortable.h"
#include "utils/pathutils.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

QImage* loadPictureImage(const QString& fileName)
{
    std::unique_ptr<QImage> picture;
    // Qt's own reader would make "X.GIF" an RGB picture, its palette lost.
    if (QFileInfo(fileName).suffix().compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0) {
        picture.reset(loadGifImage(fileName));
    } else if (isRegularFile(fileName)) {
        QImageReader reader(fileName);
        const QSize size = reader.size();
        if (size.isValid())
            checkImageSize(static_cast<std::uint64_t>(std::max(size.width(), 0)),
                static_cast<std::uint64_t>(std::max(size.height(), 0)));
        picture = std::make_unique<QImage>(reader.read());
    }
    if (!picture || picture->isNull())
        return nullptr;
    // Readers that cannot tell the size beforehand are held to the same limit.
    checkImageSize(
        static_cast<std::uint64_t>(picture->width()), static_cast<std::uint64_t>(picture->height()));
    if (picture->format() == QImage::Format_Grayscale8) {
        // Each grey level is its own index among the 256 greys, so the bytes
        // stay in place; a conversion would hold the picture three times.
        picture->reinterpretAsFormat(QImage::Format_Indexed8);
        picture->setColorTable(paletteToColorTable(createGrayscalePalette()));
    } else if (picture->format() != QImage::Format_Indexed8 && picture->format() != QImage::Format_ARGB32) {
        // In place where the depth allows it (32-bit RGB from JPEG, say), so
        // that the picture is not held twice.
        picture->convertTo(QImage::Format_ARGB32);
        // Qt tells of memory it could not get only by a null picture.
        if (picture->isNull())
            throw std::bad_alloc();
    }
    return picture.release();
}
