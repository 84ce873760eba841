/*
 * Converts 16-bit-per-channel colours to and from the coordinates of twelve colour spaces, and
 * blends or shifts colours. toColorSpace and fromColorSpace rescale channels to the 0..255 scale
 * the colorconv functions use, chain those functions through XYZ where a space needs it, and clamp
 * the way back with toChannel. RGB, or any value outside the converted range, skips colorconv and
 * uses channel / 65535 directly. The palette functions run the same per-entry conversion over
 * blocks that parallelForRows may spread across threads, each block writing only its own slots of
 * a presized vector.
 */
#include "utils/colorspace.h"

#include "utils/colorspace/conversions.h"
#include "utils/parallelrows.h"

#include <algorithm>

using colorconv::Triple;

// The entries must stay in enum order because the table is indexed by ColorSpaceType; only CMYK
// has a fourth component name.
const std::array<ColorSpaceDescriptor, COLORSPACE_COUNT> colorSpaceTable { {
    { "RGB", { "red", "green", "blue", "" } },
    { "XYZ", { "x", "y", "z", "" } },
    { "HSL", { "hue", "saturation", "l", "" } },
    { "Lab", { "l", "a", "b", "" } },
    { "LCH", { "l", "c", "h", "" } },
    { "Luv", { "l", "u", "v", "" } },
    { "Yxy", { "y1", "x", "y2", "" } },
    { "CMY", { "cyan", "magenta", "yellow", "" } },
    { "CMYK", { "cyan", "magenta", "yellow", "black" } },
    { "HSV", { "hue", "saturation", "value", "" } },
    { "HSB", { "hue", "saturation", "brightness", "" } },
    { "HunterLab", { "l", "a", "b", "" } },
} };

namespace
{

// Truncates to a 16-bit channel. Conversions back from another space and
// blends with t outside 0..1 can leave the gamut or yield NaN; callers rely on
// channels in 0..65535, and converting NaN or a negative to unsigned is undefined.
unsigned int toChannel(double value)
{
    if (!(value > 0.0))
        return 0;
    if (value >= 65535.0)
        return 65535;
    return static_cast<unsigned int>(value);
}

// Clamps a saturation or value to 0..1; NaN becomes 0 like a channel does.
double clampUnit(double value)
{
    if (!(value > 0.0))
        return 0.0;
    return value < 1.0 ? value : 1.0;
}

bool isConvertedSpace(ColorSpaceType space)
{
    // Relies on XYZ through HUNTERLAB being contiguous enum values; RGB and any out-of-range value
    // fail this test and take the plain 0..1 path.
    return space >= COLORSPACE_XYZ && space <= COLORSPACE_HUNTERLAB;
}

// Calls body(first, end) over blocks of count palette entries; idle threads take some blocks of a
// large palette, whose conversions (cube roots and powers) add up to tens of milliseconds.
template <typename Body> void forEntryBlocks(size_t count, Body body)
{
    constexpr size_t block = 1024;
    // A conversion costs about as much as painting a few dozen pixels.
    constexpr qint64 pixelsPerEntry = 32;
    // Rounds up: 2500 entries give 3 blocks, and the std::min below trims the last block to
    // entries 2048..2499.
    const int blocks = static_cast<int>((count + block - 1) / block);
    // Each block's cost is passed as 1024 × 32 = 32768 pixel-equivalents.
    parallelForRows(blocks, static_cast<qint64>(block) * pixelsPerEntry, [&](int firstBlock, int endBlock) {
        body(static_cast<size_t>(firstBlock) * block, std::min(count, static_cast<size_t>(endBlock) * block));
    });
}

RGBAColor<unsigned int> hsvResult(double h, double s, double v)
{
    // Wrapping and clamping here let shiftHSV and colorizeHSV accept any dh, ds and dv; alpha is
    // fixed at 1.
    return fromHSVA(HSVAColor<double>(colorconv::wrapHue(h), clampUnit(s), clampUnit(v), 1.0));
}

} // namespace

void toColorSpace(double out[4], const RGBAColor<unsigned int>& colour, ColorSpaceType space)
{
    if (!isConvertedSpace(space)) {
        out[0] = colour.r / 65535.0;
        out[1] = colour.g / 65535.0;
        out[2] = colour.b / 65535.0;
        out[3] = colour.a / 65535.0;
        return;
    }
    // Dividing by 257 maps 0..65535 onto the 0..255 scale colorconv expects, since 65535 = 255 ×
    // 257.
    const Triple rgb { colour.r / 257.0, colour.g / 257.0, colour.b / 257.0 };
    Triple result {};
    // Set before the switch so every converted space except CMYK reports 0 as its fourth
    // coordinate.
    out[3] = 0.0;
    switch (space) {
    case COLORSPACE_XYZ:
        result = colorconv::xyzFromRgb(rgb);
        break;
    case COLORSPACE_HSL:
        result = colorconv::hslFromRgb(rgb);
        break;
    case COLORSPACE_LAB:
        result = colorconv::labFromXyz(colorconv::xyzFromRgb(rgb));
        break;
    case COLORSPACE_LCH:
        result = colorconv::lchFromLab(colorconv::labFromXyz(colorconv::xyzFromRgb(rgb)));
        break;
    case COLORSPACE_LUV:
        result = colorconv::luvFromXyz(colorconv::xyzFromRgb(rgb));
        break;
    case COLORSPACE_YXY:
        result = colorconv::yxyFromXyz(colorconv::xyzFromRgb(rgb));
        break;
    case COLORSPACE_CMY:
        result = colorconv::cmyFromRgb(rgb);
        break;
    case COLORSPACE_CMYK: {
        const colorconv::Cmyk cmyk = colorconv::cmykFromCmy(colorconv::cmyFromRgb(rgb));
        result = { cmyk[0], cmyk[1], cmyk[2] };
        out[3] = cmyk[3];
        break;
    }
    case COLORSPACE_HSV:
    // HSV and HSB share one conversion.
    case COLORSPACE_HSB:
        result = colorconv::hsvFromRgb(rgb);
        break;
    // Only HunterLab reaches here, because isConvertedSpace has already excluded everything
    // outside XYZ..HUNTERLAB.
    default:
        result = colorconv::hunterLabFromXyz(colorconv::xyzFromRgb(rgb));
        break;
    }
    out[0] = result[0];
    out[1] = result[1];
    out[2] = result[2];
}

RGBAColor<unsigned int> fromColorSpace(const double in[4], ColorSpaceType space)
{
    // The RGB path ignores in[3], so the alpha passed in is dropped.
    if (!isConvertedSpace(space))
        return RGBAColor<unsigned int>(
            toChannel(in[0] * 65535.0), toChannel(in[1] * 65535.0), toChannel(in[2] * 65535.0), 65535);
    const Triple coords { in[0], in[1], in[2] };
    Triple rgb {};
    switch (space) {
    case COLORSPACE_XYZ:
        rgb = colorconv::rgbFromXyz(coords);
        break;
    case COLORSPACE_HSL:
        rgb = colorconv::rgbFromHsl(coords);
        break;
    case COLORSPACE_LAB:
        rgb = colorconv::rgbFromXyz(colorconv::xyzFromLab(coords));
        break;
    case COLORSPACE_LCH:
        rgb = colorconv::rgbFromXyz(colorconv::xyzFromLab(colorconv::labFromLch(coords)));
        break;
    case COLORSPACE_LUV:
        rgb = colorconv::rgbFromXyz(colorconv::xyzFromLuv(coords));
        break;
    case COLORSPACE_YXY:
        rgb = colorconv::rgbFromXyz(colorconv::xyzFromYxy(coords));
        break;
    case COLORSPACE_CMY:
        rgb = colorconv::rgbFromCmy(coords);
        break;
    case COLORSPACE_CMYK:
        rgb = colorconv::rgbFromCmy(colorconv::cmyFromCmyk({ in[0], in[1], in[2], in[3] }));
        break;
    case COLORSPACE_HSV:
    case COLORSPACE_HSB:
        rgb = colorconv::rgbFromHsv(coords);
        break;
    default:
        rgb = colorconv::rgbFromXyz(colorconv::xyzFromHunterLab(coords));
        break;
    }
    // Multiplying by 65535 / 255 (= 257) undoes the earlier division, so 255 comes back as 65535;
    // out-of-gamut results are clamped by toChannel.
    return RGBAColor<unsigned int>(toChannel(rgb[0] * 65535.0 / 255.0), toChannel(rgb[1] * 65535.0 / 255.0),
        toChannel(rgb[2] * 65535.0 / 255.0), 65535);
}

std::vector<ColorSpaceComponents> paletteToColorSpace(
    const Palette<unsigned int>& palette, ColorSpaceType space)
{
    // Presized so each block writes only its own indices and no thread resizes the vector.
    std::vector<ColorSpaceComponents> result(palette.colors.size());
    forEntryBlocks(result.size(), [&](size_t first, size_t end) {
        for (size_t i = first; i < end; ++i)
            toColorSpace(result[i].data(), palette.colors[i], space);
    });
    return result;
}

Palette<unsigned int> paletteFromColorSpace(
    const std::vector<ColorSpaceComponents>& components, ColorSpaceType space)
{
    Palette<unsigned int> palette;
    palette.colors.resize(components.size());
    forEntryBlocks(components.size(), [&](size_t first, size_t end) {
        for (size_t i = first; i < end; ++i)
            palette.colors[i] = fromColorSpace(components[i].data(), space);
    });
    return palette;
}

RGBAColor<unsigned int> interpolateColor(
    const RGBAColor<unsigned int>& a, const RGBAColor<unsigned int>& b, double t)
{
    const double u = 1.0 - t;
    return RGBAColor<unsigned int>(toChannel(a.r * u + b.r * t), toChannel(a.g * u + b.g * t),
        toChannel(a.b * u + b.b * t), toChannel(a.a * u + b.a * t));
}

RGBAColor<unsigned int> interpolateColor(const RGBAColor<unsigned int>& previous,
    const RGBAColor<unsigned int>& current, const RGBAColor<unsigned int>& next, double t)
{
    // t = -0.25 becomes 0.75 between previous and current, a quarter of the way back towards
    // previous.
    if (t < 0.0)
        return interpolateColor(previous, current, t + 1.0);
    if (t > 0.0)
        return interpolateColor(current, next, t);
    return current;
}

void interpolateComponents(double out[4], const double a[4], const double b[4], double t)
{
    // Unlike interpolateColor, the coordinates are not clamped, so t outside 0..1 extrapolates.
    for (int i = 0; i < 4; ++i)
        out[i] = a[i] * (1.0 - t) + b[i] * t;
}

RGBAColor<unsigned int> shiftHSV(const RGBAColor<unsigned int>& colour, double dh, double ds, double dv)
{
    const HSVAColor<double> hsv = toHSVA(colour);
    return hsvResult(hsv.h + dh, hsv.s + ds, hsv.v + dv);
}

RGBAColor<unsigned int> colorizeHSV(const RGBAColor<unsigned int>& colour, double dh, double ds, double dv)
{
    const HSVAColor<double> hsv = toHSVA(colour);
    // dh replaces the hue instead of being added to it; saturation and value are still shifted.
    return hsvResult(dh, hsv.s + ds, hsv.v + dv);
}
