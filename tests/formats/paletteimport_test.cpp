/*
 * Checks how format names map to formats and extensions, then feeds hand-built bytes for each
 * format through importPalette and compares colours, name, file attribute, comment and the range
 * warnings written to standard error. Further tests call the stream parsers directly, which add to
 * a palette that is already filled, and read a GIF made by Pillow both from a file and from a C
 * stream in memory.
 */
#include "paletteformattestsupport.h"

#include "formats/gifpalette.h"
#include "formats/gimppalette.h"
#include "formats/hexpalette.h"
#include "formats/palettefile.h"
#include "formats/paletteformat.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <sstream>

using palettetest::rgb8;

namespace
{

using Colors = std::vector<RGBAColor<unsigned int>>;

std::string repeated(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// A big-endian 16-bit word, high byte first: be16(0x1234) gives the bytes 0x12, 0x34.
std::string be16(unsigned v)
{
    return std::string { static_cast<char>(v >> 8), static_cast<char>(v & 0xFF) };
}

// Five words per entry as the reader expects: a zero word, the three 16-bit components, a zero
// word.
std::string acoEntry(unsigned r, unsigned g, unsigned b)
{
    return be16(0) + be16(r) + be16(g) + be16(b) + be16(0);
}

// A zero word, the character count and each ASCII character as a big-endian UTF-16 unit; no
// terminating NUL is added or counted, so "Ten" takes 2 + 2 + 6 = 10 bytes.
std::string utf16Name(const std::string& ascii)
{
    std::string bytes = be16(0) + be16(static_cast<unsigned>(ascii.size()));
    for (char c : ascii)
        bytes += be16(static_cast<unsigned char>(c));
    return bytes;
}

} // namespace

TEST(PaletteFormatTest, FormatNamesAndExtensions)
{
    const struct {
        const char* name;
        PaletteFormat format;
    } names[] = {
        { "GPL", PaletteFormat::Gimp },
        { "gimp", PaletteFormat::Gimp },
        { "adobe", PaletteFormat::Photoshop },
        { "Photoshop", PaletteFormat::Photoshop },
        { "aco", PaletteFormat::Photoshop },
        { "fractint", PaletteFormat::Fractint },
        { "MAP", PaletteFormat::Fractint },
        { "microsoft", PaletteFormat::Microsoft },
        { "pal", PaletteFormat::Microsoft },
        { "gif", PaletteFormat::Gif },
        { "html", PaletteFormat::Html },
        { "css", PaletteFormat::Css },
        { "js", PaletteFormat::Js },
        { "hextxt", PaletteFormat::HexText },
        { "Hex", PaletteFormat::Hex },
        { "txt", PaletteFormat::Unknown },
        { "", PaletteFormat::Unknown },
        { "htm", PaletteFormat::Unknown },
    };
    // Names match without regard to case, as "GPL" and "MAP" show; "htm" and "txt" give Unknown.
    for (const auto& row : names) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(getPaletteFormat(row.name), row.format);
    }
    const char* extensions[]
        = { "", "gpl", "aco", "map", "pal", "gif", "html", "css", "js", "hextxt", "hex" };
    // The cast relies on the enum's values 0 to 10 following the order of extensions, with value 0
    // having an empty extension.
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(getPaletteFormatExtension(static_cast<PaletteFormat>(i)), extensions[i]) << i;
    // Checks Hex by its enumerator, tying the last cast value to the name.
    EXPECT_EQ(getPaletteFormatExtension(PaletteFormat::Hex), "hex");
}

TEST(PaletteImportTest, ReadsEachFormat)
{
    // Declared before rows because a row keeps only manyWords.c_str(), which must stay valid while
    // the rows are checked.
    const std::string manyWords = repeated(" w", 100000);
    // The rows expect out-of-range components to be clamped (300 to 255, -5 to 0), with one
    // warning per entry even when two components are off. Fractint skips the line with only two
    // numbers, and the comment holds only the first line's trailing text. The control-byte string
    // is built with length 10 so the embedded NUL and the bytes after it are kept, and the split
    // literal stops \x01 from taking the 3 into its escape.
    const struct {
        const char* name;
        PaletteFormat format;
        std::string bytes;
        Colors colors;
        std::string paletteName; // expected ATTRIBUTE_NAME
        const char* comment; // expected ATTRIBUTE_COMMENT, nullptr when absent
        // The expected count; every warning is the same fixed line.
        int warnings; // range warnings on standard error
    } rows[] = {
        { "gimp", PaletteFormat::Gimp,
            "GIMP Palette\nName: Sunset  \nColumns: 4\n#\n255   0   0\tRed\n  0 128 255\n",
            { rgb8(255, 0, 0), rgb8(0, 128, 255) }, "Sunset", nullptr, 0 },
        { "gimp header with more text, CRLF", PaletteFormat::Gimp, "GIMP Palette v2\r\nNAME:x\r\n1 2 3\r\n",
            { rgb8(1, 2, 3) }, "x", nullptr, 0 },
        { "gimp without name keeps the file name", PaletteFormat::Gimp, "GIMP Palette\n1 2 3",
            { rgb8(1, 2, 3) }, "input", nullptr, 0 },
        { "gimp out of range", PaletteFormat::Gimp, "GIMP Palette\n300 -5 128 Label\n10 20 30\n",
            { rgb8(255, 0, 128), rgb8(10, 20, 30) }, "input", nullptr, 1 },
        { "fractint with comments", PaletteFormat::Fractint,
            "10 20 30 dark blue\r\n1 2\r\n4 5 6 # not a comment\r\n", { rgb8(10, 20, 30), rgb8(4, 5, 6) },
            "input", " dark blue", 0 },
        { "fractint without comments", PaletteFormat::Fractint, "0 0 0\n255 255 255",
            { rgb8(0, 0, 0), rgb8(255, 255, 255) }, "input", nullptr, 0 },
        { "fractint out of range twice in one entry", PaletteFormat::Fractint, "256 999 0\n",
            { rgb8(255, 255, 0) }, "input", nullptr, 1 },
        // The components are read off the line's start; the rest is never split.
        { "gimp entry with a long label", PaletteFormat::Gimp,
            "GIMP Palette\n7 8 9 " + repeated("label ", 200000) + "\n4 5 6\n",
            { rgb8(7, 8, 9), rgb8(4, 5, 6) }, "input", nullptr, 0 },
        { "fractint entry with many words", PaletteFormat::Fractint, "1 2 3" + repeated(" w", 100000) + "\n",
            { rgb8(1, 2, 3) }, "input", manyWords.c_str(), 0 },
        { "fractint words split at control bytes", PaletteFormat::Fractint,
            std::string("1\t2\x01"
                        "3 a\0b\n",
                10),
            { rgb8(1, 2, 3) }, "input", " a b", 0 },
        { "aco version 1", PaletteFormat::Photoshop,
            be16(1) + be16(2) + acoEntry(0x1234, 0xFFFF, 0) + acoEntry(1, 2, 3),
            { RGBAColor<unsigned int>(0x1234, 0xFFFF, 0, 65535), RGBAColor<unsigned int>(1, 2, 3, 65535) },
            "input", nullptr, 0 },
        { "aco version 1 then 2", PaletteFormat::Photoshop,
            be16(1) + be16(1) + acoEntry(7, 8, 9) + be16(2) + be16(1) + acoEntry(7, 8, 9)
                + utf16Name("Seven"),
            { RGBAColor<unsigned int>(7, 8, 9, 65535) }, "input", nullptr, 0 },
        { "aco version 2", PaletteFormat::Photoshop,
            be16(2) + be16(2) + acoEntry(7, 8, 9) + utf16Name("Seven") + acoEntry(10, 11, 12)
                + utf16Name("Ten"),
            { RGBAColor<unsigned int>(7, 8, 9, 65535), RGBAColor<unsigned int>(10, 11, 12, 65535) }, "input",
            nullptr, 0 },
        { "riff", PaletteFormat::Microsoft,
            std::string("RIFF\x18\0\0\0PAL data\x0c\0\0\0\0\x03\x02\0\xff\x80\x01\x07\0\0\x02\0", 32),
            { rgb8(255, 128, 1), rgb8(0, 0, 2) }, "input", nullptr, 0 },
        { "hextext", PaletteFormat::HexText, "ff8000 # orange\n  00FF00\r\n",
            { rgb8(255, 128, 0), rgb8(0, 255, 0) }, "input", nullptr, 0 },
        { "hex", PaletteFormat::Hex, "ff000000ff00\n\n  0000fF  \n",
            { rgb8(255, 0, 0), rgb8(0, 255, 0), rgb8(0, 0, 255) }, "input", nullptr, 0 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const palettetest::TempFolder dir;
        // Each row gets a fresh folder, and the file is always named input.data, so formats
        // without a name fall back to "input", the file name without its extension.
        const std::string file = dir.write("input.data", row.bytes);
        // Capture starts before the import and ends right after it; describedErrorOf catches
        // DescribedException, so a failing row still ends the capture.
        testing::internal::CaptureStderr();
        Palette<unsigned int> palette;
        const auto error = palettetest::describedErrorOf([&] { palette = importPalette(file, row.format); });
        const std::string errors = testing::internal::GetCapturedStderr();
        // An empty message means no DescribedException was thrown.
        EXPECT_EQ(error.second, "");
        EXPECT_EQ(palette.colors, row.colors);
        EXPECT_EQ(palette.getAttribute(ATTRIBUTE_NAME), row.paletteName);
        EXPECT_EQ(palette.getAttribute(ATTRIBUTE_FILE_EXT), "input.data");
        EXPECT_EQ(palette.hasAttribute(ATTRIBUTE_COMMENT), row.comment != nullptr);
        if (row.comment) {
            EXPECT_EQ(palette.getAttribute(ATTRIBUTE_COMMENT), row.comment);
        }
        std::string warnings;
        for (int i = 0; i < row.warnings; ++i)
            warnings += "Warning: a component is outside the range of 0-255.\n";
        EXPECT_EQ(errors, warnings);
    }
}

TEST(PaletteImportTest, ParsersReadFromStreams)
{
    Palette<unsigned int> palette;
    std::istringstream gimp("GIMP Palette\nName: Streamed\n1 2 3\n");
    // Both parsers fill the same palette: the hex parser appends its colour and leaves the name
    // that the GIMP parser set.
    parseGimpPalette(gimp, "memory", palette);
    std::istringstream hex("0a0b0c");
    parseHexPalette(hex, "memory", palette);
    EXPECT_EQ(palette.colors, (Colors { rgb8(1, 2, 3), rgb8(10, 11, 12) }));
    EXPECT_EQ(palette.getAttribute(ATTRIBUTE_NAME), "Streamed");
}

TEST(PaletteImportTest, ReadsTheColourTableOfAGifWrittenByPillow)
{
    const palettetest::TempFolder dir;
    const std::string file = dir.path("pillow.gif");
    // Pillow writes a four-pixel image whose palette holds four chosen colours and 252 zero
    // entries.
    const auto result = vxtest::runPython(
        QStringLiteral("import sys\n"
                       "from PIL import Image\n"
                       "im = Image.new('P', (4, 1))\n"
                       "im.putpalette([255, 0, 0, 0, 128, 0, 1, 2, 3, 250, 250, 250] + [0] * (252 * 3))\n"
                       "im.putdata([0, 1, 2, 3])\n"
                       "im.save(sys.argv[1], optimize=False)\n"),
        { QString::fromStdString(file) });
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const Palette<unsigned int> palette = importPalette(file, PaletteFormat::Gif);
    // The table may hold more than four entries, so only the first four are compared; the
    // assertion keeps begin() + 4 inside the vector.
    ASSERT_GE(palette.colors.size(), 4u);
    EXPECT_EQ(Colors(palette.colors.begin(), palette.colors.begin() + 4),
        (Colors { rgb8(255, 0, 0), rgb8(0, 128, 0), rgb8(1, 2, 3), rgb8(250, 250, 250) }));

    // The same bytes through a C stream in memory, as a fuzzer feeds them.
    const std::string bytes = palettetest::TempFolder::read(file);
    // fmemopen takes a non-const buffer, but the read-only mode means bytes is not written; the
    // buffer must outlive the stream, which is closed before bytes goes out of scope.
    std::FILE* memory = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
    ASSERT_NE(memory, nullptr);
    Palette<unsigned int> streamed;
    parseGifPalette(memory, "memory", streamed);
    std::fclose(memory);
    EXPECT_EQ(streamed.colors, palette.colors);
}
