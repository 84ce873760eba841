/*
 * Holds the per-colour formulas behind the colour spaces: RGB on a 0..255 scale, XYZ scaled so
 * white has Y = 100, and Lab, LCH, Luv, Yxy and Hunter Lab built on XYZ with whiteD65 as
 * reference, while HSL, HSV, CMY and CMYK come straight from RGB. Each space has a forward and an
 * inverse function, and composite spaces are reached by chaining them. Computed hues, and hues fed
 * to rgbFromHsl and rgbFromHsv, pass through wrapHue so they land in [0, 360). Several functions
 * special-case black or degenerate coordinates and return zeros instead of dividing by zero.
 */
#include "utils/colorspace/conversions.h"

#include <algorithm>
#include <cmath>

namespace colorconv
{

namespace
{

constexpr double kPi = 3.14159265358979323846;

// CIE constants as exact fractions (Lindbloom) for Luv; Lab keeps the
// classic rounded 0.008856 / 7.787 pair its published formula uses.
constexpr double kLuvEpsilon = 216.0 / 24389.0;
constexpr double kLuvKappa = 24389.0 / 27.0;
constexpr double kLabEpsilon = 0.008856;
constexpr double kLabSlope = 7.787;

double compand(double linear)
{
    // Two pieces: a line of slope 12.92 up to linear 0.0031308 and a 1/2.4 power above it;
    // linearize inverts it, with its own break at 0.04045.
    return linear > 0.0031308 ? 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055 : 12.92 * linear;
}

double linearize(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double labF(double t)
{
    // Below kLabEpsilon the cube root is replaced by a line of slope kLabSlope; labFInverse tests
    // the cube of f against the same threshold to pick the matching branch.
    return t > kLabEpsilon ? std::cbrt(t) : kLabSlope * t + 16.0 / 116.0;
}

double labFInverse(double f)
{
    const double cube = f * f * f;
    return cube > kLabEpsilon ? cube : (f - 16.0 / 116.0) / kLabSlope;
}

// u' and v' chromaticities of a colour; callers keep black away, where the
// denominator vanishes.
void luvChromaticity(const Triple& xyz, double& uPrime, double& vPrime)
{
    const double denominator = xyz[0] + 15.0 * xyz[1] + 3.0 * xyz[2];
    uPrime = 4.0 * xyz[0] / denominator;
    vPrime = 9.0 * xyz[1] / denominator;
}

// Hue in degrees of an RGB colour on any common scale, 0 for grays. Ties go
// to red, then green, as in the usual six-sector formula.
double sectorHue(double r, double g, double b, double max, double delta)
{
    // Grays have no hue; returning 0 also avoids dividing by a zero delta below.
    if (delta == 0.0)
        return 0.0;
    double h;
    // With r 1, g 0.5, b 0: max is r, delta is 1 and h = 0.5 × 60 = 30; g below b makes h
    // negative, which wrapHue folds into [0, 360).
    if (max == r)
        h = (g - b) / delta * 60.0;
    else if (max == g)
        h = (b - r) / delta * 60.0 + 120.0;
    else
        h = (r - g) / delta * 60.0 + 240.0;
    return wrapHue(h);
}

// Sector 0..5 of a wrapped hue; the min guards against h / 60 rounding up to 6.
int hueSector(double wrappedHue, double& fraction)
{
    const double x = wrappedHue / 60.0;
    const int sector = std::min(static_cast<int>(x), 5);
    fraction = x - sector;
    return sector;
}

} // namespace

double wrapHue(double degrees)
{
    // fmod of an infinity or NaN is NaN, so those inputs map to 0.
    if (!std::isfinite(degrees))
        return 0.0;
    // fmod keeps the sign of degrees: -30 stays -30, then adding 360 gives 330.
    double h = std::fmod(degrees, 360.0);
    if (h < 0.0)
        h += 360.0;
    // A tiny negative remainder plus 360 can round to exactly 360.
    if (h >= 360.0)
        h = 0.0;
    return h;
}

Triple xyzFromRgb(const Triple& rgb)
{
    // Each channel is scaled to 0..1, linearised and multiplied by 100, so white (255, 255, 255)
    // gives Y of about 100, since the middle row of the matrix sums to about 1.
    const double r = linearize(rgb[0] / 255.0) * 100.0;
    const double g = linearize(rgb[1] / 255.0) * 100.0;
    const double b = linearize(rgb[2] / 255.0) * 100.0;
    return { r * 0.4124564 + g * 0.3575761 + b * 0.1804375, r * 0.2126729 + g * 0.7151522 + b * 0.072175,
        r * 0.0193339 + g * 0.119192 + b * 0.9503041 };
}

Triple rgbFromXyz(const Triple& xyz)
{
    // Undoes the × 100 of xyzFromRgb before the inverse matrix; results outside 0..255 are left
    // for the caller to clamp.
    const double x = xyz[0] / 100.0;
    const double y = xyz[1] / 100.0;
    const double z = xyz[2] / 100.0;
    const double r = x * 3.2404542 + y * -1.5371385 + z * -0.4985314;
    const double g = x * -0.969266 + y * 1.8760108 + z * 0.041556;
    const double b = x * 0.0556434 + y * -0.2040259 + z * 1.0572252;
    return { compand(r) * 255.0, compand(g) * 255.0, compand(b) * 255.0 };
}

Triple labFromXyz(const Triple& xyz)
{
    const double fx = labF(xyz[0] / whiteD65[0]);
    const double fy = labF(xyz[1] / whiteD65[1]);
    const double fz = labF(xyz[2] / whiteD65[2]);
    // White divides to 1 on every axis and labF(1) = 1, so it gets L = 100 and a = b = 0.
    return { 116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz) };
}

Triple xyzFromLab(const Triple& lab)
{
    const double fy = (lab[0] + 16.0) / 116.0;
    const double fx = lab[1] / 500.0 + fy;
    const double fz = fy - lab[2] / 200.0;
    return { labFInverse(fx) * whiteD65[0], labFInverse(fy) * whiteD65[1], labFInverse(fz) * whiteD65[2] };
}

Triple lchFromLab(const Triple& lab)
{
    const double c = std::sqrt(lab[1] * lab[1] + lab[2] * lab[2]);
    // atan2 gives -180..180 degrees here; wrapHue moves the negative half to 180..360.
    const double h = wrapHue(std::atan2(lab[2], lab[1]) * 180.0 / kPi);
    return { lab[0], c, h };
}

Triple labFromLch(const Triple& lch)
{
    // The hue is not wrapped because cos and sin accept any angle.
    const double radians = lch[2] * kPi / 180.0;
    return { lch[0], lch[1] * std::cos(radians), lch[1] * std::sin(radians) };
}

Triple luvFromXyz(const Triple& xyz)
{
    const double yr = xyz[1] / whiteD65[1];
    // White has yr = 1 and L = 116 − 16 = 100; dark colours take the linear kappa segment instead
    // of the cube root.
    const double l = yr > kLuvEpsilon ? 116.0 * std::cbrt(yr) - 16.0 : kLuvKappa * yr;
    // Black has no chromaticity; its u* and v* are 0.
    if (xyz[0] + 15.0 * xyz[1] + 3.0 * xyz[2] == 0.0)
        return { l, 0.0, 0.0 };
    double up, vp, upWhite, vpWhite;
    luvChromaticity(xyz, up, vp);
    luvChromaticity(whiteD65, upWhite, vpWhite);
    return { l, 13.0 * l * (up - upWhite), 13.0 * l * (vp - vpWhite) };
}

Triple xyzFromLuv(const Triple& luv)
{
    const double l = luv[0];
    // L = 0 would divide by 13 × l below, so it returns black directly.
    if (l == 0.0)
        return { 0.0, 0.0, 0.0 };
    const double y
        = (l > kLuvKappa * kLuvEpsilon ? std::pow((l + 16.0) / 116.0, 3.0) : l / kLuvKappa) * whiteD65[1];
    double upWhite, vpWhite;
    luvChromaticity(whiteD65, upWhite, vpWhite);
    const double up = luv[1] / (13.0 * l) + upWhite;
    const double vp = luv[2] / (13.0 * l) + vpWhite;
    // Only coordinates no real colour has reach v' = 0; give black rather than infinities.
    if (vp == 0.0)
        return { 0.0, 0.0, 0.0 };
    return { y * 9.0 * up / (4.0 * vp), y, y * (12.0 - 3.0 * up - 20.0 * vp) / (4.0 * vp) };
}

Triple yxyFromXyz(const Triple& xyz)
{
    const double sum = xyz[0] + xyz[1] + xyz[2];
    // With no light the chromaticity is undefined; x and y become 0 and Y is kept.
    if (sum == 0.0)
        return { xyz[1], 0.0, 0.0 };
    return { xyz[1], xyz[0] / sum, xyz[1] / sum };
}

Triple xyzFromYxy(const Triple& yxy)
{
    const double bigY = yxy[0];
    const double x = yxy[1];
    const double y = yxy[2];
    // y = 0 only comes from black (or nonsense input); no finite XYZ fits it.
    if (y == 0.0)
        return { 0.0, 0.0, 0.0 };
    return { x * bigY / y, bigY, (1.0 - x - y) * bigY / y };
}

Triple hunterLabFromXyz(const Triple& xyz)
{
    // Y below 0 would take the square root of a negative and Y = 0 would divide by zero, so both
    // give all zeros.
    if (xyz[1] <= 0.0)
        return { 0.0, 0.0, 0.0 };
    const double root = std::sqrt(xyz[1]);
    // For Y = 100 the root is 10 and L = 100.
    return { 10.0 * root, 17.5 * (1.02 * xyz[0] - xyz[1]) / root, 7.0 * (xyz[1] - 0.847 * xyz[2]) / root };
}

Triple xyzFromHunterLab(const Triple& hunter)
{
    // sqrt(Y) is L / 10, so the inverse needs no division by it and black
    // (L = 0) comes back as black.
    const double root = hunter[0] / 10.0;
    const double y = root * root;
    return { (hunter[1] / 17.5 * root + y) / 1.02, y, -(hunter[2] / 7.0 * root - y) / 0.847 };
}

Triple hslFromRgb(const Triple& rgb)
{
    const double r = rgb[0] / 255.0;
    const double g = rgb[1] / 255.0;
    const double b = rgb[2] / 255.0;
    const double max = std::max({ r, g, b });
    const double min = std::min({ r, g, b });
    const double delta = max - min;
    const double l = (max + min) / 2.0;
    if (delta == 0.0)
        return { 0.0, 0.0, l * 100.0 };
    // For inputs in 0..255, delta > 0 keeps l strictly between 0 and 1, so the denominator 1 − |2l
    // − 1| is positive.
    const double s = delta / (1.0 - std::fabs(2.0 * l - 1.0));
    // Hue is in degrees; saturation and lightness are on 0..100.
    return { sectorHue(r, g, b, max, delta), s * 100.0, l * 100.0 };
}

Triple rgbFromHsl(const Triple& hsl)
{
    const double s = hsl[1] / 100.0;
    const double l = hsl[2] / 100.0;
    const double chroma = (1.0 - std::fabs(2.0 * l - 1.0)) * s;
    double fraction;
    // For h = 90, x = 1.5 gives sector 1 with fraction 0.5, so green gets the full chroma and red
    // half of it.
    const int sector = hueSector(wrapHue(hsl[0]), fraction);
    // Odd sectors fall, even ones rise.
    const double second = chroma * (sector % 2 == 0 ? fraction : 1.0 - fraction);
    // m lifts all three channels so the mean of the largest and smallest equals l.
    const double m = l - chroma / 2.0;
    double r = 0, g = 0, b = 0;
    switch (sector) {
    case 0:
        r = chroma;
        g = second;
        break;
    case 1:
        r = second;
        g = chroma;
        break;
    case 2:
        g = chroma;
        b = second;
        break;
    case 3:
        g = second;
        b = chroma;
        break;
    case 4:
        r = second;
        b = chroma;
        break;
    default:
        r = chroma;
        b = second;
        break;
    }
    return { (r + m) * 255.0, (g + m) * 255.0, (b + m) * 255.0 };
}

Triple hsvFromRgb(const Triple& rgb)
{
    const double r = rgb[0] / 255.0;
    const double g = rgb[1] / 255.0;
    const double b = rgb[2] / 255.0;
    const double max = std::max({ r, g, b });
    const double min = std::min({ r, g, b });
    const double delta = max - min;
    // Unlike HSL, s and v stay on 0..1; a max at or below 0.001 counts as black with saturation 0.
    const double s = max > 0.001 ? delta / max : 0.0;
    return { sectorHue(r, g, b, max, delta), s, max };
}

Triple rgbFromHsv(const Triple& hsv)
{
    const double s = hsv[1];
    const double v = hsv[2];
    double f;
    const int sector = hueSector(wrapHue(hsv[0]), f);
    // p is the lowest channel, q falls and t rises as f goes from 0 to 1; the switch assigns them
    // to red, green and blue per sector.
    const double p = v * (1.0 - s);
    const double q = v * (1.0 - s * f);
    const double t = v * (1.0 - s * (1.0 - f));
    Triple rgb;
    switch (sector) {
    case 0:
        rgb = { v, t, p };
        break;
    case 1:
        rgb = { q, v, p };
        break;
    case 2:
        rgb = { p, v, t };
        break;
    case 3:
        rgb = { p, q, v };
        break;
    case 4:
        rgb = { t, p, v };
        break;
    default:
        rgb = { v, p, q };
        break;
    }
    return { rgb[0] * 255.0, rgb[1] * 255.0, rgb[2] * 255.0 };
}

Triple cmyFromRgb(const Triple& rgb)
{
    return { 1.0 - rgb[0] / 255.0, 1.0 - rgb[1] / 255.0, 1.0 - rgb[2] / 255.0 };
}

Triple rgbFromCmy(const Triple& cmy)
{
    return { (1.0 - cmy[0]) * 255.0, (1.0 - cmy[1]) * 255.0, (1.0 - cmy[2]) * 255.0 };
}

Cmyk cmykFromCmy(const Triple& cmy)
{
    // Black takes the part the three inks share.
    const double k = std::min({ cmy[0], cmy[1], cmy[2] });
    // With k near 1 the divisions below would be by almost zero, so near-black keeps only k.
    if (std::fabs(k - 1.0) < 0.001)
        return { 0.0, 0.0, 0.0, k };
    // cmy (0.5, 0.2, 0.8) gives k = 0.2 and (0.375, 0, 0.75, 0.2); cmyFromCmyk maps 0.375 back to
    // 0.375 × 0.8 + 0.2 = 0.5.
    return { (cmy[0] - k) / (1.0 - k), (cmy[1] - k) / (1.0 - k), (cmy[2] - k) / (1.0 - k), k };
}

Triple cmyFromCmyk(const Cmyk& cmyk)
{
    const double k = cmyk[3];
    return { cmyk[0] * (1.0 - k) + k, cmyk[1] * (1.0 - k) + k, cmyk[2] * (1.0 - k) + k };
}

} // namespace colorconv
