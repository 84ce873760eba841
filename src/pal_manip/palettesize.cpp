/*
 * Changes a palette's number of entries. resizePalette handles itself a size below 1, an unchanged
 * size and an empty source; it sends longer targets to extend and shorter ones to reduce, and each
 * of those switches on the method index. The sampling methods map target entry k to
 * resizePosition(k, n, m), which spreads the positions evenly from 0 to n − 1, and entryAt turns a
 * position into a valid index. Only interpolation and averaging make new colours; every other
 * method copies entries exactly.
 */
#include "pal_manip/palettesize.h"

#include "utils/colorspace.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace
{

using Color = RGBAColor<unsigned int>;

// Entry index of a non-negative position, truncated, never past the last entry.
std::size_t entryAt(double position, std::size_t n)
{
    // n must be at least 1, which resizePalette ensures before calling. Example: position 4.7 with
    // n = 4 gives min(4, 3) = 3.
    return std::min(static_cast<std::size_t>(position), n - 1);
}

void appendCopies(Palette<unsigned int>& palette, std::size_t count, const Color& color)
{
    palette.colors.insert(palette.colors.end(), count, color);
}

void appendRange(
    Palette<unsigned int>& palette, const Palette<unsigned int>& source, std::size_t from, std::size_t to)
{
    palette.colors.insert(palette.colors.end(), source.colors.begin() + static_cast<std::ptrdiff_t>(from),
        source.colors.begin() + static_cast<std::ptrdiff_t>(to));
}

// The 8-bit mean of the entries between positions low and high: those strictly inside count
// fully, the two at the ends by the part of their cell the stretch covers.
Color averageBetween(const Palette<unsigned int>& source, double low, double high)
{
    const std::size_t n = source.colors.size();
    // Example: low 0, high 1.5 gives first 0 and last 2. Entries 0 and 1 weigh 1, and entry 2
    // weighs 1 − (2 − 1.5) = 0.5.
    const std::size_t first = entryAt(std::floor(low), n);
    const std::size_t last = entryAt(std::ceil(high), n);
    double weights = 0.0;
    double sums[3] = { 0.0, 0.0, 0.0 };
    for (std::size_t j = first; j <= last; ++j) {
        double weight = 1.0;
        if (j == first)
            weight -= low - static_cast<double>(first);
        if (j == last)
            weight -= static_cast<double>(last) - high;
        // Skips weights of zero or below, and NaN too, since the test is negated.
        if (!(weight > 0.0))
            continue;
        const Color& c = source.colors[j];
        // The integer division drops each channel's low byte before weighting, so the mean is
        // taken in 8-bit steps.
        sums[0] += weight * (c.r / 256);
        sums[1] += weight * (c.g / 256);
        sums[2] += weight * (c.b / 256);
        weights += weight;
    }
    // When nothing carried weight, the first covered entry is returned unchanged.
    if (!(weights > 0.0))
        return source.colors[first];
    // The mean is truncated and then moved back to the high byte: 127.9 becomes 127, then 32512.
    // Alpha is set to fully opaque.
    const auto channel = [weights](double sum) { return static_cast<unsigned int>(sum / weights) * 256; };
    return Color(channel(sums[0]), channel(sums[1]), channel(sums[2]), 65535);
}

Palette<unsigned int> extend(
    const Palette<unsigned int>& source, std::size_t m, int method, const Color& background)
{
    const std::size_t n = source.colors.size();
    const int count = static_cast<int>(m);
    const int size = static_cast<int>(n);
    Palette<unsigned int> result;
    result.colors.reserve(m);
    switch (method) {
    case EXTEND_DUPLICATE:
        for (int k = 0; k < count; ++k)
            result.colors.push_back(source.colors[entryAt(resizePosition(k, size, count) + 0.5, n)]);
        break;
    case EXTEND_BACKGROUND_GAPS: {
        std::size_t previous = 0;
        for (int k = 0; k < count; ++k) {
            const std::size_t i = entryAt(resizePosition(k, size, count), n);
            // Positions are truncated, and a target that lands on the same entry as the one before
            // it gets background. With n = 3 and m = 5, the indices 0, 0, 1, 1, 2 give A, bg, B,
            // bg, C.
            result.colors.push_back(k > 0 && i == previous ? background : source.colors[i]);
            previous = i;
        }
        break;
    }
    case EXTEND_APPEND_LAST:
        // Copying the whole source keeps its attributes; resize then pads with the last entry.
        result = source;
        result.colors.resize(m, source.colors[n - 1]);
        break;
    case EXTEND_PREPEND_FIRST:
        // m − n is positive here because extend is only called for m > n.
        appendCopies(result, m - n, source.colors[0]);
        appendRange(result, source, 0, n);
        break;
    case EXTEND_CENTER_FIRST_LAST:
        // The floor of half the extra goes in front and the rest behind. With n = 3 and m = 8
        // there are 2 copies of the first entry, the 3 entries, then 3 copies of the last.
        appendCopies(result, (m - n) / 2, source.colors[0]);
        appendRange(result, source, 0, n);
        result.colors.resize(m, source.colors[n - 1]);
        break;
    case EXTEND_APPEND_BACKGROUND:
        result = source;
        result.colors.resize(m, background);
        break;
    case EXTEND_PREPEND_BACKGROUND:
        appendCopies(result, m - n, background);
        appendRange(result, source, 0, n);
        break;
    case EXTEND_CENTER_BACKGROUND:
        appendCopies(result, (m - n) / 2, background);
        appendRange(result, source, 0, n);
        result.colors.resize(m, background);
        break;
    // Any index not listed above interpolates.
    default: // EXTEND_INTERPOLATE
        for (int k = 0; k < count; ++k) {
            const double q = resizePosition(k, size, count);
            const double below = std::floor(q);
            const Color& a = source.colors[entryAt(below, n)];
            const double above = std::ceil(q);
            // A position past the last entry blends that entry with itself. Otherwise q = 1.25
            // blends entries 1 and 2 with fraction 0.25.
            const Color& b = above > static_cast<double>(n - 1) ? a : source.colors[entryAt(above, n)];
            result.colors.push_back(interpolateColor(a, b, q - below));
        }
        break;
    }
    return result;
}

Palette<unsigned int> reduce(const Palette<unsigned int>& source, std::size_t m, int method)
{
    const std::size_t n = source.colors.size();
    // Positive, because reduce is only called for m < n.
    const std::size_t d = n - m;
    const int count = static_cast<int>(m);
    const int size = static_cast<int>(n);
    Palette<unsigned int> result;
    result.colors.reserve(m);
    switch (method) {
    case REDUCE_AVERAGE:
        // The first entry is copied. Each later target averages the stretch from the previous
        // sample position to its own; with n = 5 and m = 3, target 1 averages entries 0 to 2
        // equally.
        result.colors.push_back(source.colors[0]);
        for (int k = 1; k < count; ++k) {
            result.colors.push_back(
                averageBetween(source, resizePosition(k - 1, size, count), resizePosition(k, size, count)));
        }
        break;
    case REDUCE_PRUNE_BACK:
        appendRange(result, source, 0, m);
        break;
    case REDUCE_PRUNE_FRONT:
        appendRange(result, source, d, n);
        break;
    case REDUCE_PRUNE_SIDES:
        // Drops the floor of half the excess in front and the rest behind. With n = 10 and m = 5,
        // entries 2 to 6 are kept.
        appendRange(result, source, d / 2, d / 2 + m);
        break;
    case REDUCE_PRUNE_CENTER:
        // Keeps the first m / 2 entries and the last m − m / 2. With n = 10 and m = 5, that is
        // entries 0, 1 and 7 to 9.
        appendRange(result, source, 0, m / 2);
        appendRange(result, source, d + m / 2, n);
        break;
    default: // REDUCE_NEAREST
        for (int k = 0; k < count; ++k)
            result.colors.push_back(source.colors[entryAt(resizePosition(k, size, count), n)]);
        break;
    }
    return result;
}

} // namespace

double resizePosition(int k, int n, int m)
{
    // A single target avoids dividing by zero and samples entry 0.
    if (m <= 1)
        return 0.0;
    // Example: k = 2, n = 5, m = 3 gives 2 × 4 / 2 = 4, the last entry.
    return static_cast<double>(k) * static_cast<double>(n - 1) / static_cast<double>(m - 1);
}

Palette<unsigned int> resizePalette(const Palette<unsigned int>& source, int size, int extension,
    int reduction, const RGBAColor<unsigned int>& background)
{
    // The result is an empty palette without the source's attributes.
    if (size < 1)
        return Palette<unsigned int>();
    const std::size_t m = static_cast<std::size_t>(size);
    const std::size_t n = source.colors.size();
    if (m == n)
        return source;
    if (n == 0) {
        // Nothing to stretch: the appending methods still keep the source's name.
        const bool keepsAttributes = extension == EXTEND_APPEND_LAST || extension == EXTEND_APPEND_BACKGROUND;
        // Copying the source keeps its attributes; assign then replaces its zero entries with m
        // background entries.
        Palette<unsigned int> result = keepsAttributes ? source : Palette<unsigned int>();
        result.colors.assign(m, background);
        return result;
    }
    return m > n ? extend(source, m, extension, background) : reduce(source, m, reduction);
}
