// The text palette readers stop at their colour limit: each format with a lowered limit, and
// the program's own path at the real one with files its writer made.
#include "paletteformattestsupport.h"

#include "formats/formatsupport.h"
#include "formats/fractintpalette.h"
#include "formats/gimppalette.h"
#include "formats/hexpalette.h"
#include "formats/hextextpalette.h"
#include "formats/palettefile.h"
#include "formats/paletteformat.h"
#include "utils/optioncontainer.h"
#include "utils/textlinereader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

using palettetest::describedErrorOf;
using palettetest::rgb8;

namespace
{

using Parser = std::function<void(std::istream&, const std::string&, Palette<unsigned int>&, std::size_t)>;

struct FormatRow {
    const char* name;
    Parser parse;
    std::string head; // text before the entries
    std::string (*entry)(unsigned int i); // text of entry i, line end included
    const char* title;
};

std::string decimalEntry(unsigned int i)
{
    return "0 0 " + std::to_string(i) + "\n";
}

std::string hexEntry(unsigned int i)
{
    static const char digits[] = "0123456789abcdef";
    return std::string("0000") + digits[(i >> 4) & 0xF] + digits[i & 0xF] + "\n";
}

const FormatRow kFormats[] = {
    { "GIMP", parseGimpPalette, "GIMP Palette\nName: many\n#\n", decimalEntry,
        "Error on parsing GIMP palette" },
    { "Fractint", parseFractintPalette, "", decimalEntry, "Error on parsing Fractint palette" },
    { "hex text", parseHexTextPalette, "", hexEntry, "Error on parsing HexText palette" },
    { "hex", parseHexPalette, "", hexEntry, "Error on parsing HexText palette" },
};

std::string fileOf(const FormatRow& format, unsigned int entries)
{
    std::string text = format.head;
    for (unsigned int i = 0; i < entries; ++i)
        text += format.entry(i);
    return text;
}

std::string limitMessage(std::size_t limit, const std::string& file)
{
    return "More than " + std::to_string(limit) + " colors, more than this program reads, found in\n'" + file
        + "'.";
}

// Distinct 8-bit colours, as every text format stores them.
Palette<unsigned int> distinctPalette(std::size_t n)
{
    Palette<unsigned int> palette;
    palette.colors.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto v = static_cast<unsigned int>(i);
        palette.addColor(rgb8(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF));
    }
    return palette;
}

} // namespace

TEST(TextPaletteLimitTest, EachTextReaderTakesItsLimitAndRefusesOneColourMore)
{
    constexpr std::size_t limit = 5;
    for (const FormatRow& format : kFormats) {
        SCOPED_TRACE(format.name);
        std::istringstream atLimit(fileOf(format, limit));
        Palette<unsigned int> read;
        format.parse(atLimit, "at.txt", read, limit);
        ASSERT_EQ(read.colors.size(), limit);
        EXPECT_EQ(read.colors.back(), rgb8(0, 0, static_cast<unsigned int>(limit - 1)));

        std::istringstream overLimit(fileOf(format, limit + 1));
        const auto error = describedErrorOf([&] {
            Palette<unsigned int> refused;
            format.parse(overLimit, "over.txt", refused, limit);
        });
        EXPECT_EQ(error.first, format.title);
        EXPECT_EQ(error.second, limitMessage(limit, "over.txt"));
    }
}

// Colours on one line count one by one: the hex reader stops inside a line.
TEST(TextPaletteLimitTest, TheHexReaderCountsTheGroupsOfOneLine)
{
    std::istringstream line("000001000002000003000004\n");
    const auto error = describedErrorOf([&] {
        Palette<unsigned int> refused;
        parseHexPalette(line, "line.hex", refused, 3);
    });
    EXPECT_EQ(error.second, limitMessage(3, "line.hex"));
}

// The program's own limit: a palette of that many colours, written by the program as hex (on two
// lines, as one would pass the reader's line bound), is read back; a line of one colour more
// is refused.
TEST(TextPaletteLimitTest, APaletteAtTheLimitWrittenAsHexIsReadBackAndOneMoreIsRefused)
{
    ASSERT_EQ(TEXT_PALETTE_COLOR_LIMIT, std::size_t(1048576));
    const palettetest::TempFolder folder;
    const std::string file = folder.path("limit.hex");
    const Palette<unsigned int> palette = distinctPalette(TEXT_PALETTE_COLOR_LIMIT);
    OptionContainer options;
    exportPalette(palette, file, PaletteFormat::Hex, options);

    const std::string bytes = palettetest::TempFolder::read(file);
    const std::size_t firstLine = bytes.find('\n');
    EXPECT_EQ(firstLine, TextLineReader::MAX_LINE_BYTES / 6 * 6);
    EXPECT_EQ(bytes.size(), TEXT_PALETTE_COLOR_LIMIT * 6 + 2);
    EXPECT_EQ(importPalette(file, PaletteFormat::Hex).colors, palette.colors);

    std::ofstream(file, std::ios::binary | std::ios::app) << "010203\n";
    const auto error = describedErrorOf([&] { importPalette(file, PaletteFormat::Hex); });
    EXPECT_EQ(error.first, "Error on parsing HexText palette");
    EXPECT_EQ(error.second, limitMessage(TEXT_PALETTE_COLOR_LIMIT, file));
}
