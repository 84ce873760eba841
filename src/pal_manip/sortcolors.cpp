/*
 * Sorts palette entries by a weighted mean of their colour-space components and returns the
 * reordered palette together with the new index of every old entry.
 */
#include "pal_manip/sortcolors.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>

SortedPalette sortPaletteColors(
    const Palette<unsigned int>& source, ColorSpaceType space, const std::array<int, 4>& weights, bool invert)
{
    double w[4];
    // Weights are given in percent.
    for (std::size_t k = 0; k < 4; ++k)
        w[k] = weights[k] / 100.0;
    const double sum = w[1] + w[0] + w[2] + w[3];

    const std::size_t n = source.colors.size();
    std::vector<double> keys(n, 0.0);
    // A zero weight sum leaves every key at 0, which avoids dividing by zero.
    if (sum != 0.0) {
        const std::vector<ColorSpaceComponents> components = paletteToColorSpace(source, space);
        for (std::size_t i = 0; i < n; ++i) {
            const ColorSpaceComponents& c = components[i];
            // Each component is scaled by 65535. Example: weights 100, 0, 0, 0 make the key the
            // first component divided by 65535.
            const double key = (w[0] * c[0] / 65535.0 + w[1] * c[1] / 65535.0 + w[2] * c[2] / 65535.0
                                   + w[3] * c[3] / 65535.0)
                / sum;
            // A NaN key sorts as a key of 0.
            keys[i] = std::isnan(key) ? 0.0 : key;
        }
    }

    // Stable, so that equal keys, and all of them when every weight is 0, keep their order.
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
        return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
    });
    // Reversing the whole order also puts entries with equal keys in the reverse of their original
    // order.
    if (invert)
        std::reverse(order.begin(), order.end());

    SortedPalette result;
    result.indexMapping.resize(n);
    result.palette.colors.reserve(n);
    for (std::size_t p = 0; p < n; ++p) {
        const std::size_t from = static_cast<std::size_t>(order[p]);
        // Maps old index to new index. Example: order 2, 0, 1 gives mapping[2] = 0, mapping[0] = 1
        // and mapping[1] = 2.
        result.indexMapping[from] = static_cast<int>(p);
        result.palette.colors.push_back(source.colors[from]);
    }
    return result;
}
