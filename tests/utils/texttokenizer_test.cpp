/*
 * Checks TextTokenizer in its two constructions: split at a delimiter string, or split by an int
 * mode, where 0 breaks lines, 1 yields words between blanks and control bytes, and ',' or a high
 * byte act as the separator character. Results come whole from getAll or one at a time through
 * next, with get for access by index; next past the end and get out of range both throw
 * OutOfRangeException.
 */
#include "utils/texttokenizer.h"

#include "utils/outofrangeexception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Tokens = std::vector<std::string>;

TEST(TextTokenizerTest, DelimiterText)
{
    struct Case {
        const char* name;
        std::string text;
        std::string delimiter;
        Tokens expected;
    };
    // After a match the search resumes past the whole delimiter: in a:::b with :: the match at the
    // first colon ends at the second, so the third colon starts the token :b.
    const Case cases[] = {
        { "empty token between", "a;;b", ";", { "a", "", "b" } },
        { "final empty token", "a;b;", ";", { "a", "b", "" } },
        { "leading empty token", ";a", ";", { "", "a" } },
        { "no delimiter", "abc", ";", { "abc" } },
        { "empty text", "", ";", {} },
        { "only delimiter", ";", ";", { "", "" } },
        { "longer delimiter", "a::b:c::", "::", { "a", "b:c", "" } },
        { "overlapping delimiter", "a:::b", "::", { "a", ":b" } },
        { "empty delimiter leaves the text whole", "abc", "", { "abc" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextTokenizer tokenizer(c.text, c.delimiter);
        EXPECT_EQ(tokenizer.getAll(), c.expected);
        EXPECT_EQ(tokenizer.size(), static_cast<int>(c.expected.size()));
    }
}

TEST(TextTokenizerTest, Modes)
{
    struct Case {
        const char* name;
        std::string text;
        int mode;
        Tokens expected;
    };
    // Mode 0 breaks at CR as well as at LF, so CR LF gives an empty token between the lines, and a
    // break at either end gives an empty token there.
    const Case cases[] = {
        { "lines", "a\nb", 0, { "a", "b" } },
        { "crlf gives an empty token", "a\r\nb", 0, { "a", "", "b" } },
        { "line break at start and end", "\na\n", 0, { "", "a", "" } },
        { "blank line", "a\n\nb", 0, { "a", "", "b" } },
        { "no line", "", 0, {} },
        { "words", "  one\ttwo\r\nthree  ", 1, { "one", "two", "three" } },
        { "control characters separate words",
            std::string("a\x01"
                        "b\0c",
                5),
            1, { "a", "b", "c" } },
        { "high bytes belong to words", "\xE4x \xFF", 1, { "\xE4x", "\xFF" } },
        { "only blanks", " \t ", 1, {} },
        { "character code", "1,2,,3", ',', { "1", "2", "", "3" } },
        { "high-byte character code",
            "a\xA7"
            "b",
            static_cast<char>('\xA7'), { "a", "b" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextTokenizer(c.text, c.mode).getAll(), c.expected);
    }
}

TEST(TextTokenizerTest, NextAndGet)
{
    TextTokenizer tokenizer("a;;b", ";");
    ASSERT_EQ(tokenizer.size(), 3);
    EXPECT_EQ(tokenizer.get(2), "b");
    EXPECT_TRUE(tokenizer.hasNext());
    EXPECT_EQ(tokenizer.next(), "a");
    EXPECT_EQ(tokenizer.next(), "");
    EXPECT_EQ(tokenizer.next(), "b");
    EXPECT_FALSE(tokenizer.hasNext());
    EXPECT_THROW(tokenizer.next(), OutOfRangeException);
    // get does not depend on the cursor, so get(0) still answers after next has run out.
    EXPECT_FALSE(tokenizer.hasNext());
    EXPECT_THROW(tokenizer.get(3), OutOfRangeException);
    EXPECT_THROW(tokenizer.get(-1), OutOfRangeException);
    EXPECT_EQ(tokenizer.get(0), "a");
}

TEST(TextTokenizerTest, EmptyTextHasNoToken)
{
    TextTokenizer tokenizer("", ";");
    EXPECT_FALSE(tokenizer.hasNext());
    EXPECT_THROW(tokenizer.next(), OutOfRangeException);
}

} // namespace
