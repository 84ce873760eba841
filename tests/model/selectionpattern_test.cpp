/*
 * Checks selectionPattern against a table of cases. Each case gives a begin and an end index, a
 * run length (setNumber), a gap (skipNumber) and a palette size, together with the exact set of
 * indices expected back. The cases cover ordinary patterns, runs cut at end or at the palette
 * size, empty results and out-of-range arguments. A second test selects the whole of a 65536-entry
 * palette and checks the count and both ends.
 */
#include "model/selectionpattern.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace
{

// One table row holds the arguments in call order. std::set compares contents in sorted order, so
// the order in which indices are picked does not matter.
struct PatternCase {
    const char* name;
    int begin;
    int end;
    int setNumber;
    int skipNumber;
    int paletteSize;
    std::set<int> expected;
};

TEST(SelectionPatternTest, Table)
{
    // Worked row: run 2 and gap 6 repeat every 8 entries. From 0 the picks are 0 and 1, then 8 and
    // 9, and the next run would start at 16, which is past end 15.
    const PatternCase cases[] = {
        { "one run of one, no gap: every entry", 0, 9, 1, 0, 10, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 } },
        { "two of every eight", 0, 15, 2, 6, 16, { 0, 1, 8, 9 } },
        { "every fifteenth from 15", 15, 63, 1, 14, 64, { 15, 30, 45, 60 } },
        { "every second from 1", 1, 9, 1, 1, 10, { 1, 3, 5, 7, 9 } },
        { "every seventeenth", 0, 255, 1, 16, 40, { 0, 17, 34 } },
        { "end past the palette stops at its last entry", 0, 100, 1, 0, 5, { 0, 1, 2, 3, 4 } },
        { "a run passing the end is cut there", 0, 6, 3, 2, 16, { 0, 1, 2, 5, 6 } },
        { "a run passing the palette is cut there", 2, 20, 4, 0, 4, { 2, 3 } },
        { "empty palette", 0, 0, 1, 0, 0, {} },
        { "begin above end", 10, 5, 1, 0, 16, {} },
        { "begin past the palette", 20, 30, 1, 0, 16, {} },
        { "one-entry palette", 0, 0, 1, 0, 1, { 0 } },
        // A run of 0 with a gap of 0 would never move on; it counts as a run of 1.
        { "run 0 and gap 0 still move on", 0, 4, 0, 0, 5, { 0, 1, 2, 3, 4 } },
        { "negative gap counts as 0", 0, 4, 1, -3, 5, { 0, 1, 2, 3, 4 } },
        { "largest values do not wrap around", 65535, INT_MAX, 65535, 65535, 65536, { 65535 } },
        { "negative begin starts at 0", -4, 2, 1, 0, 8, { 0, 1, 2 } },
    };
    for (const PatternCase& c : cases) {
        // Labels any failure with the row's name, so a failing row can be told apart from the
        // others.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(selectionPattern(c.begin, c.end, c.setNumber, c.skipNumber, c.paletteSize), c.expected);
    }
}

TEST(SelectionPatternTest, WholeLargestPalette)
{
    const std::set<int> all = selectionPattern(0, 65535, 1, 0, 65536);
    ASSERT_EQ(all.size(), 65536u);
    EXPECT_EQ(*all.begin(), 0);
    EXPECT_EQ(*all.rbegin(), 65535);
}

} // namespace
