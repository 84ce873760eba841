#include "model/selectionpattern.h"

#include <algorithm>
#include <cstdint>

std::set<int> selectionPattern(int begin, int end, int setNumber, int skipNumber, int paletteSize)
{
    std::set<int> selected;
    // 64 bits: a run and a gap of 65535 each past an end near INT_MAX must not wrap around.
    const std::int64_t run = std::max(setNumber, 1);
    const std::int64_t gap = std::max(skipNumber, 0);
    const std::int64_t last = std::min<std::int64_t>(end, std::int64_t(paletteSize) - 1);
    for (std::int64_t start = std::max(begin, 0); start <= last; start += run + gap) {
        const std::int64_t stop = std::min(start + run - 1, last);
        for (std::int64_t i = start; i <= stop; ++i)
            selected.insert(selected.end(), static_cast<int>(i));
    }
    return selected;
}
