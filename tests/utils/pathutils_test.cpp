#include "utils/pathutils.h"

#include "fifowatchdog.h"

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
    ASSERT_TRUE(QFile::link(file, dir.filePath("to file")));
    ASSERT_TRUE(QFile::link(fifo.path(), dir.filePath("to pipe")));
    const struct {
        const char* name;
        QString path;
        bool regular;
    } rows[] = {
        { "empty file", file, true },
        { "link to a file", dir.filePath("to file"), true },
        { "folder", dir.path(), false },
        { "named pipe", fifo.path(), false },
        { "link to a named pipe", dir.filePath("to pipe"), false },
        { "device", "/dev/null", false },
        { "missing", dir.filePath("missing"), false },
        { "empty name", "", false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(isRegularFile(row.path), row.regular);
        EXPECT_EQ(isRegularFile(QFile::encodeName(row.path).toStdString()), row.regular);
    }
}

} // namespace
