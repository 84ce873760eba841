// The text palette readers stop at their colour limit: each format with a lowered limit, and
// each as the program reads its files at the real one.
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

#include <cctype>
#include <fstream>
#include <functional>
#include <ostream>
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
    PaletteFormat format; // the format the program reads files of
    std::string head; // text before the entries
    std::string (*entry)(unsigned int i); // text of entry i, line end included
    const char* title;
};

// Failures name the format, not the row's bytes.
void PrintTo(const FormatRow& format, std::ostream* out)
{
    *out << format.name;
}

// Entry i is the colour of i's low three bytes, red the highest: distinct up to 2^24 entries.
RGBAColor<unsigned int> entryColour(unsigned int i)
{
    return rgb8((i >> 16) & 0xFF, (i >> 8) & 0xFF, i & 0xFF);
}

std::string decimalEntry(unsigned int i)
{
    return std::to_string((i >> 16) & 0xFF) + ' ' + std::to_string((i >> 8) & 0xFF) + ' '
        + std::to_string(i & 0xFF) + '\n';
}

std::string hexEntry(unsigned int i)
{
    static const char digits[] = "0123456789abcdef";
    std::string text(7, '\n');
    for (int k = 0; k < 6; ++k)
        text[static_cast<std::size_t>(k)] = digits[(i >> (20 - 4 * k)) & 0xF];
    return text;
}

const FormatRow kFormats[] = {
    { "GIMP", parseGimpPalette, PaletteFormat::Gimp, "GIMP Palette\nName: many\n#\n", decimalEntry,
        "Error on parsing GIMP palette" },
    { "Fractint", parseFractintPalette, PaletteFormat::Fractint, "", decimalEntry,
        "Error on parsing Fractint palette" },
    { "hex text", parseHexTextPalette, PaletteFormat::HexText, "", hexEntry,
        "Error on parsing HexText palette" },
    { "hex", parseHexPalette, PaletteFormat::Hex, "", hexEntry, "Error on parsing HexText palette" },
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
        EXPECT_EQ(read.colors.back(), entryColour(static_cast<unsigned int>(limit - 1)));

        std::istringstream overLimit(fileOf(format, limit + 1));
        const auto error = describedErrorOf([&] {
            Palette<unsigned int> refused;
            format.parse(overLimit, "over.txt", refused, limit);
        });
        EXPECT_EQ(error.first, format.title);
        EXPECT_EQ(error.second, limitMessage(limit, "over.txt"));
    }
}

// Each reader as the program reads a file, at the limit it really uses: that many colours are read,
// one more is refused. One test per format, so that the shards share the reading.
class TextPaletteFileLimitTest : public ::testing::TestWithParam<FormatRow>
{
};

TEST_P(TextPaletteFileLimitTest, IsReadAtTheProgramsLimitAndRefusedWithOneColourMore)
{
    const FormatRow& format = GetParam();
    const palettetest::TempFolder folder;
    const auto limit = static_cast<unsigned int>(TEXT_PALETTE_COLOR_LIMIT);
    const std::string file = folder.write("limit.txt", fileOf(format, limit));
    const Palette<unsigned int> read = importPalette(file, format.format);
    ASSERT_EQ(read.colors.size(), TEXT_PALETTE_COLOR_LIMIT);
    EXPECT_EQ(read.colors.front(), entryColour(0));
    EXPECT_EQ(read.colors.back(), entryColour(limit - 1));

    std::ofstream(file, std::ios::binary | std::ios::app) << format.entry(limit);
    const auto error = describedErrorOf([&] { importPalette(file, format.format); });
    EXPECT_EQ(error.first, format.title);
    EXPECT_EQ(error.second, limitMessage(TEXT_PALETTE_COLOR_LIMIT, file));
}

INSTANTIATE_TEST_SUITE_P(EachTextFormat, TextPaletteFileLimitTest, ::testing::ValuesIn(kFormats),
    [](const ::testing::TestParamInfo<FormatRow>& info) {
        std::string name;
        for (const char* c = info.param.name; *c != '\0'; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        }
        return name;
    });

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
