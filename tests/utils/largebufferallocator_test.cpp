#include "utils/largebufferallocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

TEST(LargeBufferAllocatorTest, AllocatesUsableMemory)
{
    struct Case {
        const char* name;
        std::size_t bytes;
        std::uintptr_t alignment;
    };
    const Case cases[]
        = { { "empty", 0, alignof(std::max_align_t) }, { "small", 1000, alignof(std::max_align_t) },
              { "large", std::size_t(5) << 20, std::uintptr_t(2) << 20 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        void* p = allocateLargeBuffer(c.bytes);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % c.alignment, 0u);
        std::memset(p, 0xAB, c.bytes);
        freeLargeBuffer(p);
    }
}

TEST(LargeBufferAllocatorTest, VectorKeepsValuesAndCopies)
{
    std::vector<double, LargeBufferAllocator<double>> values;
    values.assign({ 1.5, 2.5 });
    values.resize(std::size_t(1) << 20);
    values.back() = 7;
    values.push_back(9);
    EXPECT_EQ(values[0], 1.5);
    EXPECT_EQ(values[1], 2.5);
    EXPECT_EQ(values[(std::size_t(1) << 20) - 1], 7);
    EXPECT_EQ(values.back(), 9);
    const std::vector<double, LargeBufferAllocator<double>> copy = values;
    EXPECT_EQ(copy, values);
}

} // namespace
