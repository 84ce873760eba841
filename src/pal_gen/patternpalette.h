#pragma once
// Palettes that repeat a source palette's colours in a pattern, with dividers.

#include "model/palette.h"

/// The patterns, in the order of the pattern dialog's combo box.
enum PatternType : int {
    PATTERN_INTERLACING = 0,
    PATTERN_POOR_MANS_DITHERING = 1,
    PATTERN_FULL_EXTRUSION = 2,
    PATTERN_HALF_EXTRUSION = 3,
    PATTERN_BUMPED = 4,
    PATTERN_COUNT = 5
};

/// What the pattern dialog's controls hold.
struct PatternSettings {
    int pattern = PATTERN_INTERLACING; ///< a PatternType; other values give an empty palette
    int width = 1; ///< copies of each colour per group, 0..256
    RGBAColor<unsigned int> divider; ///< colour of the dividers and of the filling
    int dividerSize = 1; ///< divider entries between groups, 0..256
    bool mirror = false; ///< appends the pattern reversed
};

/// The pattern of source's colours. The result never exceeds the limit: source's size when
/// fixPaletteSize is set (a shorter result is then filled with the divider colour), otherwise
/// maximumPaletteSize. An empty source gives an empty palette.
Palette<unsigned int> generatePatternPalette(const Palette<unsigned int>& source,
    const PatternSettings& settings, bool fixPaletteSize, int maximumPaletteSize);
