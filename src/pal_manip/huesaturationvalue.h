#pragma once
// Hue, saturation and value of palette entries.

#include "model/palette.h"

#include <set>

/// Each recomputed entry becomes shiftHSV(colour, hue, saturation / 100, value / 100), or with
/// colorize colorizeHSV with the same arguments; hue in degrees -180..180, saturation and value
/// -100..100. restrictTo empty: every entry; otherwise only its indices and the rest is copied.
Palette<unsigned int> adjustHueSaturationValue(const Palette<unsigned int>& source, int hue, int saturation,
    int value, bool colorize, const std::set<int>& restrictTo);
