// Brightness and contrast of palette entries: the contrast factor, channel
// cases worked out by hand, the "selected only" rule, and every 8-bit value
// against numpy.

#include "pal_manip/brightnesscontrast.h"

#include "testsupport.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace
{

// Checks contrastFactor and adjustBrightnessContrast. Together they map each channel's high byte v
// to trunc((v - 128) * F + 128 + brightness), clamp the result to 0..255 and multiply it by 256,
// where F = (contrast + 255) * 259 / ((259 - contrast) * 255). The tests go from the factor alone,
// through single-entry cases worked by hand and the restriction to selected indices, to all 256
// high bytes compared with the same formula run in numpy. Every input channel loses its low byte;
// alpha loses it too but is otherwise passed through, for example 0x8000 stays 0x8000 at
// brightness -20.
TEST(BrightnessContrast, ContrastFactor)
{
    struct Row {
        const char* name;
        int contrast;
        double factor;
    };
    // Worked factors: 255 gives 510 * 259 / (4 * 255) = 129.5; -255 gives a zero numerator; 10
    // gives 265 * 259 / (249 * 255), about 1.081.
    const Row rows[] = {
        { "Zero", 0, 1.0 },
        { "Highest", 255, 129.5 },
        { "Lowest", -255, 0.0 },
        { "Ten", 10, 265.0 * 259.0 / (249.0 * 255.0) },
        { "MinusHundred", -100, 155.0 * 259.0 / (359.0 * 255.0) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_DOUBLE_EQ(contrastFactor(row.contrast), row.factor);
    }
}

// One entry before (in) and after (out) adjusting with the given brightness and contrast.
struct ChannelCase {
    const char* name;
    int brightness;
    int contrast;
    RGBAColor<unsigned int> in;
    RGBAColor<unsigned int> out;
};

// Channel values as 8-bit value × 256 plus a low byte that must not matter.
const ChannelCase CHANNEL_CASES[] = {
    // F = 1: each channel keeps its high byte; opaque alpha becomes 65280.
    { "NeutralKeepsHighBytes", 0, 0, { 0x12ff, 0x8001, 0xff80, 0xffff }, { 0x1200, 0x8000, 0xff00, 0xff00 } },
    // F = 129.5: 127 → -1.5 → 0, 128 stays, 129 → 257.5 → 255.
    { "HighestContrastSplitsAt128", 0, 255, { 0x7fff, 0x8000, 0x8100, 0x1234 },
        { 0x0000, 0x8000, 0xff00, 0x1200 } },
    // F = 0: every channel becomes 128 + brightness, clamped.
    { "LowestContrastFlattens", 50, -255, { 0x0000, 0x8000, 0xffff, 0xffff },
        { 0xb200, 0xb200, 0xb200, 0xff00 } },
    { "LowestContrastClampsHigh", 200, -255, { 0x0000, 0x4000, 0xffff, 0x0000 },
        { 0xff00, 0xff00, 0xff00, 0x0000 } },
    { "LowestContrastClampsLow", -255, -255, { 0x0000, 0x4000, 0xffff, 0x00ff },
        { 0x0000, 0x0000, 0x0000, 0x0000 } },
    // Brightness alone adds to the 8-bit value and clamps at both ends.
    { "BrightnessAdds", 10, 0, { 0xc800, 0x0000, 0xfa00, 0xffff }, { 0xd200, 0x0a00, 0xff00, 0xff00 } },
    { "DarknessSubtracts", -20, 0, { 0xc800, 0x1000, 0x0a00, 0x8000 }, { 0xb400, 0x0000, 0x0000, 0x8000 } },
    // F = 1.08095…: 200 → 205.83 → 205; 0 → -10.36 → 0; with brightness 100: 0 → 89.64 → 89.
    { "FractionsTruncate", 0, 10, { 0xc800, 0x0000, 0x8000, 0xffff }, { 0xcd00, 0x0000, 0x8000, 0xff00 } },
    { "FractionsTruncateWithBrightness", 100, 10, { 0x0000, 0x8000, 0xc800, 0xffff },
        { 0x5900, 0xe400, 0xff00, 0xff00 } },
};

TEST(BrightnessContrast, ChannelTable)
{
    for (const ChannelCase& row : CHANNEL_CASES) {
        SCOPED_TRACE(row.name);
        Palette<unsigned int> palette;
        palette.addColor(row.in);
        // Each case is a one-entry palette with an empty restriction, so that entry is always
        // adjusted.
        const Palette<unsigned int> result
            = adjustBrightnessContrast(palette, row.brightness, row.contrast, {});
        ASSERT_EQ(result.colors.size(), 1u);
        EXPECT_EQ(result.colors[0], row.out);
    }
}

TEST(BrightnessContrast, SelectedOnlyRule)
{
    Palette<unsigned int> palette;
    palette.addColor(0x1000, 0x2000, 0x3000, 0xffff);
    palette.addColor(0x1111, 0x2222, 0x3333, 0x4444);
    palette.addColor(0x5000, 0x6000, 0x7000, 0xffff);
    palette.addColor(0xabcd, 0xef01, 0x2345, 0x6789);
    palette.setAttribute(ATTRIBUTE_NAME, "named");
    const Palette<unsigned int> everyEntry = adjustBrightnessContrast(palette, 32, 0, {});
    // Brightness 32 at contrast 0 adds 32 to each high byte: 0x10 becomes 0x30 and 0x11 becomes
    // 0x31. Low bytes are dropped, and alpha only loses its low byte.
    EXPECT_EQ(everyEntry.colors[0], RGBAColor<unsigned int>(0x3000, 0x4000, 0x5000, 0xff00));
    EXPECT_EQ(everyEntry.colors[1], RGBAColor<unsigned int>(0x3100, 0x4200, 0x5300, 0x4400));

    struct Row {
        const char* name;
        std::set<int> restrictTo;
        std::vector<bool> recomputed;
    };
    // Indices -1 and 7 name none of the four entries and are skipped, so only entry 2 changes in
    // the last row.
    const Row rows[] = {
        { "EmptyMeansEvery", {}, { true, true, true, true } },
        { "ZeroAndTwo", { 0, 2 }, { true, false, true, false } },
        { "IndicesPastTheEndIgnored", { 2, 7, -1 }, { false, false, true, false } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Palette<unsigned int> result = adjustBrightnessContrast(palette, 32, 0, row.restrictTo);
        ASSERT_EQ(result.colors.size(), 4u);
        EXPECT_TRUE(result.attributes.empty()); // a proposal carries no attributes
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            // Entries outside the restriction are copied unchanged, alpha included.
            EXPECT_EQ(result.colors[i], row.recomputed[i] ? everyEntry.colors[i] : palette.colors[i]);
        }
    }
}

TEST(BrightnessContrast, EmptyPaletteGivesEmptyPalette)
{
    // An empty palette gives an empty result even when an index is selected.
    EXPECT_TRUE(adjustBrightnessContrast(Palette<unsigned int>(), 10, 10, { 0 }).colors.empty());
}

// numpy, a second implementation of the formula, over every 8-bit value with a
// low byte that changes from value to value.
TEST(BrightnessContrast, EveryValueAgainstNumpy)
{
    // The script builds the same inputs as the palette below, where value v has high byte v and
    // low byte 7v mod 256. It prints the 256 clamped results already multiplied by 256.
    const QString script = QStringLiteral(R"(
import sys
import numpy as np
b, c = float(sys.argv[1]), float(sys.argv[2])
values = np.arange(256, dtype=np.int64) * 256 + (np.arange(256, dtype=np.int64) * 7) % 256
f = (c + 255.0) * 259.0 / ((259.0 - c) * 255.0)
v = ((values // 256).astype(np.float64) - 128.0) * f + 128.0 + b
print(' '.join(str(x) for x in np.clip(np.trunc(v), 0, 255).astype(np.int64) * 256))
)");
    // The pairs include the extremes: (0, 255) gives F = 129.5, and (255, -255) gives F = 0, so
    // every value becomes 128 + 255 and is clamped to 255.
    const int pairs[][2] = { { 0, 0 }, { 40, 0 }, { -37, 120 }, { 12, -200 }, { 0, 255 }, { 255, -255 },
        { -255, 254 }, { 77, 33 } };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(testing::Message() << "brightness " << pair[0] << ", contrast " << pair[1]);
        const vxtest::ProcessResult run
            = vxtest::runPython(script, { QString::number(pair[0]), QString::number(pair[1]) });
        // A nonzero exit fails the case and prints the script's stderr, for example when numpy
        // cannot be imported.
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QStringList expected = QString::fromLatin1(run.out).trimmed().split(QLatin1Char(' '));
        ASSERT_EQ(expected.size(), 256);

        Palette<unsigned int> palette;
        for (unsigned int v = 0; v < 256; ++v)
            palette.addColor(v * 256 + (v * 7) % 256, 0, 0xffff, 0xffff);
        const Palette<unsigned int> result = adjustBrightnessContrast(palette, pair[0], pair[1], {});
        for (int v = 0; v < 256; ++v)
            ASSERT_EQ(result.colors[static_cast<std::size_t>(v)].r, expected[v].toUInt()) << "value " << v;
    }
}

} // namespace
