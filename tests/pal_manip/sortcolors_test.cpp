// Sorting by weighted components: against numpy's stable argsort, the
// order of equal keys, inversion, the black component of CMYK, and the
// mapping always a permutation that leads each old entry to its colour.

#include "pal_manip/sortcolors.h"

#include "palmaniptestsupport.h"

#include <gtest/gtest.h>

#include <numeric>

namespace
{

using namespace palmaniptest;

// indexMapping[i] is the new position of old entry i: each target must lie in 0..n − 1, be hit
// only once, and hold the colour entry i had, which makes the mapping a permutation that carries
// each colour intact.
void expectPermutationOfColors(const Palette<unsigned int>& source, const SortedPalette& sorted)
{
    const std::size_t n = source.colors.size();
    ASSERT_EQ(sorted.indexMapping.size(), n);
    ASSERT_EQ(sorted.palette.colors.size(), n);
    std::vector<bool> hit(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        const int to = sorted.indexMapping[i];
        ASSERT_GE(to, 0);
        ASSERT_LT(static_cast<std::size_t>(to), n);
        EXPECT_FALSE(hit[static_cast<std::size_t>(to)]) << "two entries map to " << to;
        hit[static_cast<std::size_t>(to)] = true;
        EXPECT_EQ(sorted.palette.colors[static_cast<std::size_t>(to)], source.colors[i]);
    }
}

TEST(SortColors, AgainstNumpyStableArgsort)
{
    const ReferenceTable table = loadReference(QStringLiteral("sort.csv"));
    const int n = static_cast<int>(table.palette.colors.size());
    for (const QStringList& row : table.rows) {
        SCOPED_TRACE(row.mid(0, 5).join(QLatin1Char(',')).toStdString());
        // Each row holds four weights, the invert flag and then the expected mapping for all n
        // entries; matching exactly means equal keys must fall in the same order as the stable
        // reference.
        const SortedPalette sorted = sortPaletteColors(table.palette, COLORSPACE_RGB,
            { row[0].toInt(), row[1].toInt(), row[2].toInt(), row[3].toInt() }, row[4] == QLatin1String("1"));
        std::vector<int> expected;
        for (int i = 0; i < n; ++i)
            expected.push_back(row[5 + i].toInt());
        EXPECT_EQ(sorted.indexMapping, expected);
        expectPermutationOfColors(table.palette, sorted);
    }
}

// More entries than an insertion sort handles on its own: an unstable sort would
// scramble the palette as the dialog opens with every weight at 0.
TEST(SortColors, EqualKeysKeepTheirOrder)
{
    std::vector<int> identity(300);
    std::iota(identity.begin(), identity.end(), 0);
    // Inversion reverses the whole order, equal keys included, so with 300 equal keys old entry 0
    // goes to position 299.
    std::vector<int> reversed(identity.rbegin(), identity.rend());
    Palette<unsigned int> same;
    for (int i = 0; i < 300; ++i)
        same.addColor(0x4000, 0x8000, 0xc000, static_cast<unsigned int>(i)); // equal but for alpha
    const Palette<unsigned int> spread = spreadPalette(300);
    struct Row {
        const char* name;
        const Palette<unsigned int>* palette;
        std::array<int, 4> weights;
        bool invert;
        const std::vector<int>* mapping;
    };
    const Row rows[] = {
        { "AllWeightsZero", &spread, { 0, 0, 0, 0 }, false, &identity },
        { "AllWeightsZeroInverted", &spread, { 0, 0, 0, 0 }, true, &reversed },
        { "AllKeysEqual", &same, { 30, 59, 11, 0 }, false, &identity },
        { "AllKeysEqualInverted", &same, { 30, 59, 11, 0 }, true, &reversed },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every colour space is tried: the spread palette gets zero weights, and the grey
        // palette's RGB values are the same for all entries, so any component computed from them
        // ties while the fourth weight is 0.
        for (int s = 0; s < COLORSPACE_COUNT; ++s) {
            const SortedPalette sorted
                = sortPaletteColors(*row.palette, static_cast<ColorSpaceType>(s), row.weights, row.invert);
            EXPECT_EQ(sorted.indexMapping, *row.mapping) << colorSpaceTable[static_cast<std::size_t>(s)].name;
            // Sorting returns the palette without attributes.
            EXPECT_TRUE(sorted.palette.attributes.empty());
        }
    }
}

TEST(SortColors, OrdersByTheChosenComponent)
{
    const Palette<unsigned int> source = spreadPalette(64);
    struct Row {
        const char* name;
        ColorSpaceType space;
        std::array<int, 4> weights;
        int component;
    };
    // Each row weighs one component, index 3 being alpha in RGB and black in CMYK; with every
    // other weight 0, neighbours in the result must be ordered by that component alone.
    const Row rows[] = {
        { "RedInRGB", COLORSPACE_RGB, { 100, 0, 0, 0 }, 0 },
        { "AlphaInRGB", COLORSPACE_RGB, { 0, 0, 0, 40 }, 3 },
        { "BlackInCMYK", COLORSPACE_CMYK, { 0, 0, 0, 100 }, 3 },
        { "LightnessInLab", COLORSPACE_LAB, { 5, 0, 0, 0 }, 0 },
        { "HueInHSV", COLORSPACE_HSV, { 100, 0, 0, 0 }, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (bool invert : { false, true }) {
            const SortedPalette sorted = sortPaletteColors(source, row.space, row.weights, invert);
            expectPermutationOfColors(source, sorted);
            // Each pair of neighbours is compared in the chosen space: non-decreasing, or
            // non-increasing when inverted; equal values pass both ways.
            for (std::size_t p = 1; p < sorted.palette.colors.size(); ++p) {
                double before[4], after[4];
                toColorSpace(before, sorted.palette.colors[p - 1], row.space);
                toColorSpace(after, sorted.palette.colors[p], row.space);
                const std::size_t k = static_cast<std::size_t>(row.component);
                if (invert) {
                    EXPECT_GE(before[k], after[k]) << p;
                } else {
                    EXPECT_LE(before[k], after[k]) << p;
                }
            }
        }
    }
    // An empty palette gives an empty palette and an empty mapping, even with invert set.
    const SortedPalette empty
        = sortPaletteColors(Palette<unsigned int>(), COLORSPACE_LAB, { 1, 2, 3, 4 }, true);
    EXPECT_TRUE(empty.palette.colors.empty());
    EXPECT_TRUE(empty.indexMapping.empty());
}

} // namespace
