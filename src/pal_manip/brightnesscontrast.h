#pragma once
// Brightness and contrast of palette entries, on their 8-bit high bytes.

#include "model/palette.h"

#include <set>

/// The contrast factor (C + 255) × 259 / ((259 − C) × 255) for contrast C in -255..255.
double contrastFactor(int contrast);

/// Each recomputed channel c becomes clamp(trunc((c / 256 − 128) × F + 128 + brightness), 0, 255) × 256,
/// alpha (a / 256) × 256; brightness and contrast in -255..255. restrictTo empty: every entry is
/// recomputed; otherwise only its indices and the rest is copied.
Palette<unsigned int> adjustBrightnessContrast(
    const Palette<unsigned int>& source, int brightness, int contrast, const std::set<int>& restrictTo);
