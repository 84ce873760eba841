#pragma once
// Palettes from a cosine per channel, a + b × cos(2π (c × t + d)).

#include "model/palette.h"

#include <array>

/// a, b, c and d of red, then of green, then of blue.
using CosineCoefficients = std::array<double, 12>;

/// size opaque entries (none when size ≤ 0); entry i has t = i / size with keepAspect, else i / 256
/// (a period of 256 entries whatever the size), and each channel clamp(trunc((cos((t × c + d) × 2π)
/// × b + a) × 65535), 0, 65535).
Palette<unsigned int> generateCosinePalette(
    const CosineCoefficients& coefficients, int size, bool keepAspect);
