#pragma once
// Ordering palette entries by a weighted sum of their components in a colour space.

#include "model/palette.h"
#include "utils/colorspace.h"

#include <array>
#include <vector>

/// A reordered palette and where each old entry went.
struct SortedPalette {
    Palette<unsigned int> palette; ///< the source's exact colours in the new order, no attributes
    std::vector<int> indexMapping; ///< new index of each old index; a permutation of 0..n-1
};

/// Sorts the entries ascending by (Σ w_k × c_k / 65535) / Σ w_k with w_k = weights[k] / 100
/// (weights 0..100) and c_k the components in space; equal keys keep their order, all weights 0
/// (or a key that is not a number) count as key 0. invert reverses the sorted order.
SortedPalette sortPaletteColors(const Palette<unsigned int>& source, ColorSpaceType space,
    const std::array<int, 4>& weights, bool invert);
