#pragma once
// The "selected only" rule shared by the palette manipulations.

#include "model/palette.h"

#include <cstddef>
#include <set>

/// A new palette of the same length without attributes: entry i is change(i, source entry i) when
/// restrictTo is empty or holds i, else a copy of source entry i.
template <typename Change>
Palette<unsigned int> mapPaletteEntriesAt(
    const Palette<unsigned int>& source, const std::set<int>& restrictTo, Change change)
{
    Palette<unsigned int> result;
    result.colors.reserve(source.colors.size());
    const bool all = restrictTo.empty();
    for (std::size_t i = 0; i < source.colors.size(); ++i) {
        const RGBAColor<unsigned int>& color = source.colors[i];
        const bool recompute = all || restrictTo.count(static_cast<int>(i)) != 0;
        result.colors.push_back(recompute ? change(i, color) : color);
    }
    return result;
}

/// As mapPaletteEntriesAt for a change that depends on the colour alone.
template <typename Change>
Palette<unsigned int> mapPaletteEntries(
    const Palette<unsigned int>& source, const std::set<int>& restrictTo, Change change)
{
    return mapPaletteEntriesAt(source, restrictTo,
        [&change](std::size_t, const RGBAColor<unsigned int>& color) { return change(color); });
}
