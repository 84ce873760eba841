// Outside programs read what the writers produce.
#include "paletteformattestsupport.h"

#include "formats/palettefile.h"
#include "testsupport.h"
#include "utils/optioncontainer.h"

#include <gtest/gtest.h>

namespace
{

// Writes the palette with default options into the temporary folder under name and returns the
// file's full path, so each test can hand it to an outside program.
std::string exportTo(const palettetest::TempFolder& dir, const std::string& name,
    const Palette<unsigned int>& palette, PaletteFormat format)
{
    const std::string file = dir.path(name);
    OptionContainer options;
    exportPalette(palette, file, format, options);
    return file;
}

// Runs `file -b`, which prints the detected type without the file name, and trims the trailing
// newline so the result can be compared with a literal.
std::string fileType(const std::string& path)
{
    return vxtest::runProcess(QStringLiteral("file"), { QStringLiteral("-b"), QString::fromStdString(path) })
        .out.trimmed()
        .toStdString();
}

} // namespace

TEST(ExternalToolsTest, FileRecognisesTheRiffPalette)
{
    const palettetest::TempFolder dir;
    const std::string file = exportTo(dir, "ramp.pal", palettetest::rampPalette(3), PaletteFormat::Microsoft);
    // The whole description is compared, so a change to any RIFF header field or to the entry
    // count of the three ramp colours shows up here.
    EXPECT_EQ(fileType(file), "RIFF (little-endian) data, palette, 36 bytes, data size 16, 3 entries");
}

TEST(ExternalToolsTest, PythonReadsOurPhotoshopSwatches)
{
    // `file` knows swatch files only by their version-2 section, which our version-1 files
    // do not carry; so the check is an independent reading with struct.
    const palettetest::TempFolder dir;
    Palette<unsigned int> palette;
    palette.colors
        = { RGBAColor<unsigned int>(0x1234, 0xFFFF, 0, 65535), RGBAColor<unsigned int>(1, 2, 3, 65535) };
    const std::string file = exportTo(dir, "two.aco", palette, PaletteFormat::Photoshop);
    // The script reads two big-endian 16-bit words, the version and the count, then five words per
    // entry at 10-byte steps, and prints the file length; 4 + 2 × 10 = 24 means nothing follows
    // the entries.
    const auto result = vxtest::runPython(
        QStringLiteral(
            "import struct, sys\n"
            "d = open(sys.argv[1], 'rb').read()\n"
            "v, n = struct.unpack('>HH', d[:4])\n"
            "print(v, n, [struct.unpack('>5H', d[4 + 10 * i:14 + 10 * i]) for i in range(n)], len(d))\n"),
        { QString::fromStdString(file) });
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Each tuple is a zero word, the three components unchanged (0x1234 prints as 4660) and a
    // closing zero word.
    EXPECT_EQ(result.out.toStdString(), "1 2 [(0, 4660, 65535, 0, 0), (0, 1, 2, 3, 0)] 24\n");
}

TEST(ExternalToolsTest, FileConfirmsTheSwatchFixtureOurReaderReads)
{
    // A version 1 + 2 swatch file as Photoshop writes it, made by Python; `file` vouches
    // that the fixture is genuine before our reader takes it.
    const palettetest::TempFolder dir;
    const std::string file = dir.path("photoshop.aco");
    // The script writes the version-1 section (1, count 2, two entries), then the version-2
    // section, where each entry is followed by a zero word, the name length counting its
    // terminating NUL, and the name in UTF-16BE.
    const auto made = vxtest::runPython(
        QStringLiteral(
            "import struct, sys\n"
            "cols = [(65535, 0, 0), (0, 32768, 65535)]\n"
            "d = struct.pack('>HH', 1, 2) + b''.join(struct.pack('>5H', 0, r, g, b, 0) for r, g, b in cols)\n"
            "d += struct.pack('>HH', 2, 2)\n"
            "for (r, g, b), n in zip(cols, ['Red', 'Sky']):\n"
            "    d += struct.pack('>5H', 0, r, g, b, 0) + struct.pack('>HH', 0, len(n) + 1) + (n + "
            "'\\0').encode('utf-16-be')\n"
            "open(sys.argv[1], 'wb').write(d)\n"),
        { QString::fromStdString(file) });
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    // rfind from position 0 can only match at the start, so this is a prefix check; fileType runs
    // a second time only to show the full text on failure.
    EXPECT_EQ(fileType(file).rfind("Adobe Photoshop Color swatch, version 1 and 2, 2 colors", 0), 0u)
        << fileType(file);
    const Palette<unsigned int> palette = importPalette(file, PaletteFormat::Photoshop);
    // The reader gives each colour full alpha, 65535, since the entries carry none.
    EXPECT_EQ(palette.colors,
        (std::vector<RGBAColor<unsigned int>> {
            RGBAColor<unsigned int>(65535, 0, 0, 65535), RGBAColor<unsigned int>(0, 32768, 65535, 65535) }));
}

TEST(ExternalToolsTest, PillowParsesOurGimpPalette)
{
    const palettetest::TempFolder dir;
    Palette<unsigned int> palette;
    palette.setAttribute(ATTRIBUTE_NAME, "Pillow check");
    palette.colors
        = { palettetest::rgb8(255, 0, 0), palettetest::rgb8(1, 2, 3), palettetest::rgb8(0, 128, 255) };
    const std::string file = exportTo(dir, "check.gpl", palette, PaletteFormat::Gimp);
    // Pillow gives every line after the header an index, so the colours follow the name
    // and comment lines at index 2.
    const auto result = vxtest::runPython(QStringLiteral("import sys\n"
                                                         "from PIL.GimpPaletteFile import GimpPaletteFile\n"
                                                         "p = GimpPaletteFile(open(sys.argv[1], 'rb'))\n"
                                                         "data, mode = p.getpalette()\n"
                                                         "print(mode, data[6:15].hex())\n"),
        { QString::fromStdString(file) });
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Bytes 6 to 14 are the three colours at indexes 2 to 4, written as 8-bit triples: ff0000,
    // 010203, 0080ff.
    EXPECT_EQ(result.out.toStdString(), "RGB ff00000102030080ff\n");
}

TEST(ExternalToolsTest, GiflibReadsOurCellGif)
{
    const palettetest::TempFolder dir;
    const std::string file = exportTo(dir, "cells.gif", palettetest::rampPalette(5), PaletteFormat::Gif);
    const auto result = vxtest::runProcess(QStringLiteral("giftext"), { QString::fromStdString(file) });
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const std::string text = result.out.toStdString();
    // Matches by substring because giftext prints many more lines; the whole output is shown on
    // failure.
    EXPECT_NE(text.find("Screen Size - Width = 80, Height = 16"), std::string::npos) << text;
    EXPECT_NE(text.find("Image Size - Left = 0, Top = 0, Width = 80, Height = 16"), std::string::npos)
        << text;
}
