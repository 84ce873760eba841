// Converting a folder of palette files: which files are taken, what is written
// and read back, and the files left out with their reasons.

#include "fifowatchdog.h"
#include "formats/palettebatchconvert.h"
#include "formats/palettefile.h"
#include "testsupport.h"
#include "utils/optioncontainer.h"
#include "utils/textlinereader.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Five opaque colours whose channels are 8-bit values shifted into the high byte, so every 8-bit
// format stores them exactly. For seed 1 and i = 2 the entry is red (1 + 80) << 8 = 20736, green
// (3 + 2) << 8 = 1280 and blue 100 << 8 = 25600. Each seed gives a different palette, so each
// converted file can be matched to its source.
Palette<unsigned int> colours(unsigned int seed)
{
    Palette<unsigned int> palette;
    for (unsigned int i = 0; i < 5; ++i)
        palette.addColor(((seed + i * 40) & 0xFF) << 8, ((seed * 3 + i) & 0xFF) << 8, (i * 50) << 8, 65535);
    return palette;
}

// Exports with an empty option set, so each format writes with its defaults.
void write(const QString& path, const Palette<unsigned int>& palette, PaletteFormat format)
{
    OptionContainer options;
    exportPalette(palette, path.toStdString(), format, options);
}

// Every test starts from the same source folder: four readable palettes in four formats (a to d,
// seeds 1 to 4), e.gpl with a palette extension but no GIMP header, notes.txt, and deeper/f.gpl in
// a subfolder. The tests expect five files found, so notes.txt and the subfolder's palette are not
// counted.
class PaletteBatchConvertTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_in.isValid());
        ASSERT_TRUE(m_out.isValid());
        write(m_in.filePath("a.gpl"), colours(1), PaletteFormat::Gimp);
        write(m_in.filePath("b.map"), colours(2), PaletteFormat::Fractint);
        write(m_in.filePath("c.pal"), colours(3), PaletteFormat::Microsoft);
        write(m_in.filePath("d.aco"), colours(4), PaletteFormat::Photoshop);
        // Counted as found but fails to import, which gives the one problem each plain run
        // reports.
        vxtest::writeFile(m_in.filePath("e.gpl"), "This is no GIMP palette.\n");
        vxtest::writeFile(m_in.filePath("notes.txt"), "not a palette\n");
        ASSERT_TRUE(QDir(m_in.path()).mkdir(QStringLiteral("deeper")));
        write(m_in.filePath("deeper/f.gpl"), colours(5), PaletteFormat::Gimp);
    }

    QTemporaryDir m_in;
    QTemporaryDir m_out;
};

TEST_F(PaletteBatchConvertTest, ConvertsEveryPaletteFileOfTheFolder)
{
    struct Row {
        const char* name;
        PaletteFormat format;
        const char* extension;
    };
    const Row rows[]
        = { { "to GIMP", PaletteFormat::Gimp, "gpl" }, { "to Fractint", PaletteFormat::Fractint, "map" },
              { "to Microsoft", PaletteFormat::Microsoft, "pal" } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a fresh target, so files from an earlier row cannot collide with this
        // row's outputs.
        QTemporaryDir out;
        const PaletteBatchResult result = convertPaletteFolder(m_in.path(), out.path(), row.format);
        EXPECT_EQ(result.found, 5);
        EXPECT_EQ(result.converted, 4);
        ASSERT_EQ(result.problems.size(), 1);
        EXPECT_TRUE(result.problems[0].startsWith(QStringLiteral("e.gpl: ")))
            << result.problems[0].toStdString();
        const char* names[] = { "a", "b", "c", "d" };
        for (unsigned int i = 0; i < 4; ++i) {
            // The output keeps the base name and takes the target extension; for example d.aco
            // converted to Fractint becomes d.map.
            const QString path = out.filePath(QStringLiteral("%1.%2").arg(names[i], row.extension));
            SCOPED_TRACE(path.toStdString());
            const Palette<unsigned int> back = importPalette(path.toStdString(), row.format);
            // names[i] was written from seed i + 1 in SetUp, so the colours read back must be that
            // palette's.
            EXPECT_EQ(back.colors, colours(i + 1).colors);
        }
        // Exactly four files: nothing is written for e.gpl, notes.txt or the subfolder.
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), 4);
    }
}

TEST_F(PaletteBatchConvertTest, ExistingFilesAreNeverReplaced)
{
    // b.map's GIMP target already exists, so b is left out with a problem that names b.map and
    // says the file exists. a, c and d are still converted.
    vxtest::writeFile(m_out.filePath("b.gpl"), "keep me");
    const PaletteBatchResult result = convertPaletteFolder(m_in.path(), m_out.path(), PaletteFormat::Gimp);
    EXPECT_EQ(result.converted, 3);
    EXPECT_EQ(vxtest::readFile(m_out.filePath("b.gpl")), QByteArray("keep me"));
    ASSERT_EQ(result.problems.size(), 2);
    EXPECT_TRUE(result.problems[0].startsWith(QStringLiteral("b.map: ")));
    EXPECT_TRUE(result.problems[0].contains(QStringLiteral("exists")));

    // The source folder as target: a.gpl is its own target and stays as it was.
    const QByteArray a = vxtest::readFile(m_in.filePath("a.gpl"));
    // In place, a.gpl maps to itself and is skipped like any existing target, while b, c and d
    // gain new .gpl files beside their sources.
    const PaletteBatchResult inPlace = convertPaletteFolder(m_in.path(), m_in.path(), PaletteFormat::Gimp);
    EXPECT_EQ(inPlace.converted, 3);
    EXPECT_EQ(vxtest::readFile(m_in.filePath("a.gpl")), a);
}

// A missing source folder gives found 0 and no problem at all. A missing target folder still finds
// all five files and gives one problem for each: four write failures plus e.gpl.
TEST_F(PaletteBatchConvertTest, MissingFoldersConvertNothing)
{
    const PaletteBatchResult none
        = convertPaletteFolder(m_in.filePath("nowhere"), m_out.path(), PaletteFormat::Gimp);
    EXPECT_EQ(none.found, 0);
    EXPECT_TRUE(none.problems.isEmpty());
    const PaletteBatchResult unwritable
        = convertPaletteFolder(m_in.path(), m_out.filePath("nowhere"), PaletteFormat::Gimp);
    EXPECT_EQ(unwritable.found, 5);
    EXPECT_EQ(unwritable.converted, 0);
    EXPECT_EQ(unwritable.problems.size(), 5);
}

TEST_F(PaletteBatchConvertTest, AFailedWriteEndsInTheSystemsReason)
{
    vxtest::writeFile(m_out.filePath("plain"), "a file");
    const struct {
        const char* target;
        const char* reason;
    } rows[] = {
        { "missing", "No such file or directory" },
        // Refused even to root, unlike a folder without write permission.
        { "plain", "Not a directory" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.target);
        // The expected message is built from the source name, this target and the source's
        // complete base name; for example b.map gives '<target>/b.gpl'.
        const QString target = m_out.filePath(QString::fromLatin1(row.target));
        const PaletteBatchResult result = convertPaletteFolder(m_in.path(), target, PaletteFormat::Gimp);
        EXPECT_EQ(result.converted, 0);
        ASSERT_EQ(result.problems.size(), 5);
        // e.gpl is no palette; the four others are read and fail to be written.
        for (const QString source : { "a.gpl", "b.map", "c.pal", "d.aco" })
            EXPECT_TRUE(result.problems.contains(
                QStringLiteral("%1: The destination file '%2/%3.gpl' could not be built. %4")
                    .arg(source, target, QFileInfo(source).completeBaseName(), QLatin1String(row.reason))))
                << source.toStdString() << " in " << result.problems.join('\n').toStdString();
    }
    // The plain file, used as a target folder, keeps its contents.
    EXPECT_EQ(vxtest::readFile(m_out.filePath("plain")), "a file");
}

// Six entries are added, raising found from 5 to 11. Links are followed, so b2.map is reported as
// a named pipe, and gone.gpl gets the error of its missing target.
TEST_F(PaletteBatchConvertTest, FilesThatCannotBeTakenAreLeftOutAndTheRestConverted)
{
    // Sorted by name between the good files: a line no palette has, with no line break at all, and
    // names that are no files: a named pipe, whose open would wait for a writer, a link to it, a
    // socket, a link to nothing and a link to a folder.
    vxtest::writeFile(m_in.filePath("a2.gpl"),
        "GIMP Palette\n" + QByteArray(static_cast<int>(TextLineReader::MAX_LINE_BYTES) + 1, '1'));
    // The test expects the watchdog not to fire, while the pipe is left out because of its type.
    const vxtest::FifoWatchdog fifo(m_in.filePath("pipe.map"));
    ASSERT_TRUE(QFile::link(fifo.path(), m_in.filePath("b2.map")));
    vxtest::makeUnixSocket(m_in.filePath("socket.pal"));
    ASSERT_TRUE(QFile::link(m_in.filePath("missing.gpl"), m_in.filePath("gone.gpl")));
    ASSERT_TRUE(QFile::link(m_in.filePath("deeper"), m_in.filePath("folder.gpl")));

    const PaletteBatchResult result = convertPaletteFolder(m_in.path(), m_out.path(), PaletteFormat::Gimp);
    EXPECT_FALSE(fifo.fired());
    EXPECT_EQ(result.found, 11);
    // Only a, b, c and d convert; a2.gpl fails on its overlong line.
    EXPECT_EQ(result.converted, 4);
    const QString in = QDir(m_in.path()).path();
    // Seven problems, sorted by source name. Entry 2 is copied from the result because e.gpl's
    // parse message is not pinned here; only its prefix is checked below.
    EXPECT_EQ(result.problems,
        (QStringList { "a2.gpl: Found a line longer than 4 MiB in '" + in + "/a2.gpl'.",
            "b2.map: It is a named pipe, not a file.", result.problems.value(2),
            "folder.gpl: It is a folder, not a file.", "gone.gpl: No such file or directory.",
            "pipe.map: It is a named pipe, not a file.", "socket.pal: It is a socket, not a file." }));
    EXPECT_TRUE(result.problems.value(2).startsWith(QStringLiteral("e.gpl: ")));
    for (const char* name : { "a.gpl", "b.gpl", "c.gpl", "d.gpl" })
        EXPECT_TRUE(QFile::exists(m_out.filePath(name))) << name;
    // System is included, so a pipe, socket or link copied into m_out would be counted; only the
    // four converted files may be there.
    EXPECT_EQ(QDir(m_out.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(), 4);
}

} // namespace
