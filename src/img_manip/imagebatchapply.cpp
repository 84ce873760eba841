#include "img_manip/imagebatchapply.h"

#include "formats/gifimage.h"
#include "formats/pictureimage.h"
#include "formats/qtimagefile.h"
#include "img_manip/imageconverter.h"
#include "model/imagetoolargeexception.h"
#include "model/vximage.h"
#include "utils/pathutils.h"
#include "utils/replacingfile.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <exception>
#include <memory>
#include <new>

namespace
{

/// The picture as an image of its own: 8-bit indexed as it is, anything else true colour; null
/// when it cannot be read. Throws ImageTooLargeException beyond the size limit.
std::unique_ptr<VXImage> readImage(const QString& fileName)
{
    std::unique_ptr<QImage> picture(loadPictureImage(fileName));
    if (!picture)
        return nullptr;
    return std::make_unique<VXImage>(picture.release());
}

/// Writes image to fileName; false on failure, with the system's reason (when it gave one) in reason.
bool writeImage(const VXImage& image, const QString& fileName, QString& reason)
{
    const QImage* picture = image.getQImage();
    if (picture == nullptr)
        return false;
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix == QLatin1String("gif")) {
        if (image.mode != VXImage::MODE_INDEXED_8BIT || image.palette.colors.empty())
            return false;
        return saveGifImage(*picture, gifColorMapPalette(*picture, image.palette), fileName, &reason);
    }
    ReplacingFile file(fileName);
    if (file.open(QIODevice::WriteOnly) && writeQtImage(*picture, file, suffix))
        return true;
    reason = file.failureReason();
    return false;
}

/// Reads problem's file, converts it with converter and writes it to problem's destination;
/// false, with the failure (and a refused size or the writer's reason) in problem, when any of it
/// fails.
bool convertFile(ImageBatchProblem& problem, ImageConverter& converter)
{
    try {
        std::unique_ptr<VXImage> image = readImage(problem.file);
        std::unique_ptr<VXImage> converted(
            image ? converter.convert(image.get(), Palette<unsigned int>()) : nullptr);
        // Not held while the result is written, when a writer may copy it.
        image.reset();
        if (!converted) {
            problem.failure = ImageBatchFailure::CannotRead;
            return false;
        }
        // A result whose picture could not be painted ran out of memory.
        if (converted->getQImage() == nullptr || converted->getQImage()->isNull()) {
            problem.failure = ImageBatchFailure::OutOfMemory;
            return false;
        }
        if (QFileInfo(problem.destination).suffix() == QLatin1String("gif")
            && converted->mode != VXImage::MODE_INDEXED_8BIT) {
            problem.failure = ImageBatchFailure::GifNeedsIndexed;
            return false;
        }
        if (!writeImage(*converted, problem.destination, problem.reason)) {
            problem.failure = ImageBatchFailure::CannotWrite;
            return false;
        }
        return true;
    } catch (const ImageTooLargeException& error) {
        problem.failure = ImageBatchFailure::TooLarge;
        problem.width = error.width();
        problem.height = error.height();
    } catch (const std::bad_alloc&) {
        problem.failure = ImageBatchFailure::OutOfMemory;
    } catch (const std::exception&) {
        // A reader's own error.
        problem.failure = ImageBatchFailure::CannotRead;
    }
    return false;
}

} // namespace

ImageBatchResult applyToFolder(const QString& sourceFolder, const QString& targetFolder,
    const QString& extension, ImageConverter& converter, const BatchOutputGuard::CaseProbe& caseProbe)
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    ImageBatchResult result;
    // An empty name would mean the working folder, which the user never chose.
    if (sourceFolder.isEmpty())
        return result;
    const QFileInfoList pictures = batchEntries(sourceFolder, patterns, QDir::Name | QDir::IgnoreCase);
    BatchOutputGuard guard(sourceFolder, targetFolder, caseProbe);
    const QDir target(targetFolder);
    for (const QFileInfo& file : pictures) {
        ++result.found;
        const QString name = file.completeBaseName() + extension;
        ImageBatchProblem problem;
        problem.file = file.filePath();
        problem.destination = targetFolder.isEmpty() ? name : target.filePath(name);
        problem.reason = whyNotARegularFile(file.filePath());
        if (!problem.reason.isEmpty()) {
            problem.failure = ImageBatchFailure::NotAFile;
        } else if (targetFolder.isEmpty()) {
            problem.failure = ImageBatchFailure::CannotWrite;
        } else if (const BatchOutputGuard::Taken taken = guard.takenBy(name);
                   taken != BatchOutputGuard::Taken::No) {
            problem.failure = taken == BatchOutputGuard::Taken::BySource ? ImageBatchFailure::SourceNameTaken
                                                                         : ImageBatchFailure::OutputNameTaken;
        } else if (convertFile(problem, converter)) {
            guard.addResult(name);
            ++result.converted;
            continue;
        }
        result.problems.push_back(problem);
    }
    return result;
}
