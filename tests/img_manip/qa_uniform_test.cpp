/*
 * Checks that QA_Uniform always gives 256 entries, whatever size is requested. Entries are indexed
 * red * 32 + green * 4 + blue over 8 red, 8 green and 4 blue buckets. Each channel of an entry is
 * the mean of that channel over pixels in its bucket, or 0 if the bucket is empty.
 */
#include "img_manip/qa_uniform.h"
#include "quantizetestsupport.h"

#include <gtest/gtest.h>

namespace
{

TEST(QA_Uniform, CombinesBucketMeansIntoTwoHundredFiftySixColours)
{
    QA_Uniform uniform;
    uniform.addColor(0x0A2846); // (10, 40, 70): red 0, green 1, blue 1
    uniform.addColor(0x1432C8); // (20, 50, 200): red 0, green 1, blue 3
    uniform.setSize(4); // ignored
    Palette<unsigned int> out;
    uniform.getPalette(out);
    ASSERT_EQ(out.colors.size(), 256u);

    struct Entry {
        const char* name;
        int red, green, blue; // buckets
        unsigned int expected; // 0x00RRGGBB
    };
    const Entry entries[] = {
        { "BothFilled", 0, 1, 1, 0x0F2D46 }, // means 15, 45, 70
        { "OtherBlue", 0, 1, 3, 0x0F2DC8 }, // blue bucket 3 holds 200
        { "EmptyGreen", 0, 0, 1, 0x0F0046 }, // green bucket 0 is empty: 0
        { "AllEmpty", 7, 7, 2, 0x000000 },
        { "EmptyRed", 1, 1, 1, 0x002D46 },
    };
    const std::vector<unsigned int> colors = qtest::colorsOf(out);
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        // "BothFilled" sits at 0 * 32 + 1 * 4 + 1 = 5, and "AllEmpty" at 7 * 32 + 7 * 4 + 2 = 254.
        EXPECT_EQ(colors[e.red * 32 + e.green * 4 + e.blue], e.expected);
    }
}

} // namespace
