/*
 * Checks TextLineReader against in-memory streams and temporary files: the lines it makes from
 * given bytes, how unreadable, shrinking or failing sources end, how readAll, LineHandler, reinit
 * and setPosition go on reading, and where overlong lines are refused. Most expectations are whole
 * line lists from linesOf, which reads an istringstream through allLines. Files live in a
 * QTemporaryDir, so each test starts from fresh files that are removed with the directory when the
 * test ends.
 */
#include "utils/textlinereader.h"

#include "fifowatchdog.h"
#include "utils/describedexception.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace
{

// Every line the reader hands out until hasMore() turns false (bounded, so a reader
// that never ends fails instead of hanging).
std::vector<std::string> allLines(TextLineReader& reader)
{
    std::vector<std::string> lines;
    // hasMore is asked before every readLine, so a source with nothing to give yields an empty
    // vector and never reaches readLine, which throws on a reader that never opened.
    while (reader.hasMore() && lines.size() < 100000)
        lines.push_back(reader.readLine());
    return lines;
}

std::vector<std::string> linesOf(const std::string& bytes)
{
    std::istringstream in(bytes);
    TextLineReader reader(in, "memory");
    EXPECT_TRUE(reader.good());
    return allLines(reader);
}

} // namespace

// Each row pairs raw bytes with the exact lines expected: LF and CR LF both end a line, a final LF
// adds no empty line, an unterminated last line still counts, a trailing tab is removed while
// leading blanks and a 0xE9 byte stay, and empty input gives no line.
TEST(TextLineReaderTest, LineEndsAndControlBytes)
{
    const std::string longLine(3000, 'x');
    const std::string veryLong(70000, 'v');
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    } rows[] = {
        { "CR LF", "a\r\nb", { "a", "b" } },
        { "final line feed gives no extra line", "a\nb\n", { "a", "b" } },
        { "no final line feed", "a\nlast", { "a", "last" } },
        { "empty line in the middle", "a\n\nb\n", { "a", "", "b" } },
        { "empty first line", "\na\n", { "", "a" } },
        { "trailing tab stripped", "a\t\nb", { "a", "b" } },
        { "Latin-1 letter kept", "caf\xe9\n", { "caf\xe9" } },
        { "leading blanks kept", "  1 2 3\n", { "  1 2 3" } },
        { "long line with line feed", longLine + "\nz", { longLine, "z" } },
        { "long last line without line feed", "a\n" + longLine, { "a", longLine } },
        { "line across a block border", std::string(1020, 'y') + "\r\nabc\n",
            { std::string(1020, 'y'), "abc" } },
        // Lines of 64 KiB and more leave the read buffer by a move, wherever they start in it.
        { "very long line after a short one", "ab\n" + veryLong + "\r\ntail", { "ab", veryLong, "tail" } },
        { "two very long lines", veryLong + "\n" + veryLong + "z\n", { veryLong, veryLong + "z" } },
        { "very long line, then short ones", veryLong + "\n1\n2", { veryLong, "1", "2" } },
        { "empty", "", {} },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(linesOf(row.bytes), row.lines);
    }
}

TEST(TextLineReaderTest, ReadsFilesAndReportsUnopenable)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("lines.txt").toStdString();
    // The unnamed ofstream is flushed and closed at the end of this statement, so the file is
    // complete before the reader opens it; binary mode keeps the CR bytes as written.
    std::ofstream(path, std::ios::binary) << "first\r\nsecond\r\n";

    TextLineReader reader(path);
    ASSERT_TRUE(reader.good());
    EXPECT_EQ(allLines(reader), (std::vector<std::string> { "first", "second" }));
    EXPECT_FALSE(reader.hasMore());
    EXPECT_TRUE(reader.reinit());
    EXPECT_EQ(reader.readLine(), "first");

    TextLineReader missing(dir.filePath("missing.txt").toStdString());
    EXPECT_FALSE(missing.good());
    EXPECT_FALSE(missing.hasMore());
    // A reader that never opened throws an int from readLine, not a DescribedException.
    EXPECT_THROW(missing.readLine(), int);

    // A directory opens on Linux but cannot be read: it must not look like an endless file.
    TextLineReader directory(dir.path().toStdString());
    EXPECT_FALSE(directory.good());
    EXPECT_FALSE(directory.hasMore());
    EXPECT_EQ(allLines(directory).size(), 0u);

    // Opening a named pipe would wait for a writer.
    const vxtest::FifoWatchdog fifo(dir.filePath("pipe.txt"));
    TextLineReader pipe(fifo.path().toStdString());
    EXPECT_FALSE(pipe.good());
    EXPECT_FALSE(pipe.hasMore());
    // fired() must still be false once the reader has been built and queried on the pipe.
    EXPECT_FALSE(fifo.fired());
}

TEST(TextLineReaderTest, FileThatShrinksWhileReadEnds)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("shrinking.txt").toStdString();
    {
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < 1000; ++i)
            out << "line " << i << "\n";
    }
    TextLineReader reader(path);
    ASSERT_TRUE(reader.good());
    EXPECT_EQ(reader.readLine(), "line 0");
    ASSERT_EQ(truncate(path.c_str(), 1500), 0);
    const std::vector<std::string> rest = allLines(reader);
    EXPECT_FALSE(reader.hasMore());
    EXPECT_LT(rest.size(), 1000u);
}

TEST(TextLineReaderTest, FailedStreamEnds)
{
    std::istringstream in("a\nb\nc\n");
    TextLineReader reader(in, "memory");
    EXPECT_EQ(reader.readLine(), "a");
    // badbit is set on the stream behind the reader; although b and c are still in it, the next
    // readLine gives an empty string instead of throwing, and hasMore turns false.
    in.setstate(std::ios::badbit);
    EXPECT_EQ(reader.readLine(), "");
    EXPECT_FALSE(reader.hasMore());
}

TEST(TextLineReaderTest, HandlersReceiveEveryLine)
{
    std::istringstream in("1\n2\n3");
    TextLineReader reader(in, "memory");
    std::vector<std::string> seen;
    reader.readAll([&](const std::string& line) {
        seen.push_back(line);
        return true;
    });
    EXPECT_EQ(seen, (std::vector<std::string> { "1", "2", "3" }));

    struct StopAtTwo : TextLineReader::LineHandler {
        std::vector<std::string> lines;
        bool handle(const std::string& line) override
        {
            lines.push_back(line);
            // Returning false on "2" stops readAll there, so "3" never reaches this handler.
            return line != "2";
        }
    } handler;
    ASSERT_TRUE(reader.reinit());
    reader.readAll(handler);
    EXPECT_EQ(handler.lines, (std::vector<std::string> { "1", "2" }));
    // The last, unterminated line makes readLine(handler) report that nothing follows.
    EXPECT_FALSE(reader.readLine(handler));
}

TEST(TextLineReaderTest, SetPositionContinuesAtAnOffset)
{
    std::istringstream in("abc\ndef\nghi\n");
    TextLineReader reader(in, "memory");
    // Offset 4 is the byte after the first LF in abc\ndef\n..., so reading resumes at the start of
    // def.
    reader.setPosition(4);
    EXPECT_EQ(reader.readLine(), "def");
    EXPECT_EQ(reader.readLine(), "ghi");
    EXPECT_FALSE(reader.hasMore());
}

TEST(TextLineReaderTest, OneVeryLongLineIsReadInLinearTime)
{
    // The longest line taken, 4 MiB: a reader that searched the whole pending text after
    // every block would need about 4000 * 2 MiB of comparisons and time out.
    const std::string bytes(TextLineReader::MAX_LINE_BYTES, 'a');
    // One line of exactly MAX_LINE_BYTES with no line break must come back whole, not refused.
    const std::vector<std::string> lines = linesOf(bytes);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), bytes.size());
}

TEST(TextLineReaderTest, LinesPastTheBoundAreRefused)
{
    // A line of exactly bound bytes passes, with or without a following LF; one byte more raises a
    // DescribedException before that line or anything after it is handed out. before is compared
    // in both outcomes, so lines read ahead of the refusal are checked too.
    const std::size_t bound = TextLineReader::MAX_LINE_BYTES;
    const std::string atBound(bound, 'w');
    const std::string pastBound(bound + 1, 'w');
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> before; // the lines handed out before the refusal
        bool refused;
    } rows[] = {
        { "line at the bound with a line feed", "a\n" + atBound + "\nb\n", { "a", atBound, "b" }, false },
        { "last line at the bound", "a\n" + atBound, { "a", atBound }, false },
        { "line one past the bound", "a\n" + pastBound + "\nb\n", { "a" }, true },
        { "last line one past the bound", "a\n" + pastBound, { "a" }, true },
        { "no line break at all", std::string(3 * bound, ' '), {}, true },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::istringstream in(row.bytes);
        TextLineReader reader(in, "huge.gpl");
        std::vector<std::string> lines;
        try {
            while (reader.hasMore())
                lines.push_back(reader.readLine());
            EXPECT_FALSE(row.refused);
        } catch (const DescribedException& error) {
            EXPECT_TRUE(row.refused);
            // The name given to the reader's constructor appears quoted in the message, after a
            // line break.
            EXPECT_EQ(error.getMessage(), "Found a line longer than 4 MiB in\n'huge.gpl'.");
            // Nothing more comes from a refused text.
            EXPECT_FALSE(reader.good());
            EXPECT_FALSE(reader.hasMore());
        }
        EXPECT_EQ(lines, row.before);
    }
}
