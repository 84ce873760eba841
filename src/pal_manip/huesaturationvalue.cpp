#include "pal_manip/huesaturationvalue.h"

#include "pal_manip/mappaletteentries.h"
#include "utils/colorspace.h"

Palette<unsigned int> adjustHueSaturationValue(const Palette<unsigned int>& source, int hue, int saturation,
    int value, bool colorize, const std::set<int>& restrictTo)
{
    // As a turn in [0, 360), so that -180 and 180 shift each hue by the very same amount.
    const double dh = (hue % 360 + 360) % 360;
    const double ds = saturation / 100.0;
    const double dv = value / 100.0;
    const auto change = colorize ? colorizeHSV : shiftHSV;
    return mapPaletteEntries(source, restrictTo,
        [change, dh, ds, dv](const RGBAColor<unsigned int>& color) { return change(color, dh, ds, dv); });
}
