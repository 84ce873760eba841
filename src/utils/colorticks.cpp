#include "utils/colorticks.h"

#include "utils/colorspace.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

void normalizeTicks(std::vector<ColorTick>& ticks, int count)
{
    const int top = std::max(count, 0);
    for (ColorTick& tick : ticks)
        tick.index = std::clamp(tick.index, 0, top);
    std::stable_sort(
        ticks.begin(), ticks.end(), [](const ColorTick& a, const ColorTick& b) { return a.index < b.index; });
}

namespace
{

RGBAColor<unsigned int> opaqueColorOf(unsigned int argb)
{
    return RGBAColor<unsigned int>(
        ((argb >> 16) & 0xFFu) << 8, ((argb >> 8) & 0xFFu) << 8, (argb & 0xFFu) << 8, 65535);
}

double blendFactor(int function, qint64 step, qint64 steps)
{
    const double t = static_cast<double>(step) / static_cast<double>(steps);
    if (function == 0)
        return t;
    if (function == 1)
        return 0.5 - 0.5 * std::cos(M_PI * t);
    return 0.0;
}

} // namespace

Palette<unsigned int> createTicksPalette(const std::vector<ColorTick>& ticks, int size, int scale)
{
    Palette<unsigned int> palette;
    RGBAColor<unsigned int> previous(0, 0, 0, 0);
    if (ticks.empty()) {
        palette.addColor(previous);
        return palette;
    }
    const qint64 length = std::max(size, 0);
    const qint64 units = std::max(scale, 1);
    qint64 last = 0;
    for (const ColorTick& tick : ticks)
        last
            = std::max(last, std::clamp(static_cast<qint64>(tick.index) * length / units, qint64(0), length));
    // Growing a palette of tens of thousands of entries step by step costs
    // more in fresh memory pages than computing its colours.
    palette.colors.reserve(static_cast<size_t>(last) + 1);
    qint64 previousEnd = 0;
    auto space = COLORSPACE_RGB;
    int function = 0;
    for (const ColorTick& tick : ticks) {
        // In 64 bits and never behind the previous end nor past size: indices
        // come from settings texts, and unsorted or huge ones must not make
        // the palette longer than size + 1 entries.
        const qint64 end = std::clamp(static_cast<qint64>(tick.index) * length / units, previousEnd, length);
        const RGBAColor<unsigned int> color = opaqueColorOf(tick.color);
        double from[4];
        double to[4];
        double mixed[4];
        toColorSpace(from, previous, space);
        toColorSpace(to, color, space);
        const qint64 steps = end - previousEnd;
        for (qint64 k = 0; k < steps; ++k) {
            interpolateComponents(mixed, from, to, blendFactor(function, k, steps));
            palette.colors.push_back(fromColorSpace(mixed, space));
        }
        previous = color;
        previousEnd = end;
        space = static_cast<ColorSpaceType>(tick.colorSpace);
        function = tick.function;
    }
    palette.addColor(previous);
    return palette;
}
