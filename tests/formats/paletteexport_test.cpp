/*
 * Checks palette export: the exact bytes each format writes for a two-colour palette, how names
 * and comments are escaped in text, HTML, CSS and JS output, and how placeholders are replaced. It
 * also checks that a palette read back and written again gives identical bytes, and where each GIF
 * cell lands, as read back by Pillow. Failed saves must leave the old file in place. exportToBytes
 * writes into a temporary folder and returns the file's bytes. Options come from an
 * OptionContainer, filled by an optional setUp function before exportPalette runs.
 */
#include "paletteformattestsupport.h"

#include "formats/palettefile.h"
#include "formats/placeholders.h"
#include "testsupport.h"
#include "utils/option_integer.h"
#include "utils/option_string.h"
#include "utils/optioncontainer.h"

#include <QDir>
#include <gtest/gtest.h>

using palettetest::rgb8;

namespace
{

using Colors = std::vector<RGBAColor<unsigned int>>;

// Red and black, named Sunset, as a file sunset.gpl would give it.
Palette<unsigned int> sunset()
{
    // The constructor's file name feeds the %f placeholder and the HTML file line; %f drops the
    // extension, as Sunset_sunset in the js row shows.
    Palette<unsigned int> palette("sunset.gpl");
    palette.setAttribute(ATTRIBUTE_NAME, "Sunset");
    palette.colors = { rgb8(255, 0, 0), rgb8(0, 0, 0) };
    return palette;
}

// A palette whose name, as read from someone else's file, tries to be code.
Palette<unsigned int> hostileNamed()
{
    Palette<unsigned int> palette;
    // A name made of characters that are not allowed in JS or CSS identifiers, used by the
    // injection test.
    palette.setAttribute(ATTRIBUTE_NAME, "x=alert(1); var y");
    palette.colors = { rgb8(255, 0, 0) };
    return palette;
}

// Exports into a temporary file named with the format's extension and returns its bytes before the
// folder is removed.
std::string exportToBytes(const Palette<unsigned int>& palette, PaletteFormat format,
    const std::function<void(OptionContainer&)>& setUp = {})
{
    const palettetest::TempFolder dir;
    const std::string file = dir.path("out." + getPaletteFormatExtension(format));
    OptionContainer options;
    if (setUp)
        setUp(options);
    exportPalette(palette, file, format, options);
    return palettetest::TempFolder::read(file);
}

} // namespace

TEST(PaletteExportTest, WritesExactBytes)
{
    // Expected bytes for the two-colour sunset palette. In the RIFF row the size 0x18 is 2 * 4 +
    // 16, the data chunk is 12 bytes, the version is 0x300 and the count 2, followed by four bytes
    // per entry. The Photoshop row holds version 1, count 2 and ten bytes per colour, with red
    // stored as 0xff00.
    const struct {
        const char* name;
        PaletteFormat format;
        std::function<void(OptionContainer&)> setUp;
        std::string bytes;
    } rows[] = {
        { "gimp", PaletteFormat::Gimp, {},
            "GIMP Palette\nName: Sunset\n#\n255   0   0\tUntitled\n  0   0   0\tUntitled\n" },
        { "fractint", PaletteFormat::Fractint, {}, "255   0   0\n  0   0   0\n" },
        { "hextext", PaletteFormat::HexText, {}, "ff0000\n000000\n" },
        { "hex", PaletteFormat::Hex, {}, "ff0000000000\n" },
        { "riff", PaletteFormat::Microsoft, {},
            std::string("RIFF\x18\0\0\0PAL data\x0c\0\0\0\0\x03\x02\0\xff\0\0\0\0\0\0\0", 32) },
        { "photoshop", PaletteFormat::Photoshop, {},
            std::string("\0\x01\0\x02"
                        "\0\0\xff\0\0\0\0\0\0\0"
                        "\0\0\0\0\0\0\0\0\0\0",
                24) },
        { "css", PaletteFormat::Css,
            [](OptionContainer& o) {
                o.addOption("css.name", new Option_String(".c%i"));
                o.addOption("css.attribute", new Option_String("color"));
            },
            ".c0 { color: #ff0000; }\n.c1 { color: #000000; }\n" },
        { "css defaults", PaletteFormat::Css, {},
            ".color0 { background-color: #ff0000; }\n.color1 { background-color: #000000; }\n" },
        { "js triplet", PaletteFormat::Js,
            [](OptionContainer& o) {
                o.addOption("js.name", new Option_String("pal"));
                o.addOption("js.type", new Option_String("triplet"));
            },
            "var pal=[[255,0,0],[0,0,0]];\n" },
        { "js hex with placeholders", PaletteFormat::Js,
            [](OptionContainer& o) {
                o.addOption("js.name", new Option_String("%n_%f"));
                o.addOption("js.type", new Option_String("hex"));
            },
            "var Sunset_sunset=[\"#ff0000\",\"#000000\"];\n" },
        { "js defaults", PaletteFormat::Js, {}, "var palette=[\"#ff0000\",\"#000000\"];\n" },
        { "html", PaletteFormat::Html, {},
            "<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\" width=\"100%\"><tr><td "
            "colspan=\"3\">Sunset (2 "
            "entries)</td></tr>\n<tr height=\"8\"><td width=\"1\" bgcolor=\"#ff0000\"></td><td width=\"1\" "
            "bgcolor=\"#000000\"></td><td></td></tr>\n<tr><td colspan=\"3\">file: "
            "sunset.gpl</td></tr>\n</table>\n" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(exportToBytes(sunset(), row.format, row.setUp), row.bytes);
    }
}

TEST(PaletteExportTest, NamesAndCommentsInTextFormats)
{
    // Without a name attribute, the GIMP header still has a Name line, left empty.
    Palette<unsigned int> unnamed;
    unnamed.colors = { rgb8(1, 2, 3) };
    EXPECT_EQ(
        exportToBytes(unnamed, PaletteFormat::Gimp), "GIMP Palette\nName: \n#\n  1   2   3\tUntitled\n");

    // Without a name, the HTML heading uses the file attribute, and both it and the comment are
    // escaped as entities. With no colours, the table has one column and an empty colour row.
    Palette<unsigned int> fileOnly;
    fileOnly.setAttribute(ATTRIBUTE_FILE_EXT, "a&b.map");
    fileOnly.setAttribute(ATTRIBUTE_COMMENT, "<script>\"x\"</script>");
    EXPECT_EQ(exportToBytes(fileOnly, PaletteFormat::Html),
        "<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\" width=\"100%\"><tr><td "
        "colspan=\"1\">a&amp;b.map (0 "
        "entries)</td></tr>\n<tr height=\"8\"><td></td></tr>\n<tr><td colspan=\"1\">file: "
        "a&amp;b.map</td></tr>\n"
        "<tr><td colspan=\"1\">&lt;script&gt;&quot;x&quot;&lt;/script&gt;</td></tr>\n</table>\n");
}

// In JS and CSS names built from %n, each of =, (, ), ; and space becomes '_'. So x=alert(1); var
// y gives x, _, alert, _, 1, three underscores for ')', ';' and the space, then var, _, y. %c is
// not in the placeholder map, so js.name expands to nothing and the name palette is used, as with
// no options.
TEST(PaletteExportTest, NamesFromFilesCannotInjectCode)
{
    Palette<unsigned int> hostile = hostileNamed();
    EXPECT_EQ(exportToBytes(hostile, PaletteFormat::Js,
                  [](OptionContainer& o) { o.addOption("js.name", new Option_String("%n")); }),
        "var x_alert_1___var_y=[\"#ff0000\"];\n");
    EXPECT_EQ(exportToBytes(hostile, PaletteFormat::Js,
                  [](OptionContainer& o) { o.addOption("js.name", new Option_String("%c")); }),
        "var palette=[\"#ff0000\"];\n");
    EXPECT_EQ(exportToBytes(hostile, PaletteFormat::Css,
                  [](OptionContainer& o) { o.addOption("css.name", new Option_String("#main .%n-%i")); }),
        "#main .x_alert_1___var_y-0 { background-color: #ff0000; }\n");
    // GIMP keeps the name unchanged except for line breaks: in first\r\n1 2 3 both \r and \n
    // become spaces, so 1 2 3 cannot start a colour line of its own.
    EXPECT_EQ(exportToBytes(hostile, PaletteFormat::Gimp),
        "GIMP Palette\nName: x=alert(1); var y\n#\n255   0   0\tUntitled\n");

    Palette<unsigned int> twoLines = hostile;
    twoLines.setAttribute(ATTRIBUTE_NAME, "first\r\n1 2 3");
    EXPECT_EQ(exportToBytes(twoLines, PaletteFormat::Gimp),
        "GIMP Palette\nName: first  1 2 3\n#\n255   0   0\tUntitled\n");
}

// The rows show the rules: %% gives one %, an unknown letter and a trailing % vanish, and the
// character after %% is not read as a placeholder.
TEST(PaletteExportTest, ReplacePlaceholders)
{
    const std::map<char, std::string> map { { 'n', "Sunset" }, { 'f', "sun" }, { 'i', "7" } };
    const struct {
        const char* text;
        const char* result;
    } rows[] = {
        { "%n", "Sunset" }, { "%%", "%" }, { "100%% %f", "100% sun" }, { "a%xb", "ab" }, { "end%", "end" },
        { ".c%i", ".c7" }, { "%%n", "%n" }, // "%%" is one '%', the 'n' after it an ordinary character
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(replacePlaceholders(row.text, map), row.result);
    }
    Palette<unsigned int> palette;
    // A new palette offers n and f, both empty; i is not part of the map.
    EXPECT_EQ(palette.getPlaceholderMap(), (std::map<char, std::string> { { 'n', "" }, { 'f', "" } }));
}

// Each format must read back the 200 ramp colours as written, to its precision, and writing the
// palette read back must reproduce the first file's bytes exactly.
TEST(PaletteExportTest, RoundTripsKeepTheirPrecisionAndBytes)
{
    const Palette<unsigned int> source = palettetest::rampPalette(200);
    const struct {
        PaletteFormat format;
        bool sixteenBit; // keeps full 16-bit channels, else the high bytes
    } rows[] = {
        { PaletteFormat::Gimp, false },
        { PaletteFormat::Photoshop, true },
        { PaletteFormat::Fractint, false },
        { PaletteFormat::Microsoft, false },
        { PaletteFormat::Gif, false },
        { PaletteFormat::HexText, false },
        { PaletteFormat::Hex, false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(getPaletteFormatExtension(row.format));
        const palettetest::TempFolder dir;
        const std::string first = dir.path("first." + getPaletteFormatExtension(row.format));
        const std::string second = dir.path("second." + getPaletteFormatExtension(row.format));
        OptionContainer options;
        exportPalette(source, first, row.format, options);
        const Palette<unsigned int> read = importPalette(first, row.format);
        ASSERT_EQ(read.colors.size(), source.colors.size());
        for (std::size_t i = 0; i < source.colors.size(); ++i) {
            const RGBAColor<unsigned int>& c = source.colors[i];
            // Formats other than Photoshop keep only the high byte of each channel and return full
            // alpha; for example, a red of 0x12AB reads back as 0x1200.
            const RGBAColor<unsigned int> expected = row.sixteenBit
                ? c
                : RGBAColor<unsigned int>(c.r & 0xFF00, c.g & 0xFF00, c.b & 0xFF00, 65535);
            ASSERT_EQ(read.colors[i], expected) << "entry " << i;
        }
        // The same options as the first export, so any byte difference comes from the palette read
        // back.
        exportPalette(read, second, row.format, options);
        EXPECT_EQ(palettetest::TempFolder::read(second), palettetest::TempFolder::read(first));
    }
}

// Expected cells follow rgb8(i * 20, 255 - i * 20, 7): i = 1 gives 14eb07. Without options the ten
// colours lie in one row of 16 x 16 cells, 160 x 16 pixels. With four columns of 5 x 3 cells the
// image is 20 x 9 pixels: three rows of four cells, whose last two cells show the first colour.
TEST(PaletteExportTest, GifCellLayout)
{
    // Pillow reads the picture back: size and the colour of each cell's centre.
    const char* script = "import sys\n"
                         "from PIL import Image\n"
                         "im = Image.open(sys.argv[1]).convert('RGB')\n"
                         "w, h = im.size\n"
                         "cw, ch = int(sys.argv[2]), int(sys.argv[3])\n"
                         "cells = [im.getpixel((x + cw // 2, y + ch // 2)) for y in range(0, h, ch) for x in "
                         "range(0, w, cw)]\n"
                         "print(w, h, ' '.join('%02x%02x%02x' % c for c in cells))\n";
    Palette<unsigned int> ten;
    for (unsigned int i = 0; i < 10; ++i)
        ten.colors.push_back(rgb8(i * 20, 255 - i * 20, 7));
    const struct {
        const char* name;
        std::function<void(OptionContainer&)> setUp;
        int cellWidth, cellHeight;
        std::string expected;
    } rows[] = {
        { "no options: one row of 16 x 16 cells", {}, 16, 16,
            "160 16 00ff07 14eb07 28d707 3cc307 50af07 649b07 788707 8c7307 a05f07 b44b07\n" },
        { "4 columns of 5 x 3: the last row ends in the first colour",
            [](OptionContainer& o) {
                o.addOption("columns", new Option_Integer(4));
                o.addOption("cell-width", new Option_Integer(5));
                o.addOption("cell-height", new Option_Integer(3));
            },
            5, 3,
            "20 9 00ff07 14eb07 28d707 3cc307 50af07 649b07 788707 8c7307 a05f07 b44b07 00ff07 00ff07\n" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const palettetest::TempFolder dir;
        const std::string file = dir.path("cells.gif");
        OptionContainer options;
        if (row.setUp)
            row.setUp(options);
        exportPalette(ten, file, PaletteFormat::Gif, options);
        // runPython runs the script with the file and the cell size; a non-zero exit code fails
        // the row and shows the script's error output.
        const auto result = vxtest::runPython(QString::fromLatin1(script),
            { QString::fromStdString(file), QString::number(row.cellWidth),
                QString::number(row.cellHeight) });
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(result.out.toStdString(), row.expected);
    }
}

// Each export here fails, with too many colours or with none, over a file of old contents that
// must stay byte for byte.
TEST(PaletteExportTest, AFailedSaveKeepsTheOldFile)
{
    const palettetest::TempFolder dir;
    const struct {
        const char* name;
        PaletteFormat format;
        Palette<unsigned int> palette;
    } rows[] = {
        { "aco too many", PaletteFormat::Photoshop, palettetest::rampPalette(70000) },
        { "riff too many", PaletteFormat::Microsoft, palettetest::rampPalette(40000) },
        { "gif too many", PaletteFormat::Gif, palettetest::rampPalette(257) },
        { "gif empty", PaletteFormat::Gif, Palette<unsigned int>() },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = dir.write("keep.me", "old contents");
        OptionContainer options;
        EXPECT_NE(palettetest::describedErrorOf([&] {
            exportPalette(row.palette, file, row.format, options);
        }).second,
            "");
        EXPECT_EQ(palettetest::TempFolder::read(file), "old contents");
    }
    // A successful save replaces the file and leaves no temporary file behind.
    const std::string file = dir.write("replace.me", "old contents");
    OptionContainer options;
    exportPalette(sunset(), file, PaletteFormat::HexText, options);
    EXPECT_EQ(palettetest::TempFolder::read(file), "ff0000\n000000\n");
    // Hidden files are counted too, so a leftover temporary file would raise the count above
    // keep.me and replace.me.
    EXPECT_EQ(QDir(QString::fromStdString(dir.path(""))).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// The largest palette each binary format accepts must still round trip; the error test shows that
// one colour more is refused.
TEST(PaletteExportTest, LargestPalettesTheBinaryFormatsStore)
{
    for (const auto& row : { std::make_pair(PaletteFormat::Photoshop, 65535u),
             std::make_pair(PaletteFormat::Microsoft, 32767u) }) {
        SCOPED_TRACE(getPaletteFormatExtension(row.first));
        const palettetest::TempFolder dir;
        // The file has no extension; the format is given explicitly.
        const std::string file = dir.path("big");
        OptionContainer options;
        exportPalette(palettetest::rampPalette(row.second), file, row.first, options);
        EXPECT_EQ(importPalette(file, row.first).colors.size(), row.second);
    }
}
