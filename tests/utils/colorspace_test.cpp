// Colour-space conversion and colour helpers. The reference table in
// tests/data/colorspace was computed by tests/utils/make_colorspace_reference.py
// (colorspacious, colorsys and textbook formulas), independently of this code.
#include "testsupport.h"
#include "utils/colorspace.h"
#include "utils/colorspace/conversions.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace
{

using Color = RGBAColor<unsigned int>;

// Non-finite inputs for the clamping, wrapping and blending tests below.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// All twelve spaces in enumeration order. loadReference matches reference names against them, and
// the round-trip and palette tests loop over them.
const ColorSpaceType kAllSpaces[] = { COLORSPACE_RGB, COLORSPACE_XYZ, COLORSPACE_HSL, COLORSPACE_LAB,
    COLORSPACE_LCH, COLORSPACE_LUV, COLORSPACE_YXY, COLORSPACE_CMY, COLORSPACE_CMYK, COLORSPACE_HSV,
    COLORSPACE_HSB, COLORSPACE_HUNTERLAB };

// Indexes colorSpaceTable by the enum value directly. It is called only with listed spaces, to
// label trace messages.
std::string spaceName(ColorSpaceType space)
{
    return colorSpaceTable[space].name;
}

std::string describe(const Color& c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", "
        + std::to_string(c.a) + ")";
}

// Hue coordinates must be compared around the circle: the first coordinate for HSL, HSV and HSB,
// the third for LCH.
bool isHueComponent(ColorSpaceType space, int component)
{
    switch (space) {
    case COLORSPACE_HSL:
    case COLORSPACE_HSV:
    case COLORSPACE_HSB:
        return component == 0;
    case COLORSPACE_LCH:
        return component == 2;
    default:
        return false;
    }
}

// Hues 359.99 and 0.01 are neighbours.
double hueDistance(double a, double b)
{
    // For 359.99 and 0.01, d is 359.98 and 360 - d is 0.02, so the distance is 0.02.
    const double d = std::fabs(a - b);
    return std::min(d, 360.0 - d);
}

// Alpha is left out. Callers that care about it check it separately, as the round-trip tests do
// with back.a.
void expectChannelsNear(const Color& actual, const Color& expected, unsigned int tolerance)
{
    SCOPED_TRACE("expected " + describe(expected) + ", got " + describe(actual));
    EXPECT_NEAR(double(actual.r), double(expected.r), tolerance);
    EXPECT_NEAR(double(actual.g), double(expected.g), tolerance);
    EXPECT_NEAR(double(actual.b), double(expected.b), tolerance);
}

// The table must have one row per enum value at the matching position, with each space's name and
// four component names. Three-component spaces leave the fourth name empty.
TEST(ColorSpaceTable, NamesAndComponentsInEnumerationOrder)
{
    struct Row {
        ColorSpaceType space;
        const char* name;
        const char* components[4];
    };
    const Row rows[] = {
        { COLORSPACE_RGB, "RGB", { "red", "green", "blue", "" } },
        { COLORSPACE_XYZ, "XYZ", { "x", "y", "z", "" } },
        { COLORSPACE_HSL, "HSL", { "hue", "saturation", "l", "" } },
        { COLORSPACE_LAB, "Lab", { "l", "a", "b", "" } },
        { COLORSPACE_LCH, "LCH", { "l", "c", "h", "" } },
        { COLORSPACE_LUV, "Luv", { "l", "u", "v", "" } },
        { COLORSPACE_YXY, "Yxy", { "y1", "x", "y2", "" } },
        { COLORSPACE_CMY, "CMY", { "cyan", "magenta", "yellow", "" } },
        { COLORSPACE_CMYK, "CMYK", { "cyan", "magenta", "yellow", "black" } },
        { COLORSPACE_HSV, "HSV", { "hue", "saturation", "value", "" } },
        { COLORSPACE_HSB, "HSB", { "hue", "saturation", "brightness", "" } },
        { COLORSPACE_HUNTERLAB, "HunterLab", { "l", "a", "b", "" } },
    };
    ASSERT_EQ(colorSpaceTable.size(), std::size(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // &row - rows is the row's position, so this holds only while the enum values run 0 to 11
        // in this order.
        EXPECT_EQ(static_cast<int>(row.space), &row - rows);
        EXPECT_STREQ(colorSpaceTable[row.space].name, row.name);
        for (int i = 0; i < 4; ++i)
            EXPECT_STREQ(colorSpaceTable[row.space].components[i], row.components[i]);
    }
}

// One line of the reference table.
struct ReferenceRow {
    ColorSpaceType space = COLORSPACE_RGB;
    Color colour;
    // Each accepted line has four coordinates, so three-component spaces still fill the fourth CSV
    // column.
    double components[4] = {};
};

// Reads a name, r, g, b and four coordinates per line. An unreadable file gives no rows, and a
// line without exactly eight fields is dropped. The row-count assertion in the first reference
// test is what catches both.
std::vector<ReferenceRow> loadReference()
{
    std::vector<ReferenceRow> rows;
    QFile file(vxtest::dataPath(QStringLiteral("colorspace/reference.csv")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char(','));
        if (fields.size() != 8)
            continue;
        ReferenceRow row;
        // Compared against every table name; the default RGB stays when no name matches.
        for (ColorSpaceType space : kAllSpaces)
            if (fields[0] == QLatin1String(colorSpaceTable[space].name))
                row.space = space;
        // Reference colours are taken as fully opaque 16-bit channels.
        row.colour = Color(fields[1].toUInt(), fields[2].toUInt(), fields[3].toUInt(), 65535);
        for (int i = 0; i < 4; ++i)
            row.components[i] = fields[4 + i].toDouble();
        rows.push_back(row);
    }
    return rows;
}

// The spaces computed through XYZ, which inherit the reference's rounded matrix.
bool derivedFromXyz(ColorSpaceType space)
{
    switch (space) {
    case COLORSPACE_XYZ:
    case COLORSPACE_LAB:
    case COLORSPACE_LCH:
    case COLORSPACE_LUV:
    case COLORSPACE_YXY:
    case COLORSPACE_HUNTERLAB:
        return true;
    default:
        return false;
    }
}

// The reference's XYZ matrix is rounded to four digits, so spaces derived from
// XYZ agree to a few hundredths (Yxy chromaticity to a few ten-thousandths);
// the plain RGB formulas agree exactly.
double componentTolerance(ColorSpaceType space, int component)
{
    // Worked values: HSV gets 1e-6 and Lab 0.06. Yxy gets 0.06 for its luminance (component 0) but
    // 0.0005 for the two chromaticity coordinates.
    if (!derivedFromXyz(space))
        return 1e-6;
    return space == COLORSPACE_YXY && component > 0 ? 0.0005 : 0.06;
}

TEST(ColorSpaceReference, ToColorSpaceMatchesIndependentImplementation)
{
    const std::vector<ReferenceRow> rows = loadReference();
    // Exactly 14 × 11 = 154 rows must load, so a missing file or dropped lines fail here instead
    // of leaving the loop empty.
    ASSERT_EQ(rows.size(), 14u * 11u);
    for (const ReferenceRow& row : rows) {
        SCOPED_TRACE(spaceName(row.space) + " of " + describe(row.colour));
        double out[4];
        toColorSpace(out, row.colour, row.space);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE("component " + std::to_string(i));
            // Hues are checked by circular distance and must also fall in [0, 360). So 359.99 and
            // 0.01 agree, while a returned -0.01 would fail the range check.
            if (isHueComponent(row.space, i)) {
                // An LCH hue of a nearly neutral colour is noise.
                if (row.space == COLORSPACE_LCH && row.components[1] < 1.0)
                    continue;
                EXPECT_LE(hueDistance(out[i], row.components[i]), componentTolerance(row.space, i));
                EXPECT_GE(out[i], 0.0);
                EXPECT_LT(out[i], 360.0);
            } else {
                EXPECT_NEAR(out[i], row.components[i], componentTolerance(row.space, i));
            }
        }
    }
}

TEST(ColorSpaceReference, FromColorSpaceOfReferenceValuesGivesTheColourBack)
{
    // Each row's reference coordinates are turned back into RGB and must match the row's colour.
    // Alpha must come back opaque.
    for (const ReferenceRow& row : loadReference()) {
        SCOPED_TRACE(spaceName(row.space) + " of " + describe(row.colour));
        const Color back = fromColorSpace(row.components, row.space);
        // A few hundredths in XYZ are a few dozen 16-bit units in RGB.
        expectChannelsNear(back, row.colour, derivedFromXyz(row.space) ? 64 : 1);
        EXPECT_EQ(back.a, 65535u);
    }
}

// Nine levels per channel give 9³ = 729 colours, covering both ends, one unit inside them and
// middle values. Alpha is (r + g + b) mod 65536, so it varies and the round trip can show it is
// not carried; for r = g = 65535 and b = 0 it is 65534.
std::vector<Color> roundTripColours()
{
    std::vector<Color> colours;
    const unsigned int levels[] = { 0, 1, 257, 8192, 32768, 40000, 65280, 65534, 65535 };
    for (unsigned int r : levels)
        for (unsigned int g : levels)
            for (unsigned int b : levels)
                colours.emplace_back(r, g, b, (r + g + b) % 65536);
    return colours;
}

// Every space, the perceptual ones included, must invert its own forward conversion to within one
// 16-bit unit per channel. The result is opaque whatever alpha went in.
TEST(ColorSpaceRoundTrip, EveryColourComesBackWithinOneUnitAndOpaque)
{
    const std::vector<Color> colours = roundTripColours();
    for (ColorSpaceType space : kAllSpaces) {
        SCOPED_TRACE(spaceName(space));
        for (const Color& colour : colours) {
            SCOPED_TRACE(describe(colour));
            double coords[4];
            toColorSpace(coords, colour, space);
            const Color back = fromColorSpace(coords, space);
            expectChannelsNear(back, colour, 1);
            EXPECT_EQ(back.a, 65535u);
        }
    }
}

// XYZ white is the D65 white point scaled to Y = 100. Rows with tolerance 0 demand exact zeros for
// black in Luv, HunterLab and Yxy, whose usual formulas divide by the luminance or the XYZ sum; a
// NaN there would fail EXPECT_NEAR. Spaces 12 and -1 lie outside the enumeration and must convert
// as RGB, which keeps alpha as the fourth coordinate.
TEST(ColorSpaceEdgeCases, WhiteAndBlack)
{
    struct Row {
        const char* name;
        Color colour;
        ColorSpaceType space;
        double expected[4];
        double tolerance;
    };
    const Color white(65535, 65535, 65535, 65535);
    const Color black(0, 0, 0, 65535);
    const Row rows[] = {
        { "white XYZ", white, COLORSPACE_XYZ, { 95.047, 100.0, 108.883, 0 }, 1e-3 },
        { "white Lab", white, COLORSPACE_LAB, { 100, 0, 0, 0 }, 1e-3 },
        { "white HSV", white, COLORSPACE_HSV, { 0, 0, 1, 0 }, 1e-12 },
        { "white CMYK", white, COLORSPACE_CMYK, { 0, 0, 0, 0 }, 1e-12 },
        { "black CMYK", black, COLORSPACE_CMYK, { 0, 0, 0, 1 }, 1e-12 },
        { "black Luv", black, COLORSPACE_LUV, { 0, 0, 0, 0 }, 0 },
        { "black HunterLab", black, COLORSPACE_HUNTERLAB, { 0, 0, 0, 0 }, 0 },
        { "black Yxy", black, COLORSPACE_YXY, { 0, 0, 0, 0 }, 0 },
        { "black Lab", black, COLORSPACE_LAB, { 0, 0, 0, 0 }, 1e-12 },
        { "dark red CMYK", Color(8192, 0, 0, 65535), COLORSPACE_CMYK, { 0, 1, 1, 1 - 8192 / 65535.0 },
            1e-12 },
        { "RGB keeps alpha", Color(65535, 32768, 0, 16384), COLORSPACE_RGB,
            { 1, 32768 / 65535.0, 0, 16384 / 65535.0 }, 1e-15 },
        { "space 12 is RGB", Color(65535, 32768, 0, 16384), static_cast<ColorSpaceType>(12),
            { 1, 32768 / 65535.0, 0, 16384 / 65535.0 }, 1e-15 },
        { "space -1 is RGB", Color(65535, 32768, 0, 16384), static_cast<ColorSpaceType>(-1),
            { 1, 32768 / 65535.0, 0, 16384 / 65535.0 }, 1e-15 },
    };
    // Dark red has C = 0, M = Y = 1 and K = 1 - 8192/65535 ≈ 0.875, black being taken from the
    // largest channel.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        double out[4];
        toColorSpace(out, row.colour, row.space);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(out[i], row.expected[i], row.tolerance) << "component " << i;
    }
}

TEST(ColorSpaceEdgeCases, ZeroCoordinatesOfBlackComeBackAsBlack)
{
    const double zero[4] = { 0, 0, 0, 0 };
    // In these four spaces all-zero coordinates must give black, and the expected alpha of 65535
    // makes it opaque black.
    for (ColorSpaceType space : { COLORSPACE_LUV, COLORSPACE_HUNTERLAB, COLORSPACE_YXY, COLORSPACE_XYZ }) {
        SCOPED_TRACE(spaceName(space));
        EXPECT_EQ(fromColorSpace(zero, space), Color(0, 0, 0, 65535));
    }
}

// Channels are expected clamped to [0, 65535] and truncated, not rounded. RGB 0.5 gives 32767, not
// 32768, since 0.5 × 65535 = 32767.5. In RGB, NaN gives 0 and the infinities clamp to the ends.
TEST(ColorSpaceEdgeCases, FromColorSpaceClampsAndMapsNaNToZero)
{
    struct Row {
        const char* name;
        ColorSpaceType space;
        double in[4];
        Color expected;
    };
    // Space 99 converts as RGB and ignores the fourth coordinate for alpha. CMY channels are 1
    // minus the coordinate, so cyan -3 gives full red and magenta 4 gives no green. A NaN HSV hue
    // acts as hue 0, red. With saturation 0 even a hue of 1e300 does not matter, and value 0.5
    // truncates to 32767.
    const Row rows[] = {
        { "RGB above 1 and below 0", COLORSPACE_RGB, { 2.0, -1.0, 0.5, 0 }, Color(65535, 0, 32767, 65535) },
        { "RGB NaN and infinities", COLORSPACE_RGB, { kNaN, kInf, -kInf, 0 }, Color(0, 65535, 0, 65535) },
        { "outside space as RGB", static_cast<ColorSpaceType>(99), { 2.0, -1.0, kNaN, 0.3 },
            Color(65535, 0, 0, 65535) },
        { "CMY far outside", COLORSPACE_CMY, { -3.0, 4.0, kNaN, 0 }, Color(65535, 0, 0, 65535) },
        { "CMYK negative black", COLORSPACE_CMYK, { 0, 0, 0, -5.0 }, Color(65535, 65535, 65535, 65535) },
        { "Lab lighter than white", COLORSPACE_LAB, { 150.0, 0, 0, 0 }, Color(65535, 65535, 65535, 65535) },
        { "Lab NaN", COLORSPACE_LAB, { kNaN, kNaN, kNaN, 0 }, Color(0, 0, 0, 65535) },
        { "XYZ infinite", COLORSPACE_XYZ, { kInf, 0, 0, 0 }, Color(65535, 0, 65535, 65535) },
        { "Luv NaN", COLORSPACE_LUV, { kNaN, 10, 10, 0 }, Color(0, 0, 0, 65535) },
        { "Yxy negative luminance", COLORSPACE_YXY, { -50, 0.3, 0.3, 0 }, Color(0, 0, 0, 65535) },
        { "HSV NaN hue is red", COLORSPACE_HSV, { kNaN, 1, 1, 0 }, Color(65535, 0, 0, 65535) },
        { "HSB huge hue", COLORSPACE_HSB, { 1e300, 0, 0.5, 0 }, Color(32767, 32767, 32767, 65535) },
        { "HSL value above range", COLORSPACE_HSL, { 0, 100, 250, 0 }, Color(65535, 65535, 65535, 65535) },
        { "HunterLab far above white", COLORSPACE_HUNTERLAB, { 300, 0, 0, 0 },
            Color(65535, 65535, 65535, 65535) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Color out = fromColorSpace(row.in, row.space);
        EXPECT_EQ(out, row.expected) << describe(out);
    }
}

TEST(ColorSpaceEdgeCases, HueOutsideOneTurnWrapsOnTheWayBack)
{
    struct Row {
        ColorSpaceType space;
        double hue;
        double wrapped;
    };
    const Row rows[] = {
        { COLORSPACE_HSV, 480, 120 },
        { COLORSPACE_HSV, -120, 240 },
        { COLORSPACE_HSB, 3600 + 60, 60 },
        { COLORSPACE_HSL, -300, 60 },
        { COLORSPACE_HSL, 720 + 200, 200 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(spaceName(row.space) + " " + std::to_string(row.hue));
        // The HSL rows use saturation 100 and lightness 50, the HSV and HSB rows 1 and 1, so each
        // row is a fully saturated colour. A hue of 480 must give the same colour as 120, and -300
        // the same as 60, within one unit.
        const double saturation = row.space == COLORSPACE_HSL ? 100 : 1;
        const double third = row.space == COLORSPACE_HSL ? 50 : 1;
        const double outside[4] = { row.hue, saturation, third, 0 };
        const double inside[4] = { row.wrapped, saturation, third, 0 };
        expectChannelsNear(fromColorSpace(outside, row.space), fromColorSpace(inside, row.space), 1);
    }
}

TEST(ColorSpaceWrapHue, IntoOneTurn)
{
    struct Row {
        const char* name;
        double in;
        double expected;
    };
    // wrapHue maps any double into [0, 360): -30 becomes 330 and 7200.25 becomes 0.25. 360 - 1e-14
    // is not representable and rounds to 360, which must not be returned, so -1e-14 must give 0.
    // NaN and both infinities give 0.
    const Row rows[] = {
        { "inside", 123.5, 123.5 },
        { "one turn above", 400, 40 },
        { "negative", -30, 330 },
        { "exactly 360", 360, 0 },
        { "many turns", 7200.25, 0.25 },
        { "rounds up to 360", -1e-14, 0 },
        { "NaN", kNaN, 0 },
        { "infinity", kInf, 0 },
        { "minus infinity", -kInf, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(colorconv::wrapHue(row.in), row.expected, 1e-9);
    }
    // Huge magnitudes must still return and land in [0, 360); only the range is checked for them.
    for (double huge : { 1e300, -1e300, 1e18, -7e17 }) {
        const double h = colorconv::wrapHue(huge);
        EXPECT_GE(h, 0.0) << huge;
        EXPECT_LT(h, 360.0) << huge;
    }
}

// paletteToColorSpace must give, bit for bit, what toColorSpace gives entry by entry.
// paletteFromColorSpace must match fromColorSpace per entry and return a palette without
// attributes such as the name set here. Empty input gives empty output.
TEST(ColorSpacePalette, ConvertsEveryEntryInOrderAndDropsAttributes)
{
    Palette<unsigned int> palette;
    palette.setAttribute(ATTRIBUTE_NAME, "sunset");
    palette.addColor(65535, 0, 0, 65535);
    palette.addColor(0, 32896, 65535, 1000);
    palette.addColor(0, 0, 0, 0);
    for (ColorSpaceType space : kAllSpaces) {
        SCOPED_TRACE(spaceName(space));
        const std::vector<ColorSpaceComponents> comps = paletteToColorSpace(palette, space);
        ASSERT_EQ(comps.size(), palette.colors.size());
        for (size_t i = 0; i < comps.size(); ++i) {
            double single[4];
            toColorSpace(single, palette.colors[i], space);
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(comps[i][k], single[k]) << "entry " << i << " component " << k;
        }
        const Palette<unsigned int> back = paletteFromColorSpace(comps, space);
        EXPECT_TRUE(back.attributes.empty());
        ASSERT_EQ(back.colors.size(), palette.colors.size());
        for (size_t i = 0; i < comps.size(); ++i)
            EXPECT_EQ(back.colors[i], fromColorSpace(comps[i].data(), space)) << "entry " << i;
    }
    EXPECT_TRUE(paletteToColorSpace(Palette<unsigned int>(), COLORSPACE_LAB).empty());
    EXPECT_TRUE(paletteFromColorSpace({}, COLORSPACE_LAB).colors.empty());
}

// Each channel is a + (b - a) × t, truncated and clamped to [0, 65535], while t itself is not
// clamped. At t = 0.5, blue is 32767.5 → 32767. At t = 3, red is 1000 + 2000 × 3 = 7000 and green
// 20000 - 30000 clamps to 0. At t = -1, alpha clamps to 0 and blue to 65535. A NaN or infinite t
// gives 0 in all four channels.
TEST(InterpolateColor, BlendsAllFourChannelsAndClamps)
{
    const Color a(1000, 20000, 65535, 0);
    const Color b(3000, 10000, 0, 65535);
    struct Row {
        const char* name;
        double t;
        Color expected;
    };
    const Row rows[] = {
        { "start", 0.0, a },
        { "end", 1.0, b },
        { "midpoint", 0.5, Color(2000, 15000, 32767, 32767) },
        { "quarter", 0.25, Color(1500, 17500, 49151, 16383) },
        { "beyond the end clamps", 3.0, Color(7000, 0, 0, 65535) },
        { "before the start clamps", -1.0, Color(0, 30000, 65535, 0) },
        { "NaN gives 0", kNaN, Color(0, 0, 0, 0) },
        { "infinite t", kInf, Color(0, 0, 0, 0) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Color out = interpolateColor(a, b, row.t);
        EXPECT_EQ(out, row.expected) << describe(out);
    }
}

// A negative t blends previous into current with weight 1 + t, so -0.25 matches
// interpolateColor(previous, current, 0.75). A positive t blends current into next with weight t.
// NaN leaves current unchanged.
TEST(InterpolateColor, ThreeColoursPickTheSideByTheSignOfT)
{
    const Color previous(0, 0, 0, 65535);
    const Color current(40000, 40000, 40000, 65535);
    const Color next(65535, 0, 20000, 0);
    struct Row {
        const char* name;
        double t;
        Color expected;
    };
    const Row rows[] = {
        { "zero is current", 0.0, current },
        { "negative blends from previous", -0.25, interpolateColor(previous, current, 0.75) },
        { "minus one is previous", -1.0, previous },
        { "positive blends to next", 0.5, interpolateColor(current, next, 0.5) },
        { "one is next", 1.0, next },
        { "NaN keeps current", kNaN, current },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(interpolateColor(previous, current, next, row.t), row.expected);
    }
}

// Coordinates are blended as a + (b - a) × t without clamping: 10 + 10 × 0.25 = 12.5, and -4 + 8 ×
// 0.25 = -2 stays negative.
TEST(InterpolateComponents, BlendsFourCoordinates)
{
    const double a[4] = { 0, 10, -4, 1 };
    const double b[4] = { 100, 20, 4, 0 };
    double out[4];
    interpolateComponents(out, a, b, 0.25);
    const double expected[4] = { 25, 12.5, -2, 0.75 };
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(out[i], expected[i]) << i;
    interpolateComponents(out, a, b, 0.0);
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(out[i], a[i]) << i;
}

// Takes hue in degrees and saturation and value in 0..1, and makes the colour fully opaque. The
// expected colours below go through this same conversion, so their rounding matches exactly.
Color hsv(double h, double s, double v)
{
    return fromHSVA(HSVAColor<double>(h, s, v, 1.0));
}

// shiftHSV adds dh to the hue and wraps it, so red + 400 is hue 40 and red - 30 is 330. It adds ds
// and dv to saturation and value and clamps them to [0, 1], and it returns an opaque colour. A
// non-finite hue shift gives hue 0. A NaN saturation shift gives saturation 0, which is white for
// red since its value is 1. A NaN value shift gives black.
TEST(ShiftHSV, ShiftsWrapsAndClamps)
{
    const Color red(65535, 0, 0, 65535);
    const Color halfAlpha(65535, 0, 0, 1000);
    const Color dim = hsv(200, 0.5, 0.4);
    struct Row {
        const char* name;
        Color colour;
        double dh, ds, dv;
        Color expected;
    };
    const Row rows[] = {
        { "hue past one turn", red, 400, 0, 0, hsv(40, 1, 1) },
        { "negative hue", red, -30, 0, 0, hsv(330, 1, 1) },
        { "180 and -180 agree", red, -180, 0, 0, hsv(180, 1, 1) },
        { "desaturated to gray", red, 0, -2, 0, Color(65535, 65535, 65535, 65535) },
        { "value clamped up", dim, 0, 0, 5, hsv(200, 0.5, 1) },
        { "value clamped down", dim, 0, 0, -5, Color(0, 0, 0, 65535) },
        { "always opaque", halfAlpha, 0, 0, 0, red },
        { "huge shift terminates", red, 1e300, 0, 0, hsv(colorconv::wrapHue(1e300), 1, 1) },
        { "NaN hue shift gives hue 0", hsv(120, 1, 1), kNaN, 0, 0, red },
        { "infinite hue shift gives hue 0", hsv(120, 1, 1), kInf, 0, 0, red },
        { "tiny negative shift of hue 0 stays red", red, -1e-14, 0, 0, red },
        { "NaN saturation shift gives gray", red, 0, kNaN, 0, Color(65535, 65535, 65535, 65535) },
        { "NaN value shift gives black", red, 0, 0, kNaN, Color(0, 0, 0, 65535) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Color out = shiftHSV(row.colour, row.dh, row.ds, row.dv);
        EXPECT_EQ(out, row.expected) << describe(out);
    }
}

// colorizeHSV replaces the hue by dh, wrapped, instead of adding it, so -90 becomes 270.
// Saturation and value are still shifted and clamped, so 0.5 + 2 gives 1. The expected rows take s
// and v from toHSVA(dim) so that they share its rounding.
TEST(ColorizeHSV, SetsTheHueAndShiftsTheRest)
{
    const Color dim = hsv(30, 0.5, 0.4);
    struct Row {
        const char* name;
        Color colour;
        double dh, ds, dv;
        Color expected;
    };
    const Row rows[] = {
        { "hue 240 keeps saturation and value", dim, 240, 0, 0, hsv(240, toHSVA(dim).s, toHSVA(dim).v) },
        { "negative hue wraps", dim, -90, 0, 0, hsv(270, toHSVA(dim).s, toHSVA(dim).v) },
        { "180 and -180 agree", dim, -180, 0, 0, colorizeHSV(dim, 180, 0, 0) },
        { "saturation shifted and clamped", dim, 120, 2, 0, hsv(120, 1, toHSVA(dim).v) },
        { "huge hue terminates", dim, -1e300, 0, 0,
            hsv(colorconv::wrapHue(-1e300), toHSVA(dim).s, toHSVA(dim).v) },
        { "NaN hue gives hue 0", dim, kNaN, 0, 0, hsv(0, toHSVA(dim).s, toHSVA(dim).v) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Color out = colorizeHSV(row.colour, row.dh, row.ds, row.dv);
        EXPECT_EQ(out, row.expected) << describe(out);
    }
}

} // namespace
