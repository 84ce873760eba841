// Uniform draws in a range from rand(), whatever RAND_MAX is.
#include "utils/randomutils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

namespace
{

TEST(RandomUtils, BoundsBelowTwoGiveZero)
{
    for (int n : { INT_MIN, -1, 0, 1 }) {
        SCOPED_TRACE(n);
        EXPECT_EQ(uniformRandomBelow(n), 0);
    }
}

TEST(RandomUtils, StaysInRangeAndReachesBothEnds)
{
    struct Row {
        const char* name;
        int n;
    };
    const Row rows[] = { { "two", 2 }, { "three", 3 }, { "collection size", 693 },
        { "rand 15-bit edge", 32768 }, { "above 15 bits", 1000003 }, { "int max", INT_MAX } };
    std::srand(12345);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int lowest = row.n;
        int highest = -1;
        for (int i = 0; i < 4000; ++i) {
            const int value = uniformRandomBelow(row.n);
            ASSERT_GE(value, 0);
            ASSERT_LT(value, row.n);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        // 4000 draws cover the lowest and highest tenth of the range with near certainty.
        EXPECT_LE(lowest, row.n / 10);
        EXPECT_GE(highest, row.n - 1 - row.n / 10);
    }
}

TEST(RandomUtils, ChiSquareOfSevenBinsIsPlausible)
{
    // A fixed seed keeps the test deterministic; the bound is chi-square's 0.999 quantile at
    // six degrees of freedom.
    std::srand(2024);
    const int bins = 7;
    const int draws = 70000;
    std::vector<int> counts(bins, 0);
    for (int i = 0; i < draws; ++i)
        ++counts[static_cast<size_t>(uniformRandomBelow(bins))];
    const double expected = static_cast<double>(draws) / bins;
    double chiSquare = 0.0;
    for (int count : counts)
        chiSquare += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chiSquare, 22.46);
}

TEST(RandomUtils, FollowsTheSeed)
{
    std::srand(99);
    const int first = uniformRandomBelow(1000);
    const int second = uniformRandomBelow(1000);
    std::srand(99);
    EXPECT_EQ(uniformRandomBelow(1000), first);
    EXPECT_EQ(uniformRandomBelow(1000), second);
}

} // namespace
