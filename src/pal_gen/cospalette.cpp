#include "pal_gen/cospalette.h"

#include <algorithm>
#include <cmath>

namespace
{

unsigned int cosineChannel(const double* abcd, double t)
{
    const double v = (std::cos((t * abcd[2] + abcd[3]) * 6.28318530718) * abcd[1] + abcd[0]) * 65535.0;
    // Truncated towards zero like the integer conversion, clamped before it so
    // that no value can overflow it.
    return static_cast<unsigned int>(std::trunc(std::clamp(v, 0.0, 65535.0)));
}

} // namespace

Palette<unsigned int> generateCosinePalette(const CosineCoefficients& coefficients, int size, bool keepAspect)
{
    Palette<unsigned int> palette;
    if (size <= 0)
        return palette;
    palette.colors.reserve(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i) {
        const double t = keepAspect ? static_cast<double>(i) / size : i * 0.00390625;
        palette.addColor(cosineChannel(&coefficients[0], t), cosineChannel(&coefficients[4], t),
            cosineChannel(&coefficients[8], t), 65535);
    }
    return palette;
}
