#include "utils/pathutils.h"

#include "fatmount.h"
#include "fifowatchdog.h"
#include "testsupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace
{

struct PathCase {
    const char* name;
    std::string path;
    std::string expected;
};

void runTable(std::string (*fn)(const std::string&), std::initializer_list<PathCase> cases)
{
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fn(c.path), c.expected);
    }
}

TEST(PathUtilsTest, GetFileName)
{
    runTable(getFileName,
        {
            { "windows path", "C:\\pal\\x.gpl", "x.gpl" },
            { "unix path", "/home/u/x.gpl", "x.gpl" },
            { "mixed separators", "a\\b/c\\d.map", "d.map" },
            { "no separator", "x.gpl", "x.gpl" },
            { "trailing separator", "dir/", "" },
            { "empty", "", "" },
        });
}

TEST(PathUtilsTest, GetDirectory)
{
    runTable(getDirectory,
        {
            { "windows path", "C:\\pal\\x.gpl", "C:/pal" },
            { "unix path", "/home/u/x.gpl", "/home/u" },
            { "root", "/x", "" },
            { "no separator", "x.gpl", "" },
        });
}

TEST(PathUtilsTest, JoinPath)
{
    struct Case {
        const char* name;
        std::string a, b, expected;
    };
    const Case cases[] = {
        { "plain", "dir", "x.gpl", "dir/x.gpl" },
        { "a ends with slash", "dir/", "x.gpl", "dir/x.gpl" },
        { "a ends with backslash", "C:\\dir\\", "x.gpl", "C:\\dir\\x.gpl" },
        { "b starts with separator", "dir", "/x.gpl", "dir/x.gpl" },
        { "both have separators", "dir/", "/x", "dir//x" },
        { "empty a", "", "x.gpl", "x.gpl" },
        { "empty b", "dir", "", "dir/" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(joinPath(c.a, c.b), c.expected);
    }
}

TEST(PathUtilsTest, GetExtension)
{
    struct Case {
        const char* name;
        std::string path;
        bool last;
        std::string expected;
    };
    const Case cases[] = {
        { "first dot", "C:\\pal\\sunset.old.gpl", false, "old.gpl" },
        { "last dot", "C:\\pal\\sunset.old.gpl", true, "gpl" },
        { "dot in directory ignored", "a.b/sunset", true, "sunset" },
        { "no dot returns the name", "dir/README", false, "README" },
        { "trailing dot", "x.", true, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(getExtension(c.path, c.last), c.expected);
    }
}

TEST(PathUtilsTest, Separators)
{
    EXPECT_EQ(toBackslashes("C:/a/b"), "C:\\a\\b");
    EXPECT_TRUE(endsWithSeparator("a/"));
    EXPECT_TRUE(endsWithSeparator("a\\"));
    EXPECT_FALSE(endsWithSeparator("a"));
    EXPECT_FALSE(endsWithSeparator(""));
    runTable(stripTrailingSeparators,
        {
            { "mixed trailing", "a/b/\\/", "a/b" },
            { "only separators", "//\\", "" },
            { "none", "a", "a" },
        });
    runTable(ensureTrailingSeparator,
        {
            { "empty stays empty", "", "" },
            { "slash kept", "a/", "a/" },
            { "backslash kept", "a\\", "a\\" },
            { "slash appended", "a", "a/" },
        });
    EXPECT_TRUE(hasColon("C:\\x"));
    EXPECT_FALSE(hasColon("/x"));
}

TEST(PathUtilsTest, IsRegularFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("file.txt");
    QFile(file).open(QIODevice::WriteOnly);
    const vxtest::FifoWatchdog fifo(dir.filePath("pipe"));
    vxtest::makeUnixSocket(dir.filePath("socket"));
    ASSERT_TRUE(QFile::link(file, dir.filePath("to file")));
    ASSERT_TRUE(QFile::link(fifo.path(), dir.filePath("to pipe")));
    ASSERT_TRUE(QFile::link(dir.filePath("loop"), dir.filePath("loop")));
    const char* const pipe = "It is a named pipe, not a file.";
    const struct {
        const char* name;
        QString path;
        const char* why; ///< "" for a regular file
    } rows[] = {
        { "empty file", file, "" },
        { "link to a file", dir.filePath("to file"), "" },
        { "folder", dir.path(), "It is a folder, not a file." },
        { "named pipe", fifo.path(), pipe },
        { "link to a named pipe", dir.filePath("to pipe"), pipe },
        { "socket", dir.filePath("socket"), "It is a socket, not a file." },
        { "device", "/dev/null", "It is a device, not a file." },
        { "missing", dir.filePath("missing"), "No such file or directory." },
        { "link to itself", dir.filePath("loop"), "Too many levels of symbolic links." },
        { "empty name", "", "No such file or directory." },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const bool regular = *row.why == '\0';
        EXPECT_EQ(isRegularFile(row.path), regular);
        EXPECT_EQ(isRegularFile(QFile::encodeName(row.path).toStdString()), regular);
        EXPECT_EQ(whyNotARegularFile(row.path), QString::fromLatin1(row.why));
    }
    EXPECT_FALSE(fifo.fired());
}

// On the case-keeping file systems the tests have, an entry with letters tells
// the rule; one without, or one whose twin in the other case is an entry too, does not.
TEST(PathUtilsTest, FolderIgnoresCaseIsProbedThroughAnEntry)
{
    const struct {
        const char* name;
        QStringList entries;
        std::optional<bool> expected;
    } rows[] = {
        { "empty folder", {}, std::nullopt },
        { "no letters", { "0001.123" }, std::nullopt },
        { "both cases listed", { "a", "A" }, std::nullopt },
        { "a photograph", { "IMG_0001.JPG" }, false },
        { "a name beside both cases", { "a", "A", "Notes" }, false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        for (const QString& entry : row.entries)
            vxtest::writeFile(dir.filePath(entry), "x");
        EXPECT_EQ(folderIgnoresCase(dir.path()), row.expected);
    }
    EXPECT_EQ(folderIgnoresCase(QStringLiteral("/nonexistent-folder-of-the-test")), std::nullopt);
}

// FAT finds an entry by its name in the other case; its empty folder cannot tell.
TEST(PathUtilsTest, FolderIgnoresCaseOnFat)
{
    const vxtest::FatMount fat;
    if (!fat.notAllowed().isEmpty())
        GTEST_SKIP() << fat.notAllowed().toStdString();
    ASSERT_EQ(fat.error(), QString());
    const QString folder = fat.path() + QStringLiteral("/DCIM");
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_EQ(folderIgnoresCase(folder), std::nullopt);
    vxtest::writeFile(folder + QStringLiteral("/IMG_0001.JPG"), "x");
    EXPECT_EQ(folderIgnoresCase(folder), true);
    EXPECT_EQ(folderIgnoresCase(fat.path()), true);
}

} // namespace
