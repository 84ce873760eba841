#pragma once
// Blending palette entries towards a tint colour: one colour and opacity for every entry, or a
// colour and opacity that run from a begin entry to an end entry.

#include "model/palette.h"
#include "utils/colorspace.h"

#include <set>

/// Each recomputed entry becomes interpolateColor(entry, tint, opacity / 100); opacity 0..100.
/// restrictTo empty: every entry; otherwise only its indices and the rest is copied.
Palette<unsigned int> tintPalette(const Palette<unsigned int>& source, const RGBAColor<unsigned int>& tint,
    int opacity, const std::set<int>& restrictTo);

/// The controls of a gradient tint.
struct GradientTint {
    RGBAColor<unsigned int> beginColor; ///< tint at the begin index
    RGBAColor<unsigned int> endColor; ///< tint at the end index
    int beginOpacity = 0; ///< percent 0..100
    int endOpacity = 0; ///< percent 0..100
    int beginIndex = 0; ///< first entry tinted
    int endIndex = 0; ///< last entry tinted; may be one past the last entry
    ColorSpaceType space = COLORSPACE_RGB; ///< where the two tint colours are blended
};

/// Entries from beginIndex to endIndex (and in restrictTo, unless it is empty) are blended towards
/// the tint colour interpolated in the gradient's space at t = (i - begin) / (end - begin), with
/// the opacity interpolated likewise; equal begin and end give t = 0. Other entries are copied.
Palette<unsigned int> gradientTintPalette(
    const Palette<unsigned int>& source, const GradientTint& gradient, const std::set<int>& restrictTo);
