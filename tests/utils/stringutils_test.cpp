/*
 * Checks the byte-string helpers: Latin-1 case mapping, trimming, replacing and counting
 * characters, comparing at offsets, finders that return a position or npos, splitting at a
 * separator, text between quotes, copying to a C string and wildcard matching. Most tests are
 * tables of named cases run under SCOPED_TRACE, so a failure names its row.
 */
#include "utils/stringutils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

// The value the finders return when nothing is found.
const std::size_t npos = std::string::npos;

// Only ASCII letters and the umlaut pairs in the table change case. The other high bytes further
// down are left as they are.
TEST(StringUtilsTest, CaseMapping)
{
    struct Case {
        const char* name;
        std::string upper;
        std::string lower;
    };
    const Case cases[] = {
        { "ascii", "ABC XYZ 09", "abc xyz 09" },
        { "latin-1 umlauts",
            "\xC4"
            "BC\xD6\xDC",
            "\xE4"
            "bc\xF6\xFC" },
        { "empty", "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toLowerCase(c.upper), c.lower);
        EXPECT_EQ(toUpperCase(c.lower), c.upper);
    }
    // Other Latin-1 letters are left alone, in both directions.
    EXPECT_EQ(toLowerCase("\xC9\xDF"), "\xC9\xDF");
    EXPECT_EQ(toUpperCase("\xE9\xDF\xFF"), "\xE9\xDF\xFF");
    // The characters @, [, ` and { sit just outside A–Z and a–z, so they check both ends of the
    // ASCII ranges.
    EXPECT_EQ(toLowerCase("@[`{"), "@[`{");
}

// Blanks are space, tab, newline, carriage return and vertical tab. Form feed is not a blank.
TEST(StringUtilsTest, Trim)
{
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        { "only blanks", "  \t", "" },
        { "empty", "", "" },
        { "both ends", " \t\n\r\va b\v\r\n\t ", "a b" },
        { "nothing to trim", "x", "x" },
        { "form feed is kept", "\fx\f", "\fx\f" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(trim(c.in), c.out);
    }
}

TEST(StringUtilsTest, ReplaceAndCount)
{
    EXPECT_EQ(replaceChar("a\\b\\c", '\\', '/'), "a/b/c");
    EXPECT_EQ(replaceChar("", 'a', 'b'), "");
    // Adjacent separators each count, so ";;" adds two.
    EXPECT_EQ(countChar("a;b;;c", ';'), 3u);
    EXPECT_EQ(countChar("abc", ';'), 0u);
}

// Only the overlap of the two tails is compared. A shorter a, an empty b or a start past the end
// of a therefore all match, and "offset in both" compares "bcd" with "bc".
TEST(StringUtilsTest, MatchesAt)
{
    struct Case {
        const char* name;
        std::string a;
        std::size_t posA;
        std::string b;
        std::size_t posB;
        bool result;
    };
    const Case cases[] = {
        { "prefix", "GIMP Palette", 0, "GIMP", 0, true },
        { "offset in a", "xxJASC", 2, "JASC", 0, true },
        { "offset in both", "abcd", 1, "xbc", 1, true },
        { "differs", "abcd", 0, "abd", 0, false },
        { "a shorter", "ab", 0, "abc", 0, true },
        { "empty b", "abc", 0, "", 0, true },
        { "position past the end", "ab", 5, "x", 0, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(matchesAt(c.a, c.posA, c.b, c.posB), c.result);
    }
}

// For findFirstNonLetter a high byte counts as a non-letter, unlike in case mapping, and a start
// past the end gives npos. The blank set is the same as trim's and leaves out NUL.
TEST(StringUtilsTest, Finders)
{
    struct Case {
        const char* name;
        std::size_t (*find)(const std::string&, std::size_t);
        std::string text;
        std::size_t pos;
        std::size_t expected;
    };
    const Case cases[] = {
        { "non-letter digit", findFirstNonLetter, "abc1", 0, 3 },
        { "non-letter from pos", findFirstNonLetter, "a1bc2", 2, 4 },
        { "non-letter none", findFirstNonLetter, "abcXYZ", 0, npos },
        { "non-letter past end", findFirstNonLetter, "ab", 9, npos },
        { "non-letter umlaut", findFirstNonLetter, "a\xE4", 0, 1 },
        { "non-alphanumeric", findFirstNonAlphanumeric, "ab12_x", 0, 4 },
        { "non-alphanumeric none", findFirstNonAlphanumeric, "ab12", 0, npos },
        { "non-blank", findFirstNonBlank, " \t\r\n\vx", 0, 5 },
        { "non-blank none", findFirstNonBlank, "   ", 0, npos },
        { "blank", findFirstBlank, "ab\tc", 0, 2 },
        { "blank from pos", findFirstBlank, "a b c", 2, 3 },
        { "blank none", findFirstBlank, "abc", 0, npos },
        { "blank ignores NUL", findFirstBlank, std::string("a\0b", 3), 0, npos },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.find(c.text, c.pos), c.expected);
    }
}

// Both functions split at the first separator. Without a separator, both return an empty string
// rather than the whole text.
TEST(StringUtilsTest, TextAfterAndBefore)
{
    EXPECT_EQ(textAfter("Name: Sunset: x", ": "), "Sunset: x");
    EXPECT_EQ(textBefore("Name: Sunset: x", ": "), "Name");
    EXPECT_EQ(textAfter("abc", ";"), "");
    EXPECT_EQ(textBefore("abc", ";"), "");
    EXPECT_EQ(textAfter("abc;", ";"), "");
    EXPECT_EQ(textBefore(";abc", ";"), "");
}

// The first quote character found decides the kind, and the text runs to the last quote of that
// kind. So single quotes inside a double-quoted span stay, and 'one' and 'two' merge into one
// span. A missing closing quote gives an empty string.
TEST(StringUtilsTest, TextInQuotes)
{
    EXPECT_EQ(textInQuotes("name = \"a 'b' c\" end"), "a 'b' c");
    EXPECT_EQ(textInQuotes("x 'one' and 'two'"), "one' and 'two");
    EXPECT_EQ(textInQuotes("\"\""), "");
    EXPECT_EQ(textInQuotes("no quotes"), "");
    EXPECT_EQ(textInQuotes("'unclosed"), "");
}

// Every byte is copied, embedded NUL included, and a terminator is added. The caller owns the
// array and frees it with delete[] through unique_ptr<char[]>.
TEST(StringUtilsTest, ToCString)
{
    const std::string text("a\0b", 3);
    const std::unique_ptr<char[]> copy(toCString(text));
    EXPECT_EQ(std::string(copy.get(), 4), std::string("a\0b\0", 4));
    const std::unique_ptr<char[]> empty(toCString(""));
    EXPECT_EQ(empty[0], '\0');
}

// A set can hold ranges and is negated by ^, while ! is an ordinary member and a trailing dash is
// literal. A backslash makes the next character literal, an unclosed set never matches, and
// matching is case-sensitive.
TEST(StringUtilsTest, WildcardMatch)
{
    struct Case {
        const char* name;
        std::string pattern;
        std::string text;
        bool result;
    };
    const Case cases[] = {
        { "star suffix", "*.gpl", "sunset.gpl", true },
        { "star suffix mismatch", "*.gpl", "sunset.aco", false },
        { "star matches nothing", "*.gpl", ".gpl", true },
        { "lone star empty text", "*", "", true },
        { "empty both", "", "", true },
        { "empty pattern", "", "a", false },
        { "text ends before pattern", "abc", "ab", false },
        { "text ends before ?", "ab?", "ab", false },
        { "trailing stars", "ab**", "ab", true },
        { "question", "a?c", "abc", true },
        { "question needs a character", "a?c", "ac", false },
        { "several stars backtrack", "*a*b*c", "xxaxxbxxbxc", true },
        { "several stars fail", "*a*b*c", "xxaxxcxxb", false },
        { "set", "[abc]x", "bx", true },
        { "set miss", "[abc]x", "dx", false },
        { "range", "[a-f]", "e", true },
        { "range miss", "[a-f]", "g", false },
        { "negated set", "[^a-f]", "g", true },
        { "negated set miss", "[^a-f]", "c", false },
        { "bang is ordinary", "[!a]", "!", true },
        { "bang does not negate", "[!a]", "b", false },
        { "dash at the end is literal", "[a-]", "-", true },
        { "escaped star", "a\\*", "a*", true },
        { "escaped star is literal", "a\\*", "ab", false },
        { "escaped question", "\\?", "x", false },
        { "unclosed set never matches", "[abc", "a", false },
        { "case sensitive", "*.GPL", "x.gpl", false },
        { "high bytes", "\xE4*", "\xE4x", true },
        { "high-byte range", "[\xC0-\xFF]", "\xE4", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wildcardMatch(c.pattern, c.text), c.result);
    }
}

// With so many stars and a b that the text never contains, a naive matcher has a huge number of
// ways to split the 200 characters.
TEST(StringUtilsTest, WildcardMatchStaysFastOnManyStars)
{
    // Naive recursion takes exponential time on this; the backtracking
    // matcher answers at once.
    const std::string pattern = "*a*a*a*a*a*a*a*a*a*a*a*a*b";
    const std::string text(200, 'a');
    EXPECT_FALSE(wildcardMatch(pattern, text));
}

} // namespace
