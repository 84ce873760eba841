/*
 * Hands out C-heap buffers: those under 4 MiB come from malloc, larger ones are 2 MiB aligned for
 * huge pages, and any above a bound that tests can set are refused.
 */
#include "utils/largebufferallocator.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace
{

constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kLargeBuffer = std::size_t(4) << 20;

std::atomic<std::size_t> bound { SIZE_MAX };

} // namespace

void* allocateLargeBuffer(std::size_t bytes)
{
    if (bytes > bound.load(std::memory_order_relaxed))
        return nullptr;
    if (bytes < kLargeBuffer)
        return std::malloc(bytes ? bytes : 1);
    void* p = nullptr;
    if (posix_memalign(&p, kHugePage, bytes) != 0)
        return nullptr;
#ifdef __linux__
    // Only advice: without huge pages the buffer works the same, slower.
    madvise(p, bytes, MADV_HUGEPAGE);
#endif
    return p;
}

std::size_t setLargeBufferBound(std::size_t bytes)
{
    return bound.exchange(bytes);
}

void freeLargeBuffer(void* p) noexcept
{
    std::free(p);
}
