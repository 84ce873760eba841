/*
 * Checks the RGBA colour template with channels in the 0–65535 range: their memory order, building
 * a colour from a packed 0xRRGGBB integer, conversion to double and byte channels, and HSV
 * conversion both ways. The HSV cases fix hue in degrees, saturation, value and alpha as fractions
 * of 65535, the tie order and the wrapping rules. A sweep of round trips bounds the loss, and a
 * Python colorsys run over 400 generated colours gives an independent check.
 */
#include "utils/rgbacolor.h"

#include "testsupport.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstdint>
#include <sstream>
#include <type_traits>

namespace
{

using Color = RGBAColor<unsigned int>;

// Besides the order, the four colour templates must each keep a virtual destructor.
TEST(RGBAColorTest, ChannelsAreInDeclarationOrder)
{
    // The channels are read and written by offset in binary helpers, so their
    // order after the vtable pointer matters.
    const Color c(1, 2, 3, 4);
    const auto at = [](const void* p) { return reinterpret_cast<std::uintptr_t>(p); };
    EXPECT_LT(at(&c.r), at(&c.g));
    EXPECT_LT(at(&c.g), at(&c.b));
    EXPECT_LT(at(&c.b), at(&c.a));
    EXPECT_EQ(c.r, 1u);
    EXPECT_EQ(c.a, 4u);
    EXPECT_TRUE(std::has_virtual_destructor_v<Color>);
    EXPECT_TRUE(std::has_virtual_destructor_v<HSVAColor<double>>);
    EXPECT_TRUE(std::has_virtual_destructor_v<HSLAColor<double>>);
    EXPECT_TRUE(std::has_virtual_destructor_v<HSBAColor<double>>);
}

// Each byte of the packed 0xRRGGBB value moves into the high byte of its 16-bit channel, so 0x12
// becomes 0x1200 and 0xFF becomes 0xFF00 = 65280, not 65535. Bits above the lowest 24 are dropped,
// and alpha is passed through as given.
TEST(RGBAColorTest, PackedValue)
{
    struct Case {
        const char* name;
        int rgb;
        unsigned int alpha;
        Color expected;
    };
    const Case cases[] = {
        { "plain", 0x123456, 65535, Color(0x1200, 0x3400, 0x5600, 65535) },
        { "top byte ignored", static_cast<int>(0xFF123456u), 65535, Color(0x1200, 0x3400, 0x5600, 65535) },
        { "white is 65280", 0xFFFFFF, 65535, Color(65280, 65280, 65280, 65535) },
        { "alpha kept", 0x000000, 7, Color(0, 0, 0, 7) },
        { "negative packed qrgb", static_cast<int>(0x80FF0001u), 0, Color(0xFF00, 0, 0x0100, 0) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Color got(c.rgb, c.alpha);
        EXPECT_EQ(got.r, c.expected.r);
        EXPECT_EQ(got.g, c.expected.g);
        EXPECT_EQ(got.b, c.expected.b);
        EXPECT_EQ(got.a, c.expected.a);
    }
}

TEST(RGBAColorTest, CopyAndAssignCopyEveryChannel)
{
    const Color original(10, 20, 30, 40);
    Color copy(original);
    EXPECT_EQ(copy, original);
    Color assigned;
    assigned = original;
    EXPECT_EQ(assigned, original);
    assigned.a = 41;
    EXPECT_NE(assigned, original);
}

// Converting to double divides each channel by 65535, so 32768 gives about 0.50001. Converting to
// bytes maps 65535 to 255, 32768 to 128 and 256 to 1.
TEST(RGBAColorTest, ConvertingConstructors)
{
    const Color c(65535, 32768, 0, 256);
    const RGBAColor<double> d(c);
    EXPECT_DOUBLE_EQ(d.r, 1.0);
    EXPECT_DOUBLE_EQ(d.g, 32768 / 65535.0);
    EXPECT_DOUBLE_EQ(d.b, 0.0);
    EXPECT_DOUBLE_EQ(d.a, 256 / 65535.0);

    const RGBAColor<unsigned char> b(c);
    EXPECT_EQ(b.r, 255);
    EXPECT_EQ(b.g, 128);
    EXPECT_EQ(b.b, 0);
    EXPECT_EQ(b.a, 1);
}

// When two channels tie for the maximum, red is picked before green and green before blue. Magenta
// therefore takes the red sector, whose formula yields -60 degrees, wrapped to 300. Gray and black
// have no saturation and report hue 0.
TEST(RGBAColorTest, ToHSVA)
{
    struct Case {
        const char* name;
        Color in;
        double h, s, v, a;
    };
    const Case cases[] = {
        { "black", Color(0, 0, 0, 65535), 0, 0, 0, 1 },
        { "gray", Color(30000, 30000, 30000, 65535), 0, 0, 30000 / 65535.0, 1 },
        { "white", Color(65535, 65535, 65535, 0), 0, 0, 1, 0 },
        { "red", Color(65535, 0, 0, 65535), 0, 1, 1, 1 },
        { "green", Color(0, 65535, 0, 65535), 120, 1, 1, 1 },
        { "blue", Color(0, 0, 65535, 65535), 240, 1, 1, 1 },
        { "magenta: red wins the tie, negative hue wrapped", Color(65535, 0, 65535, 65535), 300, 1, 1, 1 },
        { "yellow: red wins over green", Color(65535, 65535, 0, 65535), 60, 1, 1, 1 },
        { "cyan: green wins over blue", Color(0, 65535, 65535, 65535), 180, 1, 1, 1 },
        { "half red", Color(32768, 0, 0, 65535), 0, 1, 32768 / 65535.0, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HSVAColor<double> hsv = toHSVA(c.in);
        EXPECT_NEAR(hsv.h, c.h, 1e-9);
        EXPECT_NEAR(hsv.s, c.s, 1e-12);
        EXPECT_NEAR(hsv.v, c.v, 1e-12);
        EXPECT_DOUBLE_EQ(hsv.a, c.a);
    }
}

// Channels are scaled by 65535 and truncated: hue 90 lies halfway through the sector where red
// falls, so red is 0.5 × 65535 = 32767.5, kept as 32767. Hue is reduced into [0, 360) first, and
// the other components are clamped to [0, 1].
TEST(RGBAColorTest, FromHSVA)
{
    struct Case {
        const char* name;
        HSVAColor<double> in;
        Color expected;
    };
    const Case cases[] = {
        { "red", { 0, 1, 1, 1 }, Color(65535, 0, 0, 65535) },
        { "hue 90", { 90, 1, 1, 1 }, Color(32767, 65535, 0, 65535) },
        { "green", { 120, 1, 1, 1 }, Color(0, 65535, 0, 65535) },
        { "blue", { 240, 1, 1, 1 }, Color(0, 0, 65535, 65535) },
        { "magenta", { 300, 1, 1, 1 }, Color(65535, 0, 65535, 65535) },
        { "no saturation is gray v truncated", { 200, 0, 0.5, 1 }, Color(32767, 32767, 32767, 65535) },
        { "transparent", { 0, 0, 0, 0 }, Color(0, 0, 0, 0) },
        // Hue 360 lies outside [0, 360); wrapped to red instead of channels
        // above 65535.
        { "hue 360 wraps", { 360, 1, 1, 1 }, Color(65535, 0, 0, 65535) },
        { "negative hue wraps", { -60, 1, 1, 1 }, Color(65535, 0, 65535, 65535) },
        { "components above 1 clamp", { 0, 0, 2, 2 }, Color(65535, 65535, 65535, 65535) },
        { "negative components clamp", { 0, 0, -1, -1 }, Color(0, 0, 0, 0) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fromHSVA(c.in), c.expected);
    }
}

// The steps 4369, 13107 and 21845 divide 65535 exactly, so each loop reaches both 0 and 65535: 16
// × 6 × 4 = 384 colours.
TEST(RGBAColorTest, RoundTripLosesAtMostOneUnit)
{
    for (unsigned int r = 0; r <= 65535; r += 4369) {
        for (unsigned int g = 0; g <= 65535; g += 13107) {
            for (unsigned int b = 0; b <= 65535; b += 21845) {
                const Color in(r, g, b, 65535);
                const Color out = fromHSVA(toHSVA(in));
                SCOPED_TRACE(testing::Message() << r << "," << g << "," << b);
                // Because the subtraction is unsigned, an output above the input would wrap to a
                // huge value and fail. Each channel must therefore come back equal or exactly one
                // lower.
                EXPECT_LE(in.r - out.r, 1u);
                EXPECT_LE(in.g - out.g, 1u);
                EXPECT_LE(in.b - out.b, 1u);
                EXPECT_EQ(out.a, 65535u);
            }
        }
    }
}

// Python's colorsys uses the same six-sector formulas with the same tie order;
// it serves as an independent oracle over a spread of colours.
TEST(RGBAColorTest, AgreesWithPythonColorsys)
{
    // The colours are written to the script's standard input, one line each, and are kept in the
    // same order so they pair with its output lines.
    std::ostringstream input;
    std::vector<Color> colors;
    std::uint32_t seed = 12345;
    for (int i = 0; i < 400; ++i) {
        unsigned int ch[3];
        for (unsigned int& c : ch) {
            // This is a linear congruential step, and seed >> 16 keeps its top 16 bits, giving 0
            // to 65535. When i is a multiple of four, all three channels of that colour instead
            // take 0 or 65535 from the top bit.
            seed = seed * 1664525u + 1013904223u;
            // Every fourth channel is snapped to an extreme to produce ties.
            c = (i % 4 == 0) ? ((seed >> 31) ? 65535u : 0u) : (seed >> 16);
        }
        colors.emplace_back(ch[0], ch[1], ch[2], 65535u);
        input << ch[0] << ' ' << ch[1] << ' ' << ch[2] << '\n';
    }
    // The script prints hue already in degrees and prints s and v with repr so no digits are lost.
    // It truncates the round-tripped channels with int(), as the C++ side does.
    const QString script
        = QStringLiteral("import sys, colorsys\n"
                         "for line in sys.stdin:\n"
                         "    r, g, b = (int(x) / 65535.0 for x in line.split())\n"
                         "    h, s, v = colorsys.rgb_to_hsv(r, g, b)\n"
                         "    back = colorsys.hsv_to_rgb(h, s, v)\n"
                         "    print(repr(h * 360.0), repr(s), repr(v), *(int(x * 65535.0) for x in back))\n");
    const vxtest::ProcessResult result = vxtest::runProcess(QStringLiteral(VX_SYSTEM_PYTHON),
        { QStringLiteral("-c"), script }, QByteArray::fromStdString(input.str()));
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    std::istringstream out(result.out.toStdString());
    for (const Color& c : colors) {
        SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b);
        double h = 0, s = 0, v = 0;
        unsigned int r = 0, g = 0, b = 0;
        // Each line holds six numbers. If Python printed fewer lines than there are colours, the
        // ASSERT stops the test at once.
        ASSERT_TRUE(out >> h >> s >> v >> r >> g >> b);
        const HSVAColor<double> hsv = toHSVA(c);
        EXPECT_NEAR(hsv.h, h, 1e-9);
        EXPECT_NEAR(hsv.s, s, 1e-12);
        EXPECT_NEAR(hsv.v, v, 1e-12);
        const Color back = fromHSVA(hsv);
        // A margin of one lets the two sides' floating-point results truncate to neighbouring
        // integers.
        EXPECT_NEAR(back.r, r, 1.0);
        EXPECT_NEAR(back.g, g, 1.0);
        EXPECT_NEAR(back.b, b, 1.0);
    }
}

} // namespace
