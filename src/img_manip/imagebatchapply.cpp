#include "img_manip/imagebatchapply.h"

#include "formats/gifimage.h"
#include "img_manip/imageconverter.h"
#include "model/vximage.h"
#include "utils/pathutils.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <memory>

namespace
{

/// The picture as an image of its own: 8-bit indexed as it is, anything else true colour.
std::unique_ptr<VXImage> readImage(const QString& fileName)
{
    if (!isRegularFile(fileName))
        return nullptr;
    QImage picture = QImageReader(fileName).read();
    if (picture.isNull())
        return nullptr;
    if (picture.format() != QImage::Format_Indexed8)
        picture = picture.convertToFormat(QImage::Format_ARGB32);
    return std::make_unique<VXImage>(new QImage(std::move(picture)));
}

bool writeImage(const VXImage& image, const QString& fileName)
{
    const QImage* picture = image.getQImage();
    if (picture == nullptr)
        return false;
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix == QLatin1String("gif")) {
        if (image.mode != VXImage::MODE_INDEXED_8BIT || image.palette.colors.empty())
            return false;
        return saveGifImage(*picture, gifColorMapPalette(*picture, image.palette), fileName);
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, suffix.toLatin1());
    return writer.write(*picture) && file.commit();
}

} // namespace

ImageBatchResult applyToFolder(const QString& sourceFolder, const QString& targetFolder,
    const QString& extension, ImageConverter& converter)
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    ImageBatchResult result;
    // An empty name would mean the working folder, which the user never chose.
    if (sourceFolder.isEmpty())
        return result;
    const QDir source(sourceFolder);
    const QDir target(targetFolder);
    for (const QFileInfo& file :
        source.entryInfoList(patterns, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase)) {
        ++result.found;
        const QString destination = target.filePath(file.completeBaseName() + extension);
        std::unique_ptr<VXImage> image = readImage(file.filePath());
        std::unique_ptr<VXImage> converted(
            image ? converter.convert(image.get(), Palette<unsigned int>()) : nullptr);
        // Never over the picture it came from.
        const bool written = converted && !targetFolder.isEmpty()
            && QFileInfo(destination).absoluteFilePath() != file.absoluteFilePath()
            && writeImage(*converted, destination);
        if (!written)
            result.failed << file.filePath();
    }
    return result;
}
