#pragma once
// Colour-space conversions by the published formulas (sRGB companding, CIE XYZ
// against D65, Lab, LCH, Luv, Yxy, Hunter Lab, HSL, HSV, CMY, CMYK).
// RGB is on the 0..255 scale throughout; every other space keeps its own
// scale (XYZ 0..100, HSL saturation and lightness in percent, HSV 0..1).
// Nothing here clamps: out-of-gamut input gives out-of-gamut output.

#include <array>

namespace colorconv
{

/// Three components of one colour, in the order the space names them.
using Triple = std::array<double, 3>;

/// Four components: cyan, magenta, yellow, black (each 0..1).
using Cmyk = std::array<double, 4>;

/// D65 reference white, XYZ on the 0..100 scale.
inline constexpr Triple whiteD65 { 95.047, 100.0, 108.883 };

/// Wraps a hue in degrees into [0, 360); NaN and infinite hues become 0.
double wrapHue(double degrees);

/// sRGB (0..255) to CIE XYZ (0..100) through companding and the D65 matrix.
Triple xyzFromRgb(const Triple& rgb);
/// CIE XYZ (0..100) to sRGB (0..255), not clamped.
Triple rgbFromXyz(const Triple& xyz);

/// CIE XYZ to CIE L*a*b* against the D65 white.
Triple labFromXyz(const Triple& xyz);
/// CIE L*a*b* to CIE XYZ against the D65 white.
Triple xyzFromLab(const Triple& lab);

/// L*a*b* to L*, chroma, hue in degrees [0, 360).
Triple lchFromLab(const Triple& lab);
/// L*, chroma, hue in degrees to L*a*b*.
Triple labFromLch(const Triple& lch);

/// CIE XYZ to CIE L*u*v* against the D65 white; black gives u* = v* = 0.
Triple luvFromXyz(const Triple& xyz);
/// CIE L*u*v* to CIE XYZ; L* = 0 gives black.
Triple xyzFromLuv(const Triple& luv);

/// CIE XYZ to Y, x, y; black gives x = y = 0.
Triple yxyFromXyz(const Triple& xyz);
/// Y, x, y to CIE XYZ; y = 0 gives black.
Triple xyzFromYxy(const Triple& yxy);

/// CIE XYZ to Hunter L, a, b; black gives a = b = 0.
Triple hunterLabFromXyz(const Triple& xyz);
/// Hunter L, a, b to CIE XYZ; L = 0 gives black.
Triple xyzFromHunterLab(const Triple& hunter);

/// RGB (0..255) to hue in degrees, saturation and lightness in percent.
Triple hslFromRgb(const Triple& rgb);
/// Hue in degrees (any value), saturation and lightness in percent to RGB (0..255).
Triple rgbFromHsl(const Triple& hsl);

/// RGB (0..255) to hue in degrees, saturation and value 0..1.
Triple hsvFromRgb(const Triple& rgb);
/// Hue in degrees (any value), saturation and value 0..1 to RGB (0..255).
Triple rgbFromHsv(const Triple& hsv);

/// RGB (0..255) to cyan, magenta, yellow 0..1.
Triple cmyFromRgb(const Triple& rgb);
/// Cyan, magenta, yellow 0..1 to RGB (0..255).
Triple rgbFromCmy(const Triple& cmy);

/// CMY to CMYK with the black taken out; black gives (0, 0, 0, 1).
Cmyk cmykFromCmy(const Triple& cmy);
/// CMYK back to CMY.
Triple cmyFromCmyk(const Cmyk& cmyk);

} // namespace colorconv
