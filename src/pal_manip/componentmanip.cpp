#include "pal_manip/componentmanip.h"

#include "pal_manip/mappaletteentries.h"

#include <cmath>

double fitComponent(double value, bool wrap)
{
    if (!wrap) {
        if (!(value > 0.0))
            return 0.0;
        return value < 1.0 ? value : 1.0;
    }
    // Taking whole units off at once is exact and equals doing it one by one, which would take
    // a hundred steps for a Lab lightness.
    if (value > 1.0)
        value -= std::ceil(value - 1.0);
    if (value < 0.0)
        value += std::ceil(-value);
    return value;
}

Palette<unsigned int> manipulateComponents(const Palette<unsigned int>& source, ColorSpaceType space,
    const std::array<int, 4>& offsets, bool wrap, const std::set<int>& restrictTo)
{
    double delta[4];
    for (int k = 0; k < 4; ++k)
        delta[k] = offsets[static_cast<std::size_t>(k)] / 100.0;
    return mapPaletteEntries(source, restrictTo, [&](const RGBAColor<unsigned int>& color) {
        double components[4];
        toColorSpace(components, color, space);
        for (int k = 0; k < 4; ++k)
            components[k] = fitComponent(components[k] + delta[k], wrap);
        return fromColorSpace(components, space);
    });
}
