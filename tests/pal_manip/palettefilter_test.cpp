// Sharpen and blur along the index axis: the kernels, scipy's correlate1d
// with and without wrap, the hand-worked edge cases, a plain loop over the
// neighbours as second implementation, and channels kept in 16 bits.

#include "pal_manip/palettefilter.h"

#include "palmaniptestsupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace palmaniptest;

const double NORM = std::sqrt(6.2831853071794);

double gauss(double x)
{
    return std::exp(-0.5 * x * x) / NORM;
}

TEST(PaletteFilter, Kernels)
{
    struct Row {
        const char* name;
        PaletteFilterKind kind;
        int method;
        int radius;
        std::vector<double> weights;
    };
    // x_j = (j / r) × 3 / (r + 1) with real division: r = 2 gives x = ±0.5 and ±1.
    const double g1 = gauss(1.5), g05 = gauss(0.5), g10 = gauss(1.0), g0 = gauss(0.0);
    const Row rows[] = {
        { "SharpenLinear1", PaletteFilterKind::Sharpen, FILTER_LINEAR, 1, { -1, 3, -1 } },
        { "SharpenLinear2", PaletteFilterKind::Sharpen, FILTER_LINEAR, 2, { -1, -1, 5, -1, -1 } },
        { "SharpenGauss1", PaletteFilterKind::Sharpen, FILTER_GAUSS, 1, { -g1, 1 + 2 * g1, -g1 } },
        { "SharpenGauss2", PaletteFilterKind::Sharpen, FILTER_GAUSS, 2,
            { -g10, -g05, 1 + 2 * (g10 + g05), -g05, -g10 } },
        { "BlurMean2", PaletteFilterKind::Blur, FILTER_LINEAR, 2, { 1, 1, 1, 1, 1 } },
        { "BlurGauss1", PaletteFilterKind::Blur, FILTER_GAUSS, 1, { g1, g0, g1 } },
        { "BlurGauss2", PaletteFilterKind::Blur, FILTER_GAUSS, 2, { g10, g05, g0, g05, g10 } },
        { "RadiusZero", PaletteFilterKind::Sharpen, FILTER_GAUSS, 0, { 1 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<double> kernel = paletteFilterKernel(row.kind, row.method, row.radius);
        ASSERT_EQ(kernel.size(), row.weights.size());
        for (std::size_t m = 0; m < kernel.size(); ++m)
            EXPECT_NEAR(kernel[m], row.weights[m], 1e-12) << m;
    }
    // Every sharpen kernel sums to 1.
    for (int method : { FILTER_LINEAR, FILTER_GAUSS }) {
        for (int r : { 1, 3, 17, 255 }) {
            double sum = 0;
            for (double w : paletteFilterKernel(PaletteFilterKind::Sharpen, method, r))
                sum += w;
            EXPECT_NEAR(sum, 1.0, 1e-9) << method << " " << r;
        }
    }
}

TEST(PaletteFilter, AgainstScipyCorrelate1d)
{
    const ReferenceTable table = loadReference(QStringLiteral("filter.csv"));
    const int n = static_cast<int>(table.palette.colors.size());
    for (const QStringList& row : table.rows) {
        SCOPED_TRACE(row.mid(0, 4).join(QLatin1Char(',')).toStdString());
        const PaletteFilterKind kind
            = row[0] == QLatin1String("blur") ? PaletteFilterKind::Blur : PaletteFilterKind::Sharpen;
        const int size = row[3].toInt();
        const Palette<unsigned int> result = filterPalette(table.palette, kind, COLORSPACE_RGB,
            row[1].toInt(), row[2] == QLatin1String("1"), { size, size, size, 0 }, {});
        expectNear(result.colors, colorsFrom(row, 4, n), 1);
    }
}

// Filters one component the way the definition reads: each neighbour in turn.
std::vector<Color> plainFilter(const Palette<unsigned int>& source, PaletteFilterKind kind,
    ColorSpaceType space, int method, bool wrap, const std::array<int, 4>& sizes)
{
    const std::vector<ColorSpaceComponents> comps = paletteToColorSpace(source, space);
    std::vector<ColorSpaceComponents> out = comps;
    const int n = static_cast<int>(comps.size());
    for (std::size_t k = 0; k < 4; ++k) {
        const int r = sizes[k];
        if (r == 0)
            continue;
        const std::vector<double> w = paletteFilterKernel(kind, method, r);
        for (int i = 0; i < n; ++i) {
            double acc = 0, sum = 0;
            for (int m = 0; m <= 2 * r; ++m) {
                int idx = i - r + m;
                if (wrap) {
                    while (idx < 0)
                        idx += n;
                    while (idx >= n)
                        idx -= n;
                }
                if (idx >= 0 && idx < n) {
                    sum += w[static_cast<std::size_t>(m)];
                    acc += comps[static_cast<std::size_t>(idx)][k] * w[static_cast<std::size_t>(m)];
                }
            }
            if (sum != 0)
                acc /= sum;
            out[static_cast<std::size_t>(i)][k] = std::max(acc, 0.0);
        }
    }
    return paletteFromColorSpace(out, space).colors;
}

TEST(PaletteFilter, SameAsAPlainLoopOverTheNeighbours)
{
    struct Row {
        const char* name;
        int entries;
        ColorSpaceType space;
        std::array<int, 4> sizes;
    };
    const Row rows[] = {
        { "OneEntry", 1, COLORSPACE_RGB, { 3, 1, 0, 2 } },
        { "ShortPaletteLongKernel", 5, COLORSPACE_LAB, { 12, 7, 255, 0 } },
        { "LongPalette", 1500, COLORSPACE_HSV, { 1, 9, 200, 0 } },
        { "PaletteJustLongerThanKernel", 12, COLORSPACE_CMYK, { 5, 6, 4, 3 } },
        { "TileBoundaries", 1030, COLORSPACE_RGB, { 2, 3, 511 / 2, 0 } },
    };
    for (const Row& row : rows) {
        const Palette<unsigned int> source = spreadPalette(row.entries);
        for (PaletteFilterKind kind : { PaletteFilterKind::Sharpen, PaletteFilterKind::Blur }) {
            for (int method : { FILTER_LINEAR, FILTER_GAUSS }) {
                for (bool wrap : { false, true }) {
                    SCOPED_TRACE(testing::Message() << row.name << " kind " << static_cast<int>(kind)
                                                    << " method " << method << " wrap " << wrap);
                    EXPECT_EQ(filterPalette(source, kind, row.space, method, wrap, row.sizes, {}).colors,
                        plainFilter(source, kind, row.space, method, wrap, row.sizes));
                }
            }
        }
    }
}

TEST(PaletteFilter, HandWorkedCases)
{
    // Grey levels in one channel, 16-bit multiples of 257 so that /65535 is exact-ish.
    Palette<unsigned int> source;
    for (unsigned int v : { 10u, 40u, 100u, 250u, 20u })
        source.addColor(v * 257, 0, 65535, 65535);
    const auto red = [&source](PaletteFilterKind kind, int method, bool wrap, int size) {
        std::vector<double> values;
        for (const Color& c :
            filterPalette(source, kind, COLORSPACE_RGB, method, wrap, { size, 0, 0, 0 }, {}).colors)
            values.push_back(c.r / 257.0);
        return values;
    };
    const auto expectLevels = [](const std::vector<double>& actual, const std::vector<double>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 0.01) << i;
    };
    // Running mean of size 1: the first and last entries average two, the inner ones three.
    expectLevels(red(PaletteFilterKind::Blur, FILTER_LINEAR, false, 1), { 25, 50, 130, 370 / 3.0, 135 });
    // With wrap the first entry averages the last, the first and the second.
    expectLevels(
        red(PaletteFilterKind::Blur, FILTER_LINEAR, true, 1), { 70 / 3.0, 50, 130, 370 / 3.0, 280 / 3.0 });
    // Linear sharpen of size 1: 3c_i - c_(i-1) - c_(i+1), at the ends (3c - c_neighbour) / 2,
    // negatives raised to 0 and values above the top clamped.
    expectLevels(red(PaletteFilterKind::Sharpen, FILTER_LINEAR, false, 1), { 0, 10, 10, 255, 0 });
    // All sizes 0: the round trip.
    expectLevels(red(PaletteFilterKind::Sharpen, FILTER_GAUSS, true, 0), { 10, 40, 100, 250, 20 });
}

// Sharpening in RGB drives components above 1 and below 0; the channels clamp
// to 0..65535 instead of overflowing into the neighbouring byte of a packed pixel.
TEST(PaletteFilter, ChannelsStayIn16Bits)
{
    Palette<unsigned int> source;
    for (int i = 0; i < 16; ++i)
        source.addColor(i % 2 ? 65535 : 0, i % 3 ? 60000 : 1000, 32768, 65535);
    const Palette<unsigned int> result = filterPalette(
        source, PaletteFilterKind::Sharpen, COLORSPACE_RGB, FILTER_LINEAR, true, { 3, 3, 3, 3 }, {});
    for (std::size_t i = 0; i < result.colors.size(); ++i) {
        const Color& c = result.colors[i];
        EXPECT_EQ(c.r, i % 2 ? 65535u : 0u) << i;
        EXPECT_LE(c.g, 65535u);
        EXPECT_EQ(c.a, 65535u);
    }
}

// Entries outside the selection keep their components, which still come back through the
// colour space: in RGB the round trip, opaque.
TEST(PaletteFilter, SelectedOnlyKeepsTheOthersComponents)
{
    const Palette<unsigned int> source = fourEntries();
    const std::array<int, 4> sizes { 1, 1, 1, 1 };
    const Palette<unsigned int> every
        = filterPalette(source, PaletteFilterKind::Blur, COLORSPACE_RGB, FILTER_LINEAR, false, sizes, {});
    const Palette<unsigned int> some
        = filterPalette(source, PaletteFilterKind::Blur, COLORSPACE_RGB, FILTER_LINEAR, false, sizes, { 1 });
    const Palette<unsigned int> none = filterPalette(
        source, PaletteFilterKind::Blur, COLORSPACE_RGB, FILTER_LINEAR, false, { 0, 0, 0, 0 }, {});
    EXPECT_EQ(some.colors,
        (std::vector<Color> { none.colors[0], every.colors[1], none.colors[2], none.colors[3] }));
    EXPECT_TRUE(filterPalette(
        Palette<unsigned int>(), PaletteFilterKind::Blur, COLORSPACE_LAB, FILTER_GAUSS, true, sizes, {})
                    .colors.empty());
}

} // namespace
