// Applying a palette to a folder of images: which files are taken, what is
// written, read back by Pillow, and what is refused and why.
#include "img_manip/imagebatchapply.h"

#include "fatmount.h"
#include "fifowatchdog.h"
#include "privatemounts.h"

#include "img_manip/imageconverter.h"
#include "model/palettedb.h"
#include "quantizetestsupport.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <new>

namespace
{

/// Four colours far apart, so that an index is told by its colour.
Palette<unsigned int> fourColours()
{
    Palette<unsigned int> palette;
    for (unsigned int rgb : { 0x102030u, 0xF01010u, 0x20E020u, 0x3030D0u })
        palette.addColor(RGBAColor<unsigned int>(static_cast<int>(rgb), 65535));
    return palette;
}

/// "file: failure" for each problem, file names without their folders, " (reason)" for the names
/// that are no files and " -> name" for the failures that have a destination, then " (reason)"
/// for a write the system refused with a reason.
QStringList problemsOf(const ImageBatchResult& result)
{
    const char* const names[] = { "CannotRead", "TooLarge", "OutOfMemory", "GifNeedsIndexed", "CannotWrite",
        "SourceNameTaken", "OutputNameTaken", "NotAFile" };
    QStringList out;
    for (const ImageBatchProblem& problem : result.problems) {
        QString line = QFileInfo(problem.file).fileName() + QStringLiteral(": ")
            + QLatin1String(names[static_cast<int>(problem.failure)]);
        if (problem.failure == ImageBatchFailure::NotAFile)
            line += QStringLiteral(" (") + problem.reason + QLatin1Char(')');
        else if (problem.failure != ImageBatchFailure::CannotRead
            && problem.failure != ImageBatchFailure::TooLarge
            && problem.failure != ImageBatchFailure::OutOfMemory)
            line += QStringLiteral(" -> ") + QFileInfo(problem.destination).fileName();
        if (problem.failure == ImageBatchFailure::CannotWrite && !problem.reason.isEmpty())
            line += QStringLiteral(" (") + problem.reason + QLatin1Char(')');
        out << line;
    }
    return out;
}

/// The folder's entries in name order, a link as "name -> what it points at".
QStringList entriesOf(const QString& folder)
{
    QStringList out;
    const QDir dir(folder);
    for (const QFileInfo& entry :
        dir.entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
        out << (entry.isSymLink() ? entry.fileName() + QStringLiteral(" -> ") + entry.symLinkTarget()
                                  : entry.fileName());
    return out;
}

/// Writes the file a row names: "broken…" and a name whose suffix Qt writes no picture as hold text, "huge…"
/// is a PNG whose header declares 20000 x 20000 pixels and whose data holds none, "wider…" a picture 8 pixels
/// wide, "wide…" one 6 pixels wide and anything else one 4 pixels wide, in the format of its suffix.
void writeSourceFile(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    if (name.startsWith(QLatin1String("broken"))
        || !QImageWriter::supportedImageFormats().contains(QFileInfo(path).suffix().toLower().toLatin1())) {
        vxtest::writeFile(path, "not a picture\n");
    } else if (name.startsWith(QLatin1String("huge"))) {
        vxtest::writePngHeader(path, 20000, 20000);
    } else {
        const int width = name.startsWith(QLatin1String("wider")) ? 8
            : name.startsWith(QLatin1String("wide"))              ? 6
                                                                  : 4;
        QImage picture(width, 2, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(40 * x, 60 * y, 20 * (x + y)));
        ASSERT_TRUE(picture.save(path)) << path.toStdString();
    }
}

class ImageBatchApplyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_source.isValid());
        ASSERT_TRUE(m_target.isValid());
        // Three pictures Qt reads (one with an upper-case suffix), one broken,
        // one that is no image by its suffix and one in a subfolder.
        const vxtest::ProcessResult made = vxtest::runPython(QStringLiteral(R"PY(
import os, sys
import numpy as np
from PIL import Image
out = sys.argv[1]
ys, xs = np.mgrid[0:3, 0:5]
rgb = np.stack([xs * 1, ys * 1, xs + ys], axis=-1).astype(np.uint8)
Image.fromarray(rgb, "RGB").save(f"{out}/a.png")
Image.fromarray((xs + 2 * ys).astype(np.uint8), "L").save(f"{out}/c.PNG")
pal = Image.fromarray((xs % 2).astype(np.uint8), "P")
pal.putpalette([0, 0, 0, 3, 3, 3])
pal.save(f"{out}/b.gif")
open(f"{out}/broken.png", "w").write("not a picture\n")
open(f"{out}/notes.txt", "w").write("3 3 3\n")
os.mkdir(f"{out}/sub")
Image.fromarray(rgb, "RGB").save(f"{out}/sub/d.png")
)PY"),
            { m_source.path() });
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
        m_converter.setPalette(fourColours());
    }

    /// Pillow's mode, width, height and, per pixel, the palette index (indices) or the colour of a
    /// written file.
    static QStringList readBack(const QString& file, bool indices = false)
    {
        const vxtest::ProcessResult read = vxtest::runPython(QStringLiteral(R"PY(
import sys
from PIL import Image
image = Image.open(sys.argv[1])
values = list(image.getdata()) if sys.argv[2] == "1" else ["%02x%02x%02x" % p for p in image.convert("RGB").getdata()]
print(image.mode, *image.size, *values)
)PY"),
            { file, indices ? "1" : "0" });
        EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
        return QString::fromLatin1(read.out).trimmed().split(QLatin1Char(' '));
    }

    QTemporaryDir m_source;
    QTemporaryDir m_target;
    PaletteDB m_collection;
    ImageConverter m_converter { &m_collection };
};

TEST_F(ImageBatchApplyTest, WritesEveryPictureOnThePalette)
{
    const ImageBatchResult result
        = applyToFolder(m_source.path(), m_target.path(), QStringLiteral(".png"), m_converter);
    EXPECT_EQ(result.found, 4);
    EXPECT_EQ(result.converted, 3);
    EXPECT_EQ(problemsOf(result), QStringList { "broken.png: CannotRead" });
    EXPECT_EQ(result.problems[0].file, m_source.filePath("broken.png"));
    EXPECT_EQ(QDir(m_target.path()).entryList(QDir::Files), (QStringList { "a.png", "b.png", "c.png" }));

    // Brightness (r + g + b) / 3 picks the entry; past the palette's end, its last one.
    const char* colours[] = { "102030", "f01010", "20e020", "3030d0" };
    // 8-bit results are written as palette pictures.
    QStringList expected { "P", "5", "3" };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            expected << colours[std::min((x + y + (x + y)) / 3, 3)];
    EXPECT_EQ(readBack(m_target.filePath("a.png")), expected);
    expected = QStringList { "P", "5", "3" };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            expected << colours[std::min(x + 2 * y, 3)];
    EXPECT_EQ(readBack(m_target.filePath("c.png")), expected);
}

TEST_F(ImageBatchApplyTest, GifKeepsThePaletteIndices)
{
    const ImageBatchResult result
        = applyToFolder(m_source.path(), m_target.path(), QStringLiteral(".gif"), m_converter);
    EXPECT_EQ(problemsOf(result), QStringList { "broken.png: CannotRead" });
    QStringList expected { "P", "5", "3" };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            expected << QString::number(x % 2 * 3); // brightness 0 or 3
    EXPECT_EQ(readBack(m_target.filePath("b.gif"), true), expected);
    // Brightness past the four colours keeps its index and shows the last colour, as on screen.
    const char* colours[] = { "102030", "f01010", "20e020", "3030d0" };
    expected = QStringList { "P", "5", "3" };
    QStringList indices = expected;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            expected << colours[std::min(x + 2 * y, 3)];
            indices << QString::number(x + 2 * y);
        }
    }
    EXPECT_EQ(readBack(m_target.filePath("c.gif")), expected);
    EXPECT_EQ(readBack(m_target.filePath("c.gif"), true), indices);

    // A continuous result has no 8-bit indices to write as GIF.
    m_converter.setMode(4, false);
    QTemporaryDir other;
    const ImageBatchResult continuous
        = applyToFolder(m_source.path(), other.path(), QStringLiteral(".gif"), m_converter);
    EXPECT_EQ(continuous.found, 4);
    EXPECT_EQ(continuous.converted, 0);
    EXPECT_EQ(problemsOf(continuous),
        (QStringList { "a.png: GifNeedsIndexed -> a.gif", "b.gif: GifNeedsIndexed -> b.gif",
            "broken.png: CannotRead", "c.PNG: GifNeedsIndexed -> c.gif" }));
    EXPECT_TRUE(QDir(other.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ImageBatchApplyTest, NeverWritesOverItsSource)
{
    const QByteArray before = vxtest::readFile(m_source.filePath("a.png"));
    const ImageBatchResult result
        = applyToFolder(m_source.path(), m_source.path(), QStringLiteral(".png"), m_converter);
    // broken.png is not even read: its result would replace it.
    EXPECT_EQ(problemsOf(result),
        (QStringList { "a.png: SourceNameTaken -> a.png", "broken.png: SourceNameTaken -> broken.png" }));
    EXPECT_EQ(vxtest::readFile(m_source.filePath("a.png")), before);
    // c.PNG becomes c.png beside it: another file.
    EXPECT_TRUE(QFile::exists(m_source.filePath("c.png")));

    const ImageBatchResult nothing
        = applyToFolder(m_source.filePath("missing"), m_target.path(), QStringLiteral(".png"), m_converter);
    EXPECT_EQ(nothing.found, 0);
    EXPECT_TRUE(nothing.problems.empty());

    // An empty name is no folder, not the working one.
    const QString working = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_source.path()));
    const ImageBatchResult noTarget
        = applyToFolder(m_source.path(), QString(), QStringLiteral(".bmp"), m_converter);
    const ImageBatchResult noSource
        = applyToFolder(QString(), m_target.path(), QStringLiteral(".bmp"), m_converter);
    ASSERT_TRUE(QDir::setCurrent(working));
    EXPECT_EQ(noTarget.converted, 0);
    // b.png and c.png are the results of the run into the source folder above.
    EXPECT_EQ(problemsOf(noTarget),
        (QStringList { "a.png: CannotWrite -> a.bmp", "b.gif: CannotWrite -> b.bmp",
            "b.png: CannotWrite -> b.bmp", "broken.png: CannotWrite -> broken.bmp",
            "c.png: CannotWrite -> c.bmp", "c.PNG: CannotWrite -> c.bmp" }));
    EXPECT_EQ(noSource.found, 0);
    EXPECT_TRUE(QDir(m_source.path()).entryList({ "*.bmp" }, QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(m_target.path()).entryList(QDir::Files).isEmpty());
}

// Opening a named pipe would wait for a writer; every name that is no file is
// reported with what it is instead, at once.
TEST_F(ImageBatchApplyTest, NamesThatAreNoFilesAreReportedAtOnce)
{
    const vxtest::FifoWatchdog fifo(m_source.filePath("pipe.png"));
    ASSERT_TRUE(QFile::link(fifo.path(), m_source.filePath("link.png")));
    vxtest::makeUnixSocket(m_source.filePath("socket.bmp"));
    ASSERT_TRUE(QFile::link(m_source.filePath("missing.png"), m_source.filePath("gone.png")));
    ASSERT_TRUE(QFile::link(QStringLiteral("loop.png"), m_source.filePath("loop.png")));
    ASSERT_TRUE(QFile::link(m_source.filePath("sub"), m_source.filePath("album.png")));
    const ImageBatchResult result
        = applyToFolder(m_source.path(), m_target.path(), QStringLiteral(".png"), m_converter);
    EXPECT_FALSE(fifo.fired());
    EXPECT_EQ(result.found, 10);
    EXPECT_EQ(result.converted, 3);
    EXPECT_EQ(problemsOf(result),
        (QStringList { "album.png: NotAFile (It is a folder, not a file.)", "broken.png: CannotRead",
            "gone.png: NotAFile (No such file or directory.)",
            "link.png: NotAFile (It is a named pipe, not a file.)",
            "loop.png: NotAFile (Too many levels of symbolic links.)",
            "pipe.png: NotAFile (It is a named pipe, not a file.)",
            "socket.bmp: NotAFile (It is a socket, not a file.)" }));
    EXPECT_EQ(entriesOf(m_target.path()), (QStringList { "a.png", "b.png", "c.png" }));
}

/// How the probe of the target folder's names answers.
enum class CaseRule {
    Keeps, ///< names keep their case
    Ignores, ///< names are found whatever their case (FAT, exFAT)
    /// Cannot tell while the folder is empty, then ignores case: a FAT folder as folderIgnoresCase
    /// sees it.
    IgnoresOnceNotEmpty,
};

struct LinkRow {
    const char* name;
    QStringList files; ///< the source folder's files, made by writeSourceFile
    /// In the target folder: name, what it points at (what it is a second name of, for hardLinks).
    std::vector<std::pair<QString, QString>> links;
    int converted;
    QStringList problems; ///< as problemsOf gives them
    /// entriesOf the target folder afterwards. Here and in links, "<source>" and "<target>" stand
    /// for the folders, "<second>" and "<second target>" for second paths to them (bind mounts).
    QStringList after;
    QString target = QStringLiteral("<target>"); ///< where the results go
    const char* extension = ".png";
    CaseRule names = CaseRule::Keeps;
    bool hardLinks = false; ///< links are second names of their files, not symbolic links
};

/// Makes a row's folders, files and links, applies the palette and checks what it did; with
/// privateMounts, in a child process that has the second paths. Where the kernel refuses that
/// child its namespaces, sets notAllowed to why, checks nothing and the row has not run.
void runLinkRow(
    const LinkRow& row, ImageConverter& converter, bool privateMounts, QString* notAllowed = nullptr)
{
    QTemporaryDir source;
    QTemporaryDir target;
    QTemporaryDir second;
    QTemporaryDir secondTarget;
    const auto place = [&](QString path) {
        return path.replace(QStringLiteral("<source>"), source.path())
            .replace(QStringLiteral("<target>"), target.path())
            .replace(QStringLiteral("<second>"), second.path())
            .replace(QStringLiteral("<second target>"), secondTarget.path());
    };
    std::map<QString, QByteArray> before;
    for (const QString& file : row.files) {
        writeSourceFile(source.filePath(file));
        before[file] = vxtest::readFile(source.filePath(file));
    }
    for (const auto& [link, pointsAt] : row.links) {
        if (row.hardLinks)
            ASSERT_EQ(::link(QFile::encodeName(place(pointsAt)).constData(),
                          QFile::encodeName(target.filePath(link)).constData()),
                0)
                << std::strerror(errno);
        else
            ASSERT_TRUE(QFile::link(place(pointsAt), target.filePath(link)));
    }

    const auto apply = [&]() {
        // Stands in for a FAT or exFAT folder where the row asks for one.
        const BatchOutputGuard::CaseProbe caseProbe = [&row](const QString& folder) -> std::optional<bool> {
            if (row.names == CaseRule::IgnoresOnceNotEmpty && QDir(folder).isEmpty())
                return std::nullopt;
            return row.names != CaseRule::Keeps;
        };
        const ImageBatchResult result = applyToFolder(
            source.path(), place(row.target), QString::fromLatin1(row.extension), converter, caseProbe);
        return (QStringList { QString::number(result.converted) } + problemsOf(result)).join('\n');
    };
    const auto bindAndApply = [&]() {
        if (!vxtest::bindFolder(source.path(), second.path())
            || !vxtest::bindFolder(target.path(), secondTarget.path()))
            return QStringLiteral("bind mounts failed");
        return apply();
    };
    QString outcome;
    if (privateMounts) {
        const vxtest::PrivateMountsOutcome inMounts = vxtest::inPrivateMounts(bindAndApply);
        if (!inMounts.notAllowed.isEmpty()) {
            if (notAllowed)
                *notAllowed = inMounts.notAllowed;
            else
                ADD_FAILURE() << inMounts.notAllowed.toStdString();
            return;
        }
        outcome = inMounts.out;
    } else {
        outcome = apply();
    }

    EXPECT_EQ(outcome, (QStringList { QString::number(row.converted) } + row.problems).join('\n'));
    QStringList after;
    for (const QString& entry : row.after)
        after << place(entry);
    // What went through a second path is in the real folder.
    const QString written = place(QString(row.target)
                                      .replace(QStringLiteral("<second target>"), QStringLiteral("<target>"))
                                      .replace(QStringLiteral("<second>"), QStringLiteral("<source>")));
    EXPECT_EQ(entriesOf(written), after);
    for (const auto& [file, bytes] : before)
        EXPECT_EQ(vxtest::readFile(source.filePath(file)), bytes) << file.toStdString();
}

// A link among the results leads a write elsewhere: where it leads to any
// file of the source folder or to a result of the same run, the name is taken
// as if the file itself were there.
TEST_F(ImageBatchApplyTest, LinksAmongTheResultsNeverLeadOverATakenFile)
{
    const LinkRow rows[] = {
        { "to a source picture", { "x.jpg", "y.png" }, { { "x.png", "<source>/y.png" } }, 1,
            { "x.jpg: SourceNameTaken -> x.png" }, { "x.png -> <source>/y.png", "y.png" } },
        { "to a source picture through another link", { "x.jpg", "y.png" },
            { { "x.png", "<target>/step.png" }, { "step.png", "<source>/y.png" } }, 1,
            { "x.jpg: SourceNameTaken -> x.png" },
            { "step.png -> <source>/y.png", "x.png -> <target>/step.png", "y.png" } },
        { "to source files that are no pictures", { "p6.jpg", "p7.bmp", "notes.txt", "raw.psd" },
            { { "p6.png", "<source>/notes.txt" }, { "p7.png", "<source>/raw.psd" } }, 0,
            { "p6.jpg: SourceNameTaken -> p6.png", "p7.bmp: SourceNameTaken -> p7.png" },
            { "p6.png -> <source>/notes.txt", "p7.png -> <source>/raw.psd" } },
        { "to an earlier result", { "a.png", "b.png" }, { { "b.png", "<target>/a.png" } }, 1,
            { "b.png: OutputNameTaken -> b.png" }, { "a.png", "b.png -> <target>/a.png" } },
        { "to a later result not written yet", { "a.png", "b.png" }, { { "a.png", "<target>/b.png" } }, 1,
            { "b.png: OutputNameTaken -> b.png" }, { "a.png -> <target>/b.png", "b.png" } },
        { "to a file of neither", { "a.png" }, { { "a.png", "<target>/elsewhere.png" } }, 1, {},
            { "a.png -> <target>/elsewhere.png", "elsewhere.png" } },
        { "to itself", { "a.png" }, { { "a.png", "<target>/a.png" } }, 0,
            { "a.png: CannotWrite -> a.png (Too many levels of symbolic links)" },
            { "a.png -> <target>/a.png" } },
    };
    for (const LinkRow& row : rows) {
        SCOPED_TRACE(row.name);
        runLinkRow(row, m_converter, false);
    }
}

// A second path to a folder (a bind mount) leads to the same file: it lets no
// result land on a file of the source folder or on another result. The second
// paths need a mount namespace, which some machines refuse to make.
TEST_F(ImageBatchApplyTest, AnotherPathLeadsToTheSameFile)
{
    const LinkRow rows[] = {
        { "the source folder by a second path", { "a.png", "b.jpg", "notes.txt" }, {}, 1,
            { "a.png: SourceNameTaken -> a.png" }, { "a.png", "b.jpg", "b.png", "notes.txt" }, "<second>" },
        { "a link to a source picture by a second path", { "x.jpg", "y.png" },
            { { "x.png", "<second>/y.png" } }, 1, { "x.jpg: SourceNameTaken -> x.png" },
            { "x.png -> <second>/y.png", "y.png" } },
        { "a link to a source file that is no picture by a second path", { "p6.jpg", "notes.txt" },
            { { "p6.png", "<second>/notes.txt" } }, 0, { "p6.jpg: SourceNameTaken -> p6.png" },
            { "p6.png -> <second>/notes.txt" } },
        { "a link to an earlier result by a second path", { "a.png", "b.png" },
            { { "b.png", "<second target>/a.png" } }, 1, { "b.png: OutputNameTaken -> b.png" },
            { "a.png", "b.png -> <second target>/a.png" } },
        { "a photograph into its own folder by a second path, names without case", { "IMG_0001.JPG" }, {}, 0,
            { "IMG_0001.JPG: SourceNameTaken -> IMG_0001.jpg" }, { "IMG_0001.JPG" }, "<second>", ".jpg",
            CaseRule::Ignores },
    };
    for (const LinkRow& row : rows) {
        SCOPED_TRACE(row.name);
        QString notAllowed;
        runLinkRow(row, m_converter, true, &notAllowed);
        if (!notAllowed.isEmpty())
            GTEST_SKIP() << notAllowed.toStdString();
    }
}

// A second name of a file (a hard link) and, on a file system that finds names
// whatever their case, a name in another case lead to the same file: neither
// lets a result land on a file of the source folder or on another result.
TEST_F(ImageBatchApplyTest, AnotherNameLeadsToTheSameFile)
{
    const LinkRow rows[] = {
        { "a second name of a source picture", { "x.jpg", "y.png" }, { { "x.png", "<source>/y.png" } }, 1,
            { "x.jpg: SourceNameTaken -> x.png" }, { "x.png", "y.png" }, "<target>", ".png", CaseRule::Keeps,
            true },
        { "a photograph into its own folder, names without case", { "IMG_0001.JPG", "IMG_0002.png" }, {}, 1,
            { "IMG_0001.JPG: SourceNameTaken -> IMG_0001.jpg" },
            { "IMG_0001.JPG", "IMG_0002.jpg", "IMG_0002.png" }, "<source>", ".jpg", CaseRule::Ignores },
        { "two results that differ only in case", { "A.bmp", "a.png", "b.png" }, {}, 2,
            { "a.png: OutputNameTaken -> a.jpg" }, { "A.jpg", "b.jpg" }, "<target>", ".jpg",
            CaseRule::Ignores },
        { "the same where names keep their case", { "A.bmp", "a.png" }, {}, 2, {}, { "A.jpg", "a.jpg" },
            "<target>", ".jpg", CaseRule::Keeps },
        // An empty folder tells its rule once the first result is in it.
        { "two results that differ only in case, into an empty folder", { "A.bmp", "a.png", "b.png" }, {}, 2,
            { "a.png: OutputNameTaken -> a.jpg" }, { "A.jpg", "b.jpg" }, "<target>", ".jpg",
            CaseRule::IgnoresOnceNotEmpty },
    };
    for (const LinkRow& row : rows) {
        SCOPED_TRACE(row.name);
        runLinkRow(row, m_converter, false);
    }
}

// On FAT, as the program finds out by itself: a name in another case is the
// source picture, and two results that differ only in case are one file, also
// where the folder is empty at first and cannot tell.
TEST_F(ImageBatchApplyTest, OnFatANameInAnotherCaseIsTheSameFile)
{
    const vxtest::FatMount fat;
    if (!fat.notAllowed().isEmpty())
        GTEST_SKIP() << fat.notAllowed().toStdString();
    ASSERT_EQ(fat.error(), QString());
    const QDir root(fat.path());
    for (const char* folder : { "DCIM", "mixed", "out" })
        ASSERT_TRUE(root.mkdir(QLatin1String(folder)));
    for (const char* name :
        { "DCIM/IMG_0001.JPG", "DCIM/IMG_0002.png", "mixed/A.bmp", "mixed/a.png", "mixed/b.png" })
        writeSourceFile(root.filePath(QLatin1String(name)));
    const QByteArray photograph = vxtest::readFile(root.filePath("DCIM/IMG_0001.JPG"));

    const ImageBatchResult intoItsFolder
        = applyToFolder(root.filePath("DCIM"), root.filePath("DCIM"), QStringLiteral(".jpg"), m_converter);
    EXPECT_EQ(intoItsFolder.converted, 1);
    EXPECT_EQ(problemsOf(intoItsFolder), QStringList { "IMG_0001.JPG: SourceNameTaken -> IMG_0001.jpg" });
    EXPECT_EQ(
        entriesOf(root.filePath("DCIM")), (QStringList { "IMG_0001.JPG", "IMG_0002.jpg", "IMG_0002.png" }));
    EXPECT_EQ(vxtest::readFile(root.filePath("DCIM/IMG_0001.JPG")), photograph);

    const ImageBatchResult intoAnEmptyFolder
        = applyToFolder(root.filePath("mixed"), root.filePath("out"), QStringLiteral(".jpg"), m_converter);
    EXPECT_EQ(intoAnEmptyFolder.converted, 2);
    EXPECT_EQ(problemsOf(intoAnEmptyFolder), QStringList { "a.png: OutputNameTaken -> a.jpg" });
    EXPECT_EQ(entriesOf(root.filePath("out")), (QStringList { "A.jpg", "b.jpg" }));
}

// Two fresh tmpfs mounts number their files alike: a file that only shares its
// inode number with a source file, on another device, is another file, and a
// result replaces it as any earlier one.
TEST_F(ImageBatchApplyTest, AnInodeNumberOnAnotherDeviceIsAnotherFile)
{
    QTemporaryDir source;
    QTemporaryDir target;
    const QByteArray picture = vxtest::readFile(m_source.filePath("a.png"));
    ASSERT_FALSE(picture.isEmpty());
    const QByteArray earlier = "an earlier result\n";
    const vxtest::PrivateMountsOutcome outcome = vxtest::inPrivateMounts([&]() {
        const auto write = [](const QString& path, const QByteArray& bytes) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        if (!vxtest::mountTmpfs(source.path()) || !vxtest::mountTmpfs(target.path()))
            return QStringLiteral("tmpfs mounts failed");
        if (!write(source.filePath("a.png"), picture) || !write(target.filePath("a.png"), earlier))
            return QStringLiteral("writing the files failed");
        struct stat ofSource;
        struct stat ofTarget;
        if (::stat(QFile::encodeName(source.filePath("a.png")).constData(), &ofSource) != 0
            || ::stat(QFile::encodeName(target.filePath("a.png")).constData(), &ofTarget) != 0
            || ofSource.st_ino != ofTarget.st_ino || ofSource.st_dev == ofTarget.st_dev)
            return QStringLiteral("the two files share no inode number on two devices");
        const ImageBatchResult result
            = applyToFolder(source.path(), target.path(), QStringLiteral(".png"), m_converter);
        return (QStringList { QString::number(result.converted) } + problemsOf(result)
            + QStringList { vxtest::readFile(source.filePath("a.png")) == picture ? "source kept"
                                                                                  : "source changed",
                vxtest::readFile(target.filePath("a.png")) == earlier ? "not replaced" : "replaced" })
            .join('\n');
    });
    if (!outcome.notAllowed.isEmpty())
        GTEST_SKIP() << outcome.notAllowed.toStdString();
    EXPECT_EQ(outcome.out, QStringLiteral("1\nsource kept\nreplaced"));
}

// Where the kernel refuses user namespaces (a container's seccomp profile), the
// rows that need a second path say why they did not run and the others run:
// this program runs the tests above again under such a filter.
TEST(ImageBatchApplyWithoutNamespacesTest, RowsThatNeedAMountSayWhyTheyDidNotRun)
{
    const QStringList needMounts { "ImageBatchApplyTest.AnotherPathLeadsToTheSameFile",
        "ImageBatchApplyTest.AnInodeNumberOnAnotherDeviceIsAnotherFile" };
    const QString others = QStringLiteral("ImageBatchApplyTest.AnotherNameLeadsToTheSameFile");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Those tests whatever this process's shard.
    for (const QString& name : environment.keys())
        if (name.startsWith(QLatin1String("GTEST_")))
            environment.remove(name);
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral(VX_WITHOUT_USERNS),
        { QCoreApplication::applicationFilePath(),
            QStringLiteral("--gtest_filter=") + (needMounts + QStringList { others }).join(':') });
    if (!run.waitForFinished(300000)) {
        run.kill();
        run.waitForFinished();
        FAIL() << "no end after 300 s: " << run.readAll().toStdString();
    }
    const std::string out = run.readAll().toStdString();
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << out;
    EXPECT_EQ(run.exitCode(), 0) << out;
    EXPECT_NE(out.find("Skipped\nuser namespaces are not allowed here: unshare: Operation not permitted\n"),
        std::string::npos)
        << out;
    for (const QString& test : needMounts)
        EXPECT_NE(out.find("[  SKIPPED ] " + test.toStdString()), std::string::npos) << out;
    EXPECT_NE(out.find("[       OK ] " + others.toStdString()), std::string::npos) << out;
}

/// Runs out of memory on pictures 6 pixels wide, and has no memory left to paint the result of
/// those 8 pixels wide; converts the others.
class StarvedConverter : public ImageConverter
{
public:
    using ImageConverter::ImageConverter;
    VXImage* convert(VXImage* image, const Palette<unsigned int>& imageColours) override
    {
        if (image->width == 6)
            throw std::bad_alloc();
        if (image->width == 8)
            return new VXImage(new QImage());
        return ImageConverter::convert(image, imageColours);
    }
};

struct BatchRow {
    const char* name;
    QStringList files; ///< the source folder's files, made by writeSourceFile
    const char* extension;
    int mode; ///< 2 indexed, 4 continuous
    /// "" the source folder, "other" another one, "file" a regular file, else a missing one
    const char* target;
    int converted;
    QStringList problems; ///< as problemsOf gives them
    QStringList after; ///< the target folder's files afterwards
};

// Whatever goes wrong with one picture is reported with its reason and the
// batch goes on; no source picture and no earlier result is written over.
TEST(ImageBatchApplyProblemsTest, EachPictureNotConvertedIsReportedWithItsReason)
{
    const BatchRow rows[] = {
        { "SameFolderToGif", { "a.jpg", "a.png", "a.bmp" }, ".gif", 2, "", 1,
            { "a.jpg: OutputNameTaken -> a.gif", "a.png: OutputNameTaken -> a.gif" },
            { "a.bmp", "a.gif", "a.jpg", "a.png" } },
        { "NameOfASourcePicture", { "a.bmp", "b.png", "c.jpg", "c.png" }, ".jpg", 2, "", 2,
            { "c.jpg: SourceNameTaken -> c.jpg", "c.png: SourceNameTaken -> c.jpg" },
            { "a.bmp", "a.jpg", "b.jpg", "b.png", "c.jpg", "c.png" } },
        { "Unreadable", { "broken.png", "broken.bmp", "ok.png" }, ".png", 2, "other", 1,
            { "broken.bmp: CannotRead", "broken.png: CannotRead" }, { "ok.png" } },
        { "TooLarge", { "huge.png", "ok.png" }, ".bmp", 2, "other", 1, { "huge.png: TooLarge" },
            { "ok.bmp" } },
        { "GifNeeds8Bit", { "a.png", "b.bmp" }, ".gif", 4, "other", 0,
            { "a.png: GifNeedsIndexed -> a.gif", "b.bmp: GifNeedsIndexed -> b.gif" }, {} },
        { "CannotWrite", { "a.png" }, ".png", 2, "missing", 0,
            { "a.png: CannotWrite -> a.png (No such file or directory)" }, {} },
        // Refused even to root, unlike a folder without write permission.
        { "TargetIsAFile", { "a.png", "b.bmp" }, ".gif", 2, "file", 0,
            { "a.png: CannotWrite -> a.gif (Not a directory)",
                "b.bmp: CannotWrite -> b.gif (Not a directory)" },
            {} },
        { "OutOfMemory", { "a.png", "wide.png", "wider.png", "z.png" }, ".png", 4, "other", 2,
            { "wide.png: OutOfMemory", "wider.png: OutOfMemory" }, { "a.png", "z.png" } },
    };
    PaletteDB collection;
    for (const BatchRow& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir source;
        QTemporaryDir other;
        std::map<QString, QByteArray> before;
        for (const QString& file : row.files) {
            writeSourceFile(source.filePath(file));
            before[file] = vxtest::readFile(source.filePath(file));
        }
        const QString target = QString::fromLatin1(row.target).isEmpty() ? source.path()
            : QLatin1String(row.target) == QLatin1String("other")        ? other.path()
            : QLatin1String(row.target) == QLatin1String("file")         ? other.filePath("file")
                                                                         : other.filePath("missing");
        if (QLatin1String(row.target) == QLatin1String("file"))
            vxtest::writeFile(target, "a file");
        StarvedConverter converter(&collection);
        converter.setPalette(fourColours());
        converter.setMode(row.mode, false);

        const ImageBatchResult result
            = applyToFolder(source.path(), target, QString::fromLatin1(row.extension), converter);

        EXPECT_EQ(result.found, row.files.size());
        EXPECT_EQ(result.converted, row.converted);
        EXPECT_EQ(problemsOf(result), row.problems);
        for (const ImageBatchProblem& problem : result.problems) {
            EXPECT_EQ(QFileInfo(problem.file).absolutePath(), source.path());
            if (problem.failure == ImageBatchFailure::TooLarge) {
                EXPECT_EQ(problem.width, 20000u);
                EXPECT_EQ(problem.height, 20000u);
            }
        }
        EXPECT_EQ(QDir(target).entryList(QDir::Files, QDir::Name), row.after);
        for (const auto& [file, bytes] : before)
            EXPECT_EQ(vxtest::readFile(source.filePath(file)), bytes) << file.toStdString();
    }
}

} // namespace
