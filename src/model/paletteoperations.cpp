/*
 * Builds new palettes from a given one and leaves the input untouched. The selection-based
 * operations first reduce the selection to the indices inside the palette. These come out
 * ascending because std::set is sorted, so neighbouring pairs are in order.
 */
#include "model/paletteoperations.h"

#include "utils/colorspace.h"

#include <algorithm>

namespace
{

// The selected indices inside the palette, ascending. A selection can name
// entries a shorter palette installed since no longer has.
std::vector<int> selectedInside(const Palette<unsigned int>& palette, const std::set<int>& selection)
{
    std::vector<int> inside;
    const auto size = static_cast<int>(palette.colors.size());
    for (int index : selection) {
        if (index >= 0 && index < size)
            inside.push_back(index);
    }
    return inside;
}

unsigned int rgbOf(const RGBAColor<unsigned int>& c)
{
    // The masks keep each channel to one byte: a green of 0x12FF gives 0x12.
    return ((c.r >> 8) & 0xFFu) << 16 | ((c.g >> 8) & 0xFFu) << 8 | ((c.b >> 8) & 0xFFu);
}

} // namespace

Palette<unsigned int> appendMirrored(const Palette<unsigned int>& palette)
{
    Palette<unsigned int> result = palette;
    // Reads from palette rather than result, whose iterators the insertion could invalidate; [A,
    // B, C] becomes [A, B, C, C, B, A].
    result.colors.insert(result.colors.end(), palette.colors.rbegin(), palette.colors.rend());
    return result;
}

Palette<unsigned int> reverseOrder(const Palette<unsigned int>& palette)
{
    // A new order of the same colours: name and comment still describe them.
    Palette<unsigned int> result = palette;
    std::reverse(result.colors.begin(), result.colors.end());
    return result;
}

Palette<unsigned int> interpolateBetweenSelected(
    const Palette<unsigned int>& palette, const std::set<int>& selection)
{
    Palette<unsigned int> result = palette;
    const std::vector<int> indices = selectedInside(palette, selection);
    // With fewer than two selected indices inside the palette no pair exists and the copy is
    // returned unchanged.
    for (size_t k = 1; k < indices.size(); ++k) {
        const int a = indices[k - 1];
        const int b = indices[k];
        const RGBAColor<unsigned int>& from = palette.colors[static_cast<size_t>(a)];
        const RGBAColor<unsigned int>& to = palette.colors[static_cast<size_t>(b)];
        // Example: a = 2, b = 5 gives step 1/3, so entry 3 takes t = 1/3 and entry 4 takes t =
        // 2/3; from and to are read from the input palette.
        const double step = 1.0 / (b - a);
        for (int j = 1; j < b - a; ++j)
            result.colors[static_cast<size_t>(a + j)] = interpolateColor(from, to, j * step);
    }
    return result;
}

std::vector<std::pair<int, unsigned int>> selectionTicks(
    const Palette<unsigned int>& palette, const std::set<int>& selection)
{
    std::vector<std::pair<int, unsigned int>> ticks;
    const std::vector<int> indices = selectedInside(palette, selection);
    if (indices.empty())
        return ticks;
    // Example: 10 entries with selection {3, 7} give ticks at 0, 3, 7 and 9; with a single-entry
    // palette and selection {0}, both checks fail and one tick remains.
    const int last = static_cast<int>(palette.colors.size()) - 1;
    if (indices.front() != 0)
        ticks.emplace_back(0, rgbOf(palette.colors.front()));
    for (int index : indices)
        ticks.emplace_back(index, rgbOf(palette.colors[static_cast<size_t>(index)]));
    if (indices.back() != last)
        ticks.emplace_back(last, rgbOf(palette.colors.back()));
    return ticks;
}
