// Files no reader should take: named pipes, which would block an open for good, and
// text palettes whose lines are longer than any real one.

#include "fifowatchdog.h"
#include "formats/gifimage.h"
#include "formats/npyimage.h"
#include "formats/palettefile.h"
#include "formats/projectfile.h"
#include "model/vximage.h"
#include "paletteformattestsupport.h"
#include "testsupport.h"
#include "utils/textlinereader.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using palettetest::describedErrorOf;

namespace
{

// Builds the exact message importPalette reports when it cannot open a path, using the same 8-bit
// encoding of the path as the rows, so a refused pipe can be compared with a refused missing file.
std::string openMessage(const QString& path)
{
    return "Could not open file\n'" + QFile::encodeName(path).toStdString() + "'.";
}

// Every reader is given both the pipe and a symbolic link to it, and the watchdog must not have
// fired once both attempts have returned.
TEST(UnusualFilesTest, EveryReaderRefusesANamedPipeAtOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Each row opens the pipe and says whether the reader refused it as it refuses a missing file.
    using Open = std::function<bool(const QString& path)>;
    // Turns a palette format into a row check that is true only when importPalette throws a
    // described error whose message equals openMessage for that same path.
    const auto paletteImport = [](PaletteFormat format) {
        return [format](const QString& path) {
            return describedErrorOf([&] {
                importPalette(QFile::encodeName(path).toStdString(), format);
            }).second
                == openMessage(path);
        };
    };
    const struct {
        const char* name;
        Open open;
    } rows[] = {
        { "GIMP palette", paletteImport(PaletteFormat::Gimp) },
        { "Photoshop palette", paletteImport(PaletteFormat::Photoshop) },
        { "Fractint palette", paletteImport(PaletteFormat::Fractint) },
        { "Microsoft palette", paletteImport(PaletteFormat::Microsoft) },
        { "GIF palette", paletteImport(PaletteFormat::Gif) },
        { "HexText palette", paletteImport(PaletteFormat::HexText) },
        { "Hex palette", paletteImport(PaletteFormat::Hex) },
        { "GIF image",
            [](const QString& path) { return std::unique_ptr<QImage>(loadGifImage(path)) == nullptr; } },
        { "npy image",
            [](const QString& path) { return std::unique_ptr<VXImage>(loadNpyImage(path)) == nullptr; } },
        { "npz image",
            [](const QString& path) { return std::unique_ptr<VXImage>(loadNpzImage(path)) == nullptr; } },
        { "project",
            [](const QString& path) {
                ProjectContents contents;
                std::unique_ptr<VXImage> image;
                // The project reader must answer MagicFailure and leave the image pointer empty.
                return ProjectFile::load(path, 0, contents, image) == ProjectFile::MagicFailure && !image;
            } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new pipe is made for each row under the same name.
        const vxtest::FifoWatchdog fifo(dir.filePath(QStringLiteral("pipe")));
        // The link is removed at the end of every iteration because QFile::link returns false when
        // the link name already exists, which would fail the next row.
        ASSERT_TRUE(QFile::link(fifo.path(), dir.filePath(QStringLiteral("link to pipe"))));
        // The pipe must be refused under its own name and through the link, so following the link
        // must not reach an open of the pipe.
        EXPECT_TRUE(row.open(fifo.path()));
        EXPECT_TRUE(row.open(dir.filePath(QStringLiteral("link to pipe"))));
        EXPECT_FALSE(fifo.fired());
        QFile::remove(dir.filePath(QStringLiteral("link to pipe")));
    }
}

// A text palette whose one entry line, after head, is lineBytes long.
QString longLinePalette(const QString& path, const QByteArray& head, int lineBytes)
{
    // The line starts with one valid entry and is padded with spaces to exactly lineBytes, not
    // counting its newline; for example lineBytes 8 gives "1 2 3" and three spaces. A second entry
    // follows, so a palette that is taken holds two colours.
    QByteArray line("1 2 3");
    line += QByteArray(lineBytes - line.size(), ' ');
    vxtest::writeFile(path, head + line + "\n4 5 6\n");
    return path;
}

TEST(UnusualFilesTest, TextPalettesTakeLinesUpToTheBoundOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The rows probe a line exactly at this bound and one byte past it.
    const int bound = static_cast<int>(TextLineReader::MAX_LINE_BYTES);
    const struct {
        const char* name;
        PaletteFormat format;
        QByteArray head;
        int lineBytes;
        bool taken;
    } rows[] = {
        { "GIMP, line at the bound", PaletteFormat::Gimp, "GIMP Palette\n", bound, true },
        { "GIMP, line one past the bound", PaletteFormat::Gimp, "GIMP Palette\n", bound + 1, false },
        { "Fractint, line at the bound", PaletteFormat::Fractint, "", bound, true },
        { "Fractint, line one past the bound", PaletteFormat::Fractint, "", bound + 1, false },
        { "HexText, line one past the bound", PaletteFormat::HexText, "", bound + 1, false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row rewrites the same file name in the temporary folder.
        const std::string path = QFile::encodeName(
            longLinePalette(dir.filePath(QStringLiteral("long")), row.head, row.lineBytes))
                                     .toStdString();
        // A line at the bound must still give both entries; one byte past it must fail with the
        // fixed message naming the path.
        if (row.taken) {
            const Palette<unsigned int> palette = importPalette(path, row.format);
            EXPECT_EQ(palette.colors.size(), 2u);
        } else {
            EXPECT_EQ(describedErrorOf([&] { importPalette(path, row.format); }).second,
                "Found a line longer than 4 MiB in\n'" + path + "'.");
        }
    }
}

} // namespace
