/*
 * Rotates a palette so that result entry i takes source entry (i + offset) modulo the size.
 */
#include "pal_manip/shiftorder.h"

#include <cstddef>

Palette<unsigned int> shiftPaletteOrder(const Palette<unsigned int>& source, int offset)
{
    Palette<unsigned int> result = source;
    const long long n = static_cast<long long>(source.colors.size());
    if (n == 0)
        return result;
    // This wraps any offset into 0..n − 1. With offset −1 and n = 4, the result is (−1 + 4) % 4 =
    // 3.
    const long long start = ((static_cast<long long>(offset) % n) + n) % n;
    for (long long i = 0; i < n; ++i)
        result.colors[static_cast<std::size_t>(i)] = source.colors[static_cast<std::size_t>((i + start) % n)];
    return result;
}
