// Every writer on a full disk: the save fails, the old file keeps its bytes and
// no temporary file stays behind. Each writer is tried with an output below
// 16 KiB, the size up to which QSaveFile used to hold the data back and then
// rename a cut-off file over the old one, and with one above it.
#include "formats/filesizelimit.h"
#include "testsupport.h"

#include "formats/gifanimationwriter.h"
#include "formats/gifimage.h"
#include "formats/npyimage.h"
#include "formats/palettebatchconvert.h"
#include "formats/palettefile.h"
#include "formats/projectfile.h"
#include "formats/qtimagefile.h"
#include "img_manip/imagebatchapply.h"
#include "img_manip/imageconverter.h"
#include "model/fixedpalettes.h"
#include "model/palettedb.h"
#include "model/vximage.h"
#include "utils/describedexception.h"
#include "utils/optioncontainer.h"
#include "utils/replacingfile.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{

/// A side x side image of the mode, filled with noise (values in 0..65535 when continuous).
std::unique_ptr<VXImage> noiseImage(int side, VXImage::ImageMode mode)
{
    auto image = std::make_unique<VXImage>(side, side, mode, nullptr, createGrayscalePalette());
    const std::vector<quint32> values = vxtest::noise(side * side);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (mode == VXImage::MODE_CONTINUOUS)
            static_cast<float*>(image->data)[i] = static_cast<float>(values[i] >> 16);
        else
            static_cast<quint32*>(image->data)[i] = values[i] >> 24;
    }
    return image;
}

// The writers the window reports name the system's reason for a failed save: the file
// size limit makes it EFBIG.
const char* const kFullDiskReason = "File too large";

/// saved, after checking that a failed save gave the full disk's reason.
bool withFullDiskReason(bool saved, const QString& reason)
{
    if (!saved) {
        EXPECT_EQ(reason, QLatin1String(kFullDiskReason));
    }
    return saved;
}

bool exportsPalette(PaletteFormat format, unsigned int colors, const QString& fileName)
{
    OptionContainer options;
    try {
        exportPalette(createHuePalette(colors), QFile::encodeName(fileName).toStdString(), format, options);
    } catch (const DescribedException& error) {
        const std::string message = error.getMessage();
        EXPECT_EQ(message.substr(message.rfind('\n') + 1), kFullDiskReason);
        return false;
    }
    return true;
}

bool savesGif(int side, const QString& fileName)
{
    QString reason;
    return withFullDiskReason(
        saveGifImage(vxtest::noisePicture(side), createHuePalette(256), fileName, &reason), reason);
}

bool savesAnimation(int side, const QString& fileName)
{
    const QImage frame = vxtest::noisePicture(side);
    QString reason;
    GifFileType* gif = GifAnimationWriter::open(createHuePalette(256), 2, side, side, fileName, &reason);
    const bool added
        = GifAnimationWriter::addFrame(gif, frame, 10) && GifAnimationWriter::addFrame(gif, frame, 10);
    // Closing a file whose frame failed gives that failure's reason.
    const bool closed = GifAnimationWriter::close(gif, &reason);
    return withFullDiskReason(closed && added, reason);
}

bool savesNumPy(int side, bool npz, const QString& fileName)
{
    QString reason;
    return withFullDiskReason(saveNpyImage(QFile::encodeName(fileName).toStdString(),
                                  noiseImage(side, VXImage::MODE_CONTINUOUS).get(), npz, &reason),
        reason);
}

bool savesProject(int side, const QString& fileName)
{
    ProjectContents contents;
    contents.palette = createHuePalette(16);
    QString reason;
    return withFullDiskReason(
        ProjectFile::save(fileName, contents, noiseImage(side, VXImage::MODE_INDEXED_32BIT).get(), &reason),
        reason);
}

bool savesQtImage(int side, const QString& fileName)
{
    ReplacingFile file(fileName);
    const bool saved = file.open(QIODevice::WriteOnly)
        && writeQtImage(vxtest::noisePicture(side).convertToFormat(QImage::Format_RGB32), file,
            QFileInfo(fileName).suffix());
    return withFullDiskReason(saved, file.failureReason());
}

// The batch conversions read their sources from a folder made before the disk
// fills up, holding one file named after the target.

bool savesBatchImage(const QString& sourceFolder, const QString& fileName)
{
    PaletteDB collection;
    ImageConverter converter(&collection);
    converter.setPalette(createHuePalette(16));
    const QFileInfo target(fileName);
    const ImageBatchResult result
        = applyToFolder(sourceFolder, target.absolutePath(), QLatin1Char('.') + target.suffix(), converter);
    for (const ImageBatchProblem& problem : result.problems) {
        EXPECT_EQ(problem.failure, ImageBatchFailure::CannotWrite);
        EXPECT_EQ(problem.reason, QLatin1String(kFullDiskReason));
    }
    return result.found == 1 && result.converted == 1;
}

bool savesBatchPalette(const QString& sourceFolder, const QString& fileName)
{
    const QFileInfo target(fileName);
    const PaletteBatchResult result = convertPaletteFolder(
        sourceFolder, target.absolutePath(), getPaletteFormat(target.suffix().toStdString()));
    // The palette writer's text, on one line, ends in the reason.
    for (const QString& problem : result.problems)
        EXPECT_EQ(problem,
            QStringLiteral("file.gpl: The destination file '%1' could not be built. %2")
                .arg(fileName, QLatin1String(kFullDiskReason)));
    return result.converted == 1;
}

/// A folder holding the file base name plus suffix; kept while a case uses it.
std::shared_ptr<QTemporaryDir> sourceFolder(
    const std::function<bool(const QString&)>& write, const QString& name)
{
    auto folder = std::make_shared<QTemporaryDir>();
    EXPECT_TRUE(write(folder->filePath(name)));
    return folder;
}

struct FullDiskCase {
    std::string name;
    QString suffix; ///< of the file written
    bool large; ///< the output passes 16 KiB
    std::function<bool(const QString&)> save; ///< true when the file was written
    bool replaces = true; ///< the writer replaces an existing file (batch conversions do not)
};

std::vector<FullDiskCase> fullDiskCases()
{
    using namespace std::placeholders;
    std::vector<FullDiskCase> cases;
    const struct {
        PaletteFormat format;
        unsigned int largeColors; ///< 0 when the format cannot pass 16 KiB
    } formats[] = {
        { PaletteFormat::Gimp, 1024 },
        { PaletteFormat::Photoshop, 2048 },
        { PaletteFormat::Fractint, 0 },
        { PaletteFormat::Microsoft, 8192 },
        { PaletteFormat::Gif, 0 },
        { PaletteFormat::Html, 1024 },
        { PaletteFormat::Css, 1024 },
        { PaletteFormat::Js, 2048 },
        { PaletteFormat::HexText, 4096 },
        { PaletteFormat::Hex, 4096 },
    };
    for (const auto& f : formats) {
        const std::string extension = getPaletteFormatExtension(f.format);
        const QString suffix = QString::fromStdString(extension);
        cases.push_back(
            { extension + " palette", suffix, false, std::bind(exportsPalette, f.format, 16u, _1) });
        if (f.largeColors != 0)
            cases.push_back({ "large " + extension + " palette", suffix, true,
                std::bind(exportsPalette, f.format, f.largeColors, _1) });
    }
    for (const bool large : { false, true }) {
        const std::string size = large ? "large " : "small ";
        const int side = large ? 300 : 40;
        cases.push_back({ size + "GIF image", "gif", large, std::bind(savesGif, side, _1) });
        cases.push_back({ size + "GIF animation", "gif", large, std::bind(savesAnimation, side, _1) });
        cases.push_back(
            { size + "NumPy array", "npy", large, std::bind(savesNumPy, large ? 100 : 20, false, _1) });
        cases.push_back(
            { size + "NumPy archive", "npz", large, std::bind(savesNumPy, large ? 100 : 20, true, _1) });
        cases.push_back({ size + "project", "vxp", large, std::bind(savesProject, large ? 256 : 20, _1) });
        for (const char* format : { "png", "bmp", "jpg" })
            cases.push_back({ size + format + " picture", QLatin1String(format), large,
                std::bind(savesQtImage, large ? 300 : 40, _1) });
        const auto pictures = sourceFolder(
            [large](const QString& path) { return vxtest::noisePicture(large ? 300 : 40).save(path); },
            "file.png");
        cases.push_back({ size + "batch picture", "bmp", large,
            [pictures](const QString& path) { return savesBatchImage(pictures->path(), path); }, false });
        const auto palettes = sourceFolder(
            std::bind(exportsPalette, PaletteFormat::Gimp, large ? 1024u : 16u, _1), "file.gpl");
        cases.push_back({ size + "batch palette", "css", large,
            [palettes](const QString& path) { return savesBatchPalette(palettes->path(), path); }, false });
    }
    return cases;
}

TEST(FullDiskSaves, EveryWriterFailsAndKeepsTheOldFile)
{
    for (const FullDiskCase& c : fullDiskCases()) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("file.") + c.suffix;
        QTemporaryDir written;
        ASSERT_TRUE(c.save(written.filePath(name)));
        const qint64 size = QFileInfo(written.filePath(name)).size();
        if (c.large)
            EXPECT_GT(size, vxtest::BUFFERED_BYTES);
        else
            EXPECT_LT(size, vxtest::BUFFERED_BYTES);

        QTemporaryDir full;
        if (c.replaces)
            vxtest::writeFile(full.filePath(name), "old contents");
        {
            vxtest::FileSizeLimit limit(static_cast<rlim_t>(size / 2));
            const vxtest::QtPngWriteFailureLeak qtLeak(c.suffix == QLatin1String("png"));
            EXPECT_FALSE(c.save(full.filePath(name)));
        }
        if (c.replaces) {
            EXPECT_EQ(vxtest::readFile(full.filePath(name)), "old contents");
            EXPECT_EQ(QDir(full.path()).entryList(QDir::Files | QDir::Hidden), QStringList { name });
        } else {
            EXPECT_TRUE(QDir(full.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        }
    }
}

} // namespace
