/*
 * Copies entries of a source palette in fins: each fin takes finHeight + 1 entries stepping by the
 * inner increment, each next fin starts the between increment further on, and every index wraps
 * into the source.
 */
#include "pal_gen/persianraster.h"

#include <QtGlobal>

namespace
{

// A modulo rather than repeated subtraction: a one-entry source with large
// increments would otherwise take billions of steps.
qint64 wrap(qint64 value, qint64 n)
{
    // C++ % keeps the sign of the dividend, so -3 % 5 is -3, and adding n maps it to 2.
    const qint64 r = value % n;
    return r < 0 ? r + n : r;
}

} // namespace

Palette<unsigned int> generatePersianRaster(const Palette<unsigned int>& source, int offset, int finHeight,
    int betweenIncrement, int innerIncrement, int size)
{
    Palette<unsigned int> palette;
    const auto n = static_cast<qint64>(source.colors.size());
    if (n == 0 || size <= 0)
        return palette;
    palette.colors.reserve(static_cast<size_t>(size));
    qint64 start = wrap(offset, n);
    qint64 index = start;
    int step = 0;
    for (int i = 0; i < size; ++i) {
        palette.colors.push_back(source.colors[static_cast<size_t>(index)]);
        index = wrap(index + innerIncrement, n);
        // With finHeight 2, step reaches 3 after the third entry, so each fin holds three entries
        // before start moves.
        if (++step > finHeight) {
            start = wrap(start + betweenIncrement, n);
            index = start;
            step = 0;
        }
    }
    return palette;
}
