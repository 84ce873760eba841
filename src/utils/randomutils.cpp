#include "utils/randomutils.h"

#include <cstdint>
#include <cstdlib>

int uniformRandomBelow(int n)
{
    if (n < 2)
        return 0;
    const std::uint64_t bound = static_cast<std::uint64_t>(n);
    const std::uint64_t base = static_cast<std::uint64_t>(RAND_MAX) + 1;
    // Enough rand() digits in base RAND_MAX + 1 to cover n: one on glibc, up to three where
    // RAND_MAX is 32767. At most three digits of at most 2^31 fit easily in 64 bits.
    std::uint64_t span = 1;
    int digits = 0;
    while (span < bound) {
        span *= base;
        ++digits;
    }
    // Values at or above the last whole multiple of n would favour small results: draw again.
    const std::uint64_t limit = span - span % bound;
    for (;;) {
        std::uint64_t value = 0;
        for (int i = 0; i < digits; ++i)
            value = value * base + static_cast<std::uint64_t>(std::rand());
        if (value < limit)
            return static_cast<int>(value % bound);
    }
}
