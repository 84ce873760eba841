// The real palette files of others must import, colour for colour as an independent
// Python reading of the same files sees them.
#include "paletteformattestsupport.h"

#include "formats/palettefile.h"
#include "testsupport.h"

#include <QDir>
#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace
{

// Prints "<file> <count> <rrggbb>..." per file of a folder, reading the files its own way.
const char* const ORACLE = R"(
import os, sys
folder, kind = sys.argv[1], sys.argv[2]
for name in sorted(os.listdir(folder)):
    with open(os.path.join(folder, name), 'rb') as f:
        lines = f.read().decode('latin-1').splitlines()
    colors = []
    if kind == 'gimp':
        assert lines[0].startswith('GIMP Palette')
        lines = lines[1:]
    for line in lines:
        if kind == 'gimp':
            low = line.lower()
            if line.startswith('#') or low.startswith('name:') or low.startswith('columns:'):
                continue
        else:
            line = line.split('#')[0]
        words = line.split()
        if len(words) < 3:
            assert kind == 'fractint', name
            continue
        colors.append(tuple(min(255, max(0, int(w))) for w in words[:3]))
    print(name, len(colors), ' '.join('%02x%02x%02x' % c for c in colors))
)";

// Runs the Python reader on the folder and keys each output line by its file name, the text before
// the first space. The value is the whole line, name included, so it can be compared with
// ourReading directly.
std::map<std::string, std::string> oracleReading(const QString& folder, const char* kind)
{
    const auto result = vxtest::runPython(QString::fromLatin1(ORACLE), { folder, QString::fromLatin1(kind) });
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    std::map<std::string, std::string> files;
    std::istringstream lines(result.out.toStdString());
    std::string line;
    while (std::getline(lines, line))
        files[line.substr(0, line.find(' '))] = line;
    return files;
}

std::string ourReading(const std::string& name, const Palette<unsigned int>& palette)
{
    // Builds the oracle's line shape: name, count, then each colour as six hex digits.
    std::string line = name + " " + std::to_string(palette.colors.size()) + " ";
    char hex[8];
    for (std::size_t i = 0; i < palette.colors.size(); ++i) {
        const RGBAColor<unsigned int>& c = palette.colors[i];
        // Takes the high byte of each 16-bit channel, so 0x8080 gives 80.
        std::snprintf(
            hex, sizeof hex, "%02x%02x%02x", (c.r >> 8) & 0xFF, (c.g >> 8) & 0xFF, (c.b >> 8) & 0xFF);
        // Colours are separated by single spaces, with none before the first.
        line += (i ? " " : "") + std::string(hex);
    }
    return line;
}

void checkFolder(const char* folder, const char* kind, PaletteFormat format, int expectedFiles)
{
    const QString path = vxtest::dataPath(QString::fromLatin1(folder));
    const std::map<std::string, std::string> expected = oracleReading(path, kind);
    // The folder must hold exactly expectedFiles files.
    ASSERT_EQ(static_cast<int>(expected.size()), expectedFiles);
    for (const auto& entry : expected) {
        SCOPED_TRACE(entry.first);
        const std::string file = QDir(path).filePath(QString::fromStdString(entry.first)).toStdString();
        Palette<unsigned int> palette;
        // Any exception is caught and described; an empty message means the import succeeded.
        const auto error = palettetest::describedErrorOf([&] { palette = importPalette(file, format); });
        ASSERT_EQ(error.second, "");
        EXPECT_FALSE(palette.colors.empty());
        // The count and every colour must match the oracle's line.
        EXPECT_EQ(ourReading(entry.first, palette), entry.second);
    }
}

} // namespace

TEST(RealPaletteFilesTest, EveryFractintMapImports)
{
    checkFolder("palettes/fractint", "fractint", PaletteFormat::Fractint, 206);
}

TEST(RealPaletteFilesTest, EveryGimpPaletteImports)
{
    checkFolder("palettes/gimp", "gimp", PaletteFormat::Gimp, 40);
}

TEST(RealPaletteFilesTest, NamesAndCommentsOfKnownFiles)
{
    const Palette<unsigned int> bears = importPalette(
        vxtest::dataPath(QStringLiteral("palettes/gimp/Bears.gpl")).toStdString(), PaletteFormat::Gimp);
    // The oracle compares only colours, so the name attribute is checked here, on one known file.
    EXPECT_EQ(bears.getAttribute(ATTRIBUTE_NAME), "Bears");
    ASSERT_FALSE(bears.colors.empty());
    EXPECT_EQ(bears.colors[0], palettetest::rgb8(8, 8, 8));
}
