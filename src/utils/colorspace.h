#pragma once
// Colours in the colour spaces the dialogs offer, and the small colour helpers
// (interpolation, HSV shift and colorize) used throughout.

#include "model/palette.h"
#include "utils/rgbacolor.h"

#include <array>
#include <vector>

/// The colour spaces, in the order of their combo boxes; a combo index is a
/// ColorSpaceType. Any other value is treated as RGB.
enum ColorSpaceType : int {
    COLORSPACE_RGB = 0,
    COLORSPACE_XYZ = 1,
    COLORSPACE_HSL = 2,
    COLORSPACE_LAB = 3,
    COLORSPACE_LCH = 4,
    COLORSPACE_LUV = 5,
    COLORSPACE_YXY = 6,
    COLORSPACE_CMY = 7,
    COLORSPACE_CMYK = 8,
    COLORSPACE_HSV = 9,
    COLORSPACE_HSB = 10,
    COLORSPACE_HUNTERLAB = 11,
    COLORSPACE_COUNT = 12
};

/// Name and component names of one colour space, as shown to the user.
struct ColorSpaceDescriptor {
    const char* name; ///< e.g. "Lab"
    const char* components[4]; ///< component names; "" as the fourth means three components
};

/// One entry per colour space, in ColorSpaceType order.
extern const std::array<ColorSpaceDescriptor, COLORSPACE_COUNT> colorSpaceTable;

/// The four coordinates of one colour in a colour space.
using ColorSpaceComponents = std::array<double, 4>;

/// Converts a colour into a space: RGB gives channel / 65535 with alpha
/// fourth; CMYK gives black fourth; every other space 0 fourth.
void toColorSpace(double out[4], const RGBAColor<unsigned int>& colour, ColorSpaceType space);

/// Converts four coordinates of a space back to an opaque colour, each
/// channel clamped to 0..65535 (NaN gives 0).
RGBAColor<unsigned int> fromColorSpace(const double in[4], ColorSpaceType space);

/// toColorSpace of every entry, in order.
std::vector<ColorSpaceComponents> paletteToColorSpace(
    const Palette<unsigned int>& palette, ColorSpaceType space);

/// fromColorSpace of every record, in order, as a palette without attributes.
Palette<unsigned int> paletteFromColorSpace(
    const std::vector<ColorSpaceComponents>& components, ColorSpaceType space);

/// a * (1 - t) + b * t per channel including alpha, truncated and clamped to
/// 0..65535 (NaN gives 0).
RGBAColor<unsigned int> interpolateColor(
    const RGBAColor<unsigned int>& a, const RGBAColor<unsigned int>& b, double t);

/// Blends towards previous for t < 0 (t + 1 between previous and current),
/// towards next for t > 0, and gives current for t = 0.
RGBAColor<unsigned int> interpolateColor(const RGBAColor<unsigned int>& previous,
    const RGBAColor<unsigned int>& current, const RGBAColor<unsigned int>& next, double t);

/// out[i] = a[i] * (1 - t) + b[i] * t for the four coordinates.
void interpolateComponents(double out[4], const double a[4], const double b[4], double t);

/// Shifts hue by dh degrees (wrapped into [0, 360)), saturation by ds and
/// value by dv (each clamped to 0..1); a NaN component or a NaN or infinite
/// hue becomes 0. The result is opaque.
RGBAColor<unsigned int> shiftHSV(const RGBAColor<unsigned int>& colour, double dh, double ds, double dv);

/// As shiftHSV, but sets the hue to dh (wrapped into [0, 360)) instead of shifting it.
RGBAColor<unsigned int> colorizeHSV(const RGBAColor<unsigned int>& colour, double dh, double ds, double dv);
