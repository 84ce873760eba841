// Rotating the order of the entries: against numpy.roll, the hand-worked
// offsets and the empty palette.

#include "pal_manip/shiftorder.h"

#include "palmaniptestsupport.h"

#include <gtest/gtest.h>

namespace
{

using namespace palmaniptest;

TEST(ShiftOrder, AgainstNumpyRoll)
{
    const ReferenceTable table = loadReference(QStringLiteral("shift.csv"));
    for (const QStringList& row : table.rows) {
        SCOPED_TRACE(row[0].toStdString());
        // Each row holds the offset and then, for every result position, the index of the
        // reference entry expected there; the size must stay the same.
        const Palette<unsigned int> result = shiftPaletteOrder(table.palette, row[0].toInt());
        ASSERT_EQ(result.colors.size(), table.palette.colors.size());
        for (std::size_t i = 0; i < result.colors.size(); ++i)
            EXPECT_EQ(result.colors[i], table.palette.colors[row[static_cast<int>(i) + 1].toUInt()]) << i;
    }
}

TEST(ShiftOrder, HandWorkedOffsets)
{
    const Palette<unsigned int> source = fourEntries();
    const std::vector<Color>& c = source.colors;
    struct Row {
        const char* name;
        int offset;
        std::vector<Color> expected;
    };
    // Offset 1 brings entry 1 to the front; offsets are taken modulo the size, so ±4 leave the
    // order as it is and 9 acts as 1.
    const Row rows[] = {
        { "PlusOne", 1, { c[1], c[2], c[3], c[0] } },
        { "MinusOne", -1, { c[3], c[0], c[1], c[2] } },
        { "Zero", 0, c },
        { "PlusN", 4, c },
        { "MinusN", -4, c },
        { "BeyondN", 9, { c[1], c[2], c[3], c[0] } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Palette<unsigned int> result = shiftPaletteOrder(source, row.offset);
        EXPECT_EQ(result.colors, row.expected);
        EXPECT_EQ(result.getAttribute(ATTRIBUTE_NAME), "four"); // attributes are kept
    }
    // An empty palette shifts to an empty one.
    EXPECT_TRUE(shiftPaletteOrder(Palette<unsigned int>(), 0).colors.empty());
}

} // namespace
