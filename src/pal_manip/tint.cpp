/*
 * Computes tinted palettes by turning each opacity percent into a blend factor from 0 to 1 and
 * letting mapPaletteEntries or mapPaletteEntriesAt apply a per-entry blend to the chosen indices.
 * The gradient version converts both end colours into the gradient's space once, then for each
 * entry interpolates them there and converts the result back before blending.
 */
#include "pal_manip/tint.h"

#include "pal_manip/mappaletteentries.h"

Palette<unsigned int> tintPalette(const Palette<unsigned int>& source, const RGBAColor<unsigned int>& tint,
    int opacity, const std::set<int>& restrictTo)
{
    // For example, opacity 40 gives t = 0.4.
    const double t = opacity / 100.0;
    return mapPaletteEntries(source, restrictTo,
        [&tint, t](const RGBAColor<unsigned int>& color) { return interpolateColor(color, tint, t); });
}

Palette<unsigned int> gradientTintPalette(
    const Palette<unsigned int>& source, const GradientTint& gradient, const std::set<int>& restrictTo)
{
    const double o1 = gradient.beginOpacity / 100.0;
    const double o2 = gradient.endOpacity / 100.0;
    double k1[4];
    double k2[4];
    toColorSpace(k1, gradient.beginColor, gradient.space);
    toColorSpace(k2, gradient.endColor, gradient.space);
    // Widened to long long so that the differences with the size_t entry index are signed and
    // cannot overflow int.
    const long long i1 = gradient.beginIndex;
    const long long i2 = gradient.endIndex;
    // A settings text can make both ends the same entry; it takes the begin tint, not 0 / 0.
    const double span = i2 != i1 ? static_cast<double>(i2 - i1) : 0.0;
    return mapPaletteEntriesAt(
        source, restrictTo, [&](std::size_t index, const RGBAColor<unsigned int>& color) {
            const long long i = static_cast<long long>(index);
            // Entries outside begin..end are returned unchanged, so an end one past the last entry
            // tints up to the last one.
            if (i < i1 || i > i2)
                return color;
            // For example, begin 2, end 6 and entry 4 give t = 0.5, and opacities 30 and 70 then
            // blend with 0.5.
            const double t = span != 0.0 ? static_cast<double>(i - i1) / span : 0.0;
            double blended[4];
            interpolateComponents(blended, k1, k2, t);
            const RGBAColor<unsigned int> tint = fromColorSpace(blended, gradient.space);
            return interpolateColor(color, tint, (o2 - o1) * t + o1);
        });
}
