// Every error text of palette import and export, each checked exactly.
#include "paletteformattestsupport.h"

#include "formats/palettefile.h"
#include "formats/paletteformat.h"
#include "utils/option_integer.h"
#include "utils/option_string.h"
#include "utils/optioncontainer.h"

#include <gtest/gtest.h>

#include <fstream>

using palettetest::describedErrorOf;
using palettetest::rampPalette;

namespace
{

// Two bytes, low byte first: le16(0x300) gives 0x00 then 0x03, the RIFF version field.
std::string le16(unsigned v)
{
    return std::string { static_cast<char>(v & 0xFF), static_cast<char>(v >> 8) };
}
// Four bytes, low first, built as two le16 halves; le32(24) gives 0x18 0 0 0.
std::string le32(unsigned v)
{
    return le16(v & 0xFFFF) + le16(v >> 16);
}
// Two bytes, high byte first, the order of the Photoshop fields: be16(2) gives 0x00 0x02.
std::string be16(unsigned v)
{
    return std::string { static_cast<char>(v >> 8), static_cast<char>(v & 0xFF) };
}

// A RIFF palette with the given fields; entries are count black entries.
std::string riff(const std::string& tag, const std::string& pal, const std::string& data, unsigned chunk,
    unsigned version, unsigned count)
{
    // The size after the tag is count * 4 + 16, because the form type, chunk id, chunk length,
    // version and count fields take 16 bytes and each entry takes 4. For count 2 the size is 24,
    // and the matching chunk length is 12 (4 bytes for version and count plus 8 for the entries).
    // The rows pass 16 to break only the length.
    return tag + le32(count * 4 + 16) + pal + data + le32(chunk) + le16(version) + le16(count)
        + std::string(count * 4, '\0');
}

// One expected failure: action runs a single import or export on the given path, and
// describedErrorOf must report exactly title and message for it.
struct ErrorRow {
    std::string name;
    std::function<void(const std::string& file)> action;
    const char* title;
    std::string message; // "%F" stands for the file name
};

// The ofstream is a temporary, so it is flushed and closed at the end of its statement, before
// importPalette opens the file.
void importBytes(const std::string& file, const std::string& bytes, PaletteFormat format)
{
    std::ofstream(file, std::ios::binary) << bytes;
    importPalette(file, format);
}

// setUp, when given, fills the options before the export; without it, the export gets an empty
// option set.
void exportWith(const std::string& file, const Palette<unsigned int>& palette, PaletteFormat format,
    const std::function<void(OptionContainer&)>& setUp = {})
{
    OptionContainer options;
    if (setUp)
        setUp(options);
    exportPalette(palette, file, format, options);
}

// Bytes and format are captured by value, so the action stays usable after the row list is built.
auto importer(const std::string& bytes, PaletteFormat format)
{
    return [bytes, format](const std::string& file) { importBytes(file, bytes, format); };
}

// Nothing is written first, so the path does not exist and the reader's open fails.
auto missingImporter(PaletteFormat format)
{
    return [format](const std::string& file) { importPalette(file, format); };
}

// Expected titles: two for the import and export dispatchers, one for each reader's parse errors,
// and GIF_WRITE for the GIF writer.
const char* const IMPORT = "Error on palette import";
const char* const EXPORT = "Error on palette export";
const char* const GIMP = "Error on parsing GIMP palette";
const char* const FRACTINT = "Error on parsing Fractint palette";
const char* const ACO = "Error on parsing Photoshop palette";
const char* const RIFF = "Error on parsing Microsoft palette";
const char* const GIF_READ = "Error on parsing GIF image";
const char* const HEX = "Error on parsing HexText palette";
const char* const GIF_WRITE = "Error on writing GIF image";

} // namespace

TEST(PaletteErrorsTest, EveryMessageIsExact)
{
    // Not const, because a row for each export format is appended below. Most messages put the
    // file on a line of its own through %F; the RIFF messages have a space before that line break.
    std::vector<ErrorRow> rows = {
        // Import dispatcher
        { "import unknown", importer("", PaletteFormat::Unknown), IMPORT,
            "The format to import from is not known or supported." },
        { "import html", importer("", PaletteFormat::Html), IMPORT, "Reading this format is not supported." },
        { "import css", importer("", PaletteFormat::Css), IMPORT, "Reading this format is not supported." },
        { "import js", importer("", PaletteFormat::Js), IMPORT, "Reading this format is not supported." },
        { "import 11", importer("", static_cast<PaletteFormat>(11)), IMPORT,
            "The format to import from is either not known or not supported." },
        { "import -1", importer("", static_cast<PaletteFormat>(-1)), IMPORT,
            "The format to import from is either not known or not supported." },
        // GIMP
        { "gimp missing", missingImporter(PaletteFormat::Gimp), GIMP, "Could not open file\n'%F'." },
        { "gimp header case", importer("gimp palette\n", PaletteFormat::Gimp), GIMP,
            "Found mismatching header 'gimp palette' in\n'%F'." },
        { "gimp short header", importer("GIMP\n1 2 3\n", PaletteFormat::Gimp), GIMP,
            "Found mismatching header 'GIMP' in\n'%F'." },
        { "gimp two numbers", importer("GIMP Palette\n1 2\n", PaletteFormat::Gimp), GIMP,
            "Broken entry (missing components) found in\n'%F'." },
        { "gimp empty line", importer("GIMP Palette\n\n", PaletteFormat::Gimp), GIMP,
            "Broken entry (missing components) found in\n'%F'." },
        { "gimp not a number", importer("GIMP Palette\n1 2x 3\n", PaletteFormat::Gimp), GIMP,
            "Invalid number found in\n'%F'." },
        // Fractint
        { "fractint missing", missingImporter(PaletteFormat::Fractint), FRACTINT,
            "Could not open file\n'%F'." },
        { "fractint not numeric", importer("1 2 3\n4 five 6\n", PaletteFormat::Fractint), FRACTINT,
            "A component in a RGB-triplet is not numeric in\n'%F'." },
        // Photoshop
        { "aco missing", missingImporter(PaletteFormat::Photoshop), ACO, "Could not open file\n'%F'." },
        { "aco cmyk",
            importer(be16(1) + be16(1) + be16(2) + be16(0) + be16(0) + be16(0) + be16(0),
                PaletteFormat::Photoshop),
            ACO, "Palette file\n'%F'\nuses an unsupported encoding.\nOnly RGB-palettes are supported." },
        { "aco truncated", importer(be16(1) + be16(3) + std::string(10, '\0'), PaletteFormat::Photoshop), ACO,
            "Could not read file\n'%F'." },
        { "aco empty file", importer("", PaletteFormat::Photoshop), ACO, "Could not read file\n'%F'." },
        // Microsoft RIFF
        { "riff missing", missingImporter(PaletteFormat::Microsoft), RIFF, "Could not open file\n'%F'." },
        { "riff header", importer(riff("RIFX", "PAL ", "data", 12, 0x300, 2), PaletteFormat::Microsoft), RIFF,
            "False header in \n'%F'." },
        { "riff not a palette",
            importer(riff("RIFF", "WAVE", "data", 12, 0x300, 2), PaletteFormat::Microsoft), RIFF,
            "First entry is not a palette in \n'%F'." },
        { "riff data chunk", importer(riff("RIFF", "PAL ", "date", 12, 0x300, 2), PaletteFormat::Microsoft),
            RIFF, "False data chunk in \n'%F'." },
        { "riff length", importer(riff("RIFF", "PAL ", "data", 16, 0x300, 2), PaletteFormat::Microsoft), RIFF,
            "Mismatching length in \n'%F'." },
        { "riff version before length",
            importer(riff("RIFF", "PAL ", "data", 16, 0x200, 2), PaletteFormat::Microsoft), RIFF,
            "Unsupported palette version in \n'%F'." },
        { "riff truncated",
            importer(riff("RIFF", "PAL ", "data", 12, 0x300, 2).substr(0, 28), PaletteFormat::Microsoft),
            RIFF, "Could not read file\n'%F'." },
        // GIF
        { "gif missing", missingImporter(PaletteFormat::Gif), GIF_READ, "Could not open file\n'%F'." },
        { "gif not a gif", importer("GIF89a but not really", PaletteFormat::Gif), GIF_READ,
            "Could not read file\n'%F'." },
        { "gif of 40000 x 40000 pixels in 800 bytes",
            importer("GIF89a" + le16(40000) + le16(40000) + std::string("\xF7\0\0", 3)
                    + std::string(768, '\0') + "," + le32(0) + le16(40000) + le16(40000)
                    + std::string("\0\x08\x02\x4c\x01\0;", 7),
                PaletteFormat::Gif),
            GIF_READ, "Could not read file\n'%F'." },
        // HexText and Hex
        { "hextext missing", missingImporter(PaletteFormat::HexText), HEX, "Could not open file\n'%F'." },
        { "hextext short", importer("ff80\n", PaletteFormat::HexText), HEX,
            "An entry that does not have a three-byte entry occured in\n'%F'." },
        { "hextext empty line", importer("ff8000\n\n", PaletteFormat::HexText), HEX,
            "An entry that does not have a three-byte entry occured in\n'%F'." },
        { "hextext not hex", importer("ff80zz\n", PaletteFormat::HexText), HEX,
            "A component in a RGB-triplet is not hexadecimal in\n'%F'." },
        { "hex missing", missingImporter(PaletteFormat::Hex), HEX, "Could not open file\n'%F'." },
        { "hex blank inside a group", importer("ff0000 00ff00\n", PaletteFormat::Hex), HEX,
            "A component in a RGB-triplet is not hexadecimal in\n'%F'." },
        { "hex short group", importer("ff0000ff00\n", PaletteFormat::Hex), HEX,
            "A component in a RGB-triplet is not hexadecimal in\n'%F'." },
        { "hex not hex", importer("ff80zz\n", PaletteFormat::Hex), HEX,
            "A component in a RGB-triplet is not hexadecimal in\n'%F'." },
        // Export dispatcher and writers
        { "export unknown",
            [](const std::string& f) { exportWith(f, rampPalette(2), PaletteFormat::Unknown); }, EXPORT,
            "The format to export into is not known or supported." },
        { "export 11",
            [](const std::string& f) { exportWith(f, rampPalette(2), static_cast<PaletteFormat>(11)); },
            EXPORT, "The format to export into is not known or supported." },
        { "export js type",
            [](const std::string& f) {
                // An unknown js.type is refused during export with this exact text, under the
                // export title.
                exportWith(f, rampPalette(2), PaletteFormat::Js,
                    [](OptionContainer& o) { o.addOption("js.type", new Option_String("rgb")); });
            },
            EXPORT,
            "'rgb' is not an allowed attribute for the 'js.type' option (exception should have been checked "
            "before)." },
        { "export option of the wrong type",
            [](const std::string& f) {
                // columns holds a string where the GIF writer reads an integer, so the option's
                // type check fails under the export title.
                exportWith(f, rampPalette(2), PaletteFormat::Gif,
                    [](OptionContainer& o) { o.addOption("columns", new Option_String("4")); });
            },
            EXPORT, "This is not an integer option!" },
        { "export aco too many",
            [](const std::string& f) { exportWith(f, rampPalette(65536), PaletteFormat::Photoshop); }, EXPORT,
            "The palette has more than 65535 colors, more than this format can store in\n'%F'." },
        { "export riff too many",
            [](const std::string& f) { exportWith(f, rampPalette(32768), PaletteFormat::Microsoft); }, EXPORT,
            "The palette has more than 32767 colors, more than this format can store in\n'%F'." },
        { "export gif too many",
            [](const std::string& f) { exportWith(f, rampPalette(300), PaletteFormat::Gif); }, GIF_WRITE,
            "Too many colors." },
        { "export gif empty", [](const std::string& f) { exportWith(f, rampPalette(0), PaletteFormat::Gif); },
            GIF_WRITE, "The palette has no colors." },
        { "export gif zero columns",
            [](const std::string& f) {
                // Zero columns is refused by the GIF writer.
                exportWith(f, rampPalette(4), PaletteFormat::Gif,
                    [](OptionContainer& o) { o.addOption("columns", new Option_Integer(0)); });
            },
            GIF_WRITE, "The number of columns must be at least 1." },
        { "export gif negative cell",
            [](const std::string& f) {
                // Only cell-height is negative, but the message covers both cell sizes.
                exportWith(f, rampPalette(4), PaletteFormat::Gif,
                    [](OptionContainer& o) { o.addOption("cell-height", new Option_Integer(-3)); });
            },
            GIF_WRITE, "The cell width and height must be at least 1." },
        { "export gif too large",
            [](const std::string& f) {
                // Four colours in one row of 20000-pixel cells make 4 * 20000 = 80000 pixels
                // across, at the default height of 16, which the message reports as too large.
                exportWith(f, rampPalette(4), PaletteFormat::Gif,
                    [](OptionContainer& o) { o.addOption("cell-width", new Option_Integer(20000)); });
            },
            GIF_WRITE, "The image of 80000 x 16 pixels is too large for a GIF file." },
        { "export gif folder missing",
            [](const std::string& f) {
                // The GIF writer appends the system's reason after the path it could not open.
                exportWith(f + "/no/such/folder.gif", rampPalette(4), PaletteFormat::Gif);
            },
            GIF_WRITE, "Could not open file\n'%F/no/such/folder.gif'.\nNo such file or directory" },
        { "getPaletteFormatExtension 11",
            [](const std::string&) { getPaletteFormatExtension(static_cast<PaletteFormat>(11)); },
            "Error on format retrieval", "The given format is not known." },
    };
    // Each export format except GIF gets a row whose destination lies under missing folders. They
    // all share one message under the export title; the GIF writer has its own row above.
    for (const PaletteFormat format : { PaletteFormat::Gimp, PaletteFormat::Photoshop,
             PaletteFormat::Fractint, PaletteFormat::Microsoft, PaletteFormat::Html, PaletteFormat::Css,
             PaletteFormat::Js, PaletteFormat::HexText, PaletteFormat::Hex }) {
        rows.push_back({ "export " + getPaletteFormatExtension(format) + " destination not buildable",
            [format](const std::string& f) { exportWith(f + "/no/folder.out", rampPalette(3), format); },
            EXPORT,
            "The destination file\n'%F/no/folder.out'\ncould not be built.\nNo such file or directory" });
    }
    // Each row gets its own temporary folder, so a file left by one row cannot change the next
    // row's outcome. Only the first %F is replaced, which is enough because no message names the
    // file twice.
    for (const ErrorRow& row : rows) {
        SCOPED_TRACE(row.name);
        const palettetest::TempFolder dir;
        const std::string file = dir.path("palette.file");
        std::string message = row.message;
        const std::size_t at = message.find("%F");
        if (at != std::string::npos)
            message.replace(at, 2, file);
        // describedErrorOf gives the title as first and the message as second.
        const auto error = describedErrorOf([&] { row.action(file); });
        EXPECT_EQ(error.first, row.title);
        EXPECT_EQ(error.second, message);
    }
}
