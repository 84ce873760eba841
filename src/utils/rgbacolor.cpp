#include "utils/rgbacolor.h"

#include <algorithm>
#include <cmath>

namespace
{

// Scales 0..1 to a 16-bit channel, truncating. Out-of-range or NaN input is
// clamped, so a channel never exceeds 65535 and the cast is always defined.
unsigned int toChannel(double value)
{
    const double scaled = value * 65535.0;
    if (!(scaled > 0.0))
        return 0;
    if (scaled >= 65535.0)
        return 65535;
    return static_cast<unsigned int>(scaled);
}

} // namespace

HSVAColor<double> toHSVA(const RGBAColor<unsigned int>& color)
{
    const RGBAColor<double> c(color);
    const double max = std::max({ c.r, c.g, c.b });
    const double min = std::min({ c.r, c.g, c.b });
    const double delta = max - min;
    double h = 0.0;
    double s = 0.0;
    if (max != 0.0 && delta != 0.0) {
        s = delta / max;
        // Exact comparison is intended: max is one of the three channels.
        if (max == c.r)
            h = (c.g - c.b) / delta * 60.0;
        else if (max == c.g)
            h = (c.b - c.r) / delta * 60.0 + 120.0;
        else
            h = (c.r - c.g) / delta * 60.0 + 240.0;
        if (h < 0.0)
            h += 360.0;
    }
    return HSVAColor<double>(h, s, max, c.a);
}

RGBAColor<unsigned int> fromHSVA(const HSVAColor<double>& color)
{
    // Producers deliver hue in [0, 360); wrapping guards the sector choice
    // against anything else (360 itself would otherwise push t above 1).
    double hue = std::fmod(color.h, 360.0);
    if (hue < 0.0)
        hue += 360.0;
    if (!std::isfinite(hue))
        hue = 0.0;
    const double x = hue / 60.0;
    const int whole = static_cast<int>(x);
    const int i = whole % 6;
    const double f = x - whole;
    const double v = color.v;
    const double p = v * (1.0 - color.s);
    const double q = v * (1.0 - color.s * f);
    const double t = v * (1.0 - color.s * (1.0 - f));
    double r = 0.0, g = 0.0, b = 0.0;
    switch (i) {
    case 0:
        r = v;
        g = t;
        b = p;
        break;
    case 1:
        r = q;
        g = v;
        b = p;
        break;
    case 2:
        r = p;
        g = v;
        b = t;
        break;
    case 3:
        r = p;
        g = q;
        b = v;
        break;
    case 4:
        r = t;
        g = p;
        b = v;
        break;
    default:
        r = v;
        g = p;
        b = q;
        break;
    }
    return RGBAColor<unsigned int>(toChannel(r), toChannel(g), toChannel(b), toChannel(color.a));
}
