/*
 * Recomputes brightness and contrast on the 8-bit high byte of each channel, while
 * mapPaletteEntries decides which entries are touched.
 */
#include "pal_manip/brightnesscontrast.h"

#include "pal_manip/mappaletteentries.h"

#include <algorithm>

double contrastFactor(int contrast)
{
    const double c = contrast;
    // Contrast 0 gives 255 × 259 / (259 × 255) = 1, and contrast 255 gives 510 × 259 / (4 × 255) ≈
    // 129.5.
    return (c + 255.0) * 259.0 / ((259.0 - c) * 255.0);
}

Palette<unsigned int> adjustBrightnessContrast(
    const Palette<unsigned int>& source, int brightness, int contrast, const std::set<int>& restrictTo)
{
    const double factor = contrastFactor(contrast);
    const double offset = 128.0 + brightness;
    const auto channel = [factor, offset](unsigned int c) {
        // For example, with c = 0xC800 (200), brightness 10 and contrast 0: (200 − 128) × 1 + 138
        // = 210, which is stored as 210 × 256.
        const double v = (static_cast<double>(c / 256) - 128.0) * factor + offset;
        // The cast truncates towards zero before clamping, so -0.5 becomes 0, not -1.
        return static_cast<unsigned int>(std::clamp(static_cast<int>(v), 0, 255)) * 256;
    };
    return mapPaletteEntries(source, restrictTo, [&channel](const RGBAColor<unsigned int>& color) {
        // Alpha is not adjusted but still loses its low byte.
        return RGBAColor<unsigned int>(
            channel(color.r), channel(color.g), channel(color.b), color.a / 256 * 256);
    });
}
