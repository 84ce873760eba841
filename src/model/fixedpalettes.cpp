#include "model/fixedpalettes.h"

Palette<unsigned int> createGrayscalePalette()
{
    Palette<unsigned int> palette;
    palette.colors.reserve(256);
    for (unsigned int i = 0; i < 256; ++i)
        palette.addColor(i << 8, i << 8, i << 8, 65535u);
    return palette;
}

Palette<unsigned int> createExtendedGrayscalePalette()
{
    // Each level adds one to a single 8-bit component in turn, so entry k has
    // r + g + b == k; the conversions to and from gray indices rely on that.
    // Alpha 65280 (255 * 256) is kept on purpose: it is this palette's value.
    const unsigned int alpha = 255u << 8;
    Palette<unsigned int> palette;
    palette.colors.reserve(766);
    for (unsigned int i = 0; i < 256; ++i) {
        palette.addColor(i << 8, i << 8, i << 8, alpha);
        if (i != 255) {
            palette.addColor((i + 1) << 8, i << 8, i << 8, alpha);
            palette.addColor((i + 1) << 8, (i + 1) << 8, i << 8, alpha);
        }
    }
    return palette;
}

Palette<unsigned int> createHuePalette(unsigned int n)
{
    Palette<unsigned int> palette;
    if (n == 0)
        return palette;
    palette.colors.reserve(n);
    const double step = 360.0 / n;
    for (unsigned int i = 0; i < n; ++i)
        palette.addColor(fromHSVA(HSVAColor<double>(i * step, 1.0, 1.0, 1.0)));
    return palette;
}

Palette<unsigned int> createHueRotPalette1024()
{
    return createHuePalette(1024);
}

Palette<unsigned int> createHueRotPalette256()
{
    return createHuePalette(256);
}

Palette<unsigned int> createHueRotPalette(unsigned int n)
{
    return createHuePalette(n);
}
