#include "pal_manip/palettefilter.h"

#include "utils/parallelrows.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace
{

constexpr double TWO_PI = 6.2831853071794;
// Entries filtered together: their sums stay in the first-level cache while every weight passes.
constexpr std::size_t TILE = 512;

// Wider vector units where the processor has them; each entry's sum is the same either way.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VX_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define VX_WIDE_VECTORS
#endif

// acc[t] = sum over m of kernel[m] × padded[t + m] for t < length, added in the order m = 0, 1, …,
// so that every entry sees the same sums as a plain loop over its neighbours; four weights a pass.
VX_WIDE_VECTORS void correlateTile(
    const double* padded, const double* kernel, std::size_t taps, double* acc, std::size_t length)
{
    std::fill(acc, acc + length, 0.0);
    std::size_t m = 0;
    for (; m + 4 <= taps; m += 4) {
        const double w0 = kernel[m], w1 = kernel[m + 1], w2 = kernel[m + 2], w3 = kernel[m + 3];
        const double* s = padded + m;
        for (std::size_t t = 0; t < length; ++t) {
            double a = acc[t];
            a += w0 * s[t];
            a += w1 * s[t + 1];
            a += w2 * s[t + 2];
            a += w3 * s[t + 3];
            acc[t] = a;
        }
    }
    for (; m < taps; ++m) {
        const double w = kernel[m];
        const double* s = padded + m;
        for (std::size_t t = 0; t < length; ++t)
            acc[t] += w * s[t];
    }
}

// out[i] = sum over m of kernel[m] × padded[i + m]; tiles are independent, so idle threads take
// some of them.
void correlate(const std::vector<double>& padded, const std::vector<double>& kernel, std::vector<double>& out)
{
    const std::size_t n = out.size();
    const int tiles = static_cast<int>((n + TILE - 1) / TILE);
    parallelForRows(tiles, static_cast<qint64>(TILE * kernel.size()), [&](int firstTile, int endTile) {
        for (int tile = firstTile; tile < endTile; ++tile) {
            const std::size_t start = static_cast<std::size_t>(tile) * TILE;
            correlateTile(padded.data() + start, kernel.data(), kernel.size(), out.data() + start,
                std::min(TILE, n - start));
        }
    });
}

} // namespace

std::vector<double> paletteFilterKernel(PaletteFilterKind kind, int method, int radius)
{
    if (radius < 1)
        return { 1.0 };
    const bool gauss = method == FILTER_GAUSS;
    const double r = radius;
    const double norm = std::sqrt(TWO_PI);
    std::vector<double> kernel;
    kernel.reserve(2 * static_cast<std::size_t>(radius) + 1);
    for (int j = -radius; j <= radius; ++j) {
        const double x = (j / r) * 3.0 / (r + 1.0);
        const double g = std::exp(-0.5 * x * x) / norm;
        if (kind == PaletteFilterKind::Blur)
            kernel.push_back(gauss ? g : 1.0);
        else
            kernel.push_back(gauss ? -g : -1.0);
    }
    if (kind == PaletteFilterKind::Sharpen) {
        double sides = 0.0;
        for (int m = 0; m < radius; ++m)
            sides += kernel[static_cast<std::size_t>(m)];
        kernel[static_cast<std::size_t>(radius)] = 1.0 - 2.0 * sides;
    }
    return kernel;
}

Palette<unsigned int> filterPalette(const Palette<unsigned int>& source, PaletteFilterKind kind,
    ColorSpaceType space, int method, bool wrap, const std::array<int, 4>& sizes,
    const std::set<int>& restrictTo)
{
    std::vector<ColorSpaceComponents> components = paletteToColorSpace(source, space);
    const std::size_t n = components.size();
    if (n == 0)
        return Palette<unsigned int>();
    const long long count = static_cast<long long>(n);

    // Only CMYK has a fourth component that comes back from the colour space.
    const std::size_t used = space == COLORSPACE_CMYK ? 4 : 3;
    std::vector<std::vector<double>> filtered(4);
    std::vector<double> padded;
    for (std::size_t k = 0; k < used; ++k) {
        const int radius = std::clamp(sizes[k], 0, 255);
        if (radius == 0)
            continue;
        const std::vector<double> kernel = paletteFilterKernel(kind, method, radius);
        const long long r = radius;
        // The neighbours of entry i are padded[i .. i + 2r]; those beyond the ends are 0 without
        // wrap, which adds nothing to the sum.
        padded.assign(n + 2 * static_cast<std::size_t>(radius), 0.0);
        for (long long p = 0; p < count + 2 * r; ++p) {
            long long index = p - r;
            if (wrap)
                index = ((index % count) + count) % count;
            if (index >= 0 && index < count)
                padded[static_cast<std::size_t>(p)] = components[static_cast<std::size_t>(index)][k];
        }
        std::vector<double>& out = filtered[k];
        out.resize(n);
        correlate(padded, kernel, out);

        double fullSum = 0.0;
        for (double w : kernel)
            fullSum += w;
        for (long long i = 0; i < count; ++i) {
            double sum = fullSum;
            if (!wrap && (i < r || i + r >= count)) {
                sum = 0.0;
                for (long long m = 0; m <= 2 * r; ++m) {
                    const long long index = i - r + m;
                    if (index >= 0 && index < count)
                        sum += kernel[static_cast<std::size_t>(m)];
                }
            }
            double& value = out[static_cast<std::size_t>(i)];
            if (sum != 0.0)
                value /= sum;
            value = std::max(value, 0.0);
        }
    }

    const bool all = restrictTo.empty();
    for (std::size_t i = 0; i < n; ++i) {
        if (!all && restrictTo.count(static_cast<int>(i)) == 0)
            continue;
        for (std::size_t k = 0; k < 4; ++k) {
            if (!filtered[k].empty())
                components[i][k] = filtered[k][i];
        }
    }
    return paletteFromColorSpace(components, space);
}
