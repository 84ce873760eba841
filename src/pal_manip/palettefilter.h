#pragma once
// Sharpening and blurring a palette along its index axis: each component of each entry, taken in
// a colour space, becomes a weighted mean of its neighbours.

#include "model/palette.h"
#include "utils/colorspace.h"

#include <array>
#include <set>
#include <vector>

/// The two kernel families.
enum class PaletteFilterKind { Sharpen, Blur };

/// The kernel shapes of a family, in the order of the dialogs' method lists.
enum PaletteFilterMethod : int {
    FILTER_LINEAR = 0, ///< sharpen: -1 around the centre; blur: the running mean
    FILTER_GAUSS = 1, ///< Gaussian sides
    FILTER_METHOD_COUNT = 2
};

/// The 2r + 1 weights of the offsets -r..r (radius 0 and below: the single weight 1). Gaussian weights are
/// exp(-x² / 2) / sqrt(2π) with x = (j / r) × 3 / (r + 1); a sharpen kernel has negative sides and
/// a centre that makes it sum to 1. Any method but FILTER_GAUSS is FILTER_LINEAR.
std::vector<double> paletteFilterKernel(PaletteFilterKind kind, int method, int radius);

/// Filters every component k of the entries in space with radius sizes[k] (0 leaves it; sizes
/// 0..255): the kernel's weights on the neighbours that exist (with wrap, indices wrap around the
/// palette) divided by the sum of those weights, then raised to 0 where negative. Entries outside
/// restrictTo (when it is not empty) keep their components. Every entry comes back through the
/// clamped fromColorSpace, opaque.
Palette<unsigned int> filterPalette(const Palette<unsigned int>& source, PaletteFilterKind kind,
    ColorSpaceType space, int method, bool wrap, const std::array<int, 4>& sizes,
    const std::set<int>& restrictTo);
