// The built-in collection loader on the shipped resource and on crafted lines.
#include "app/loadpalettedb.h"
#include "app/vexilloraapp.h"
#include "model/palettedb.h"
#include "testsupport.h"

#include <gtest/gtest.h>

namespace
{

// One parser input and the palette names it must yield, in order. The name field also becomes the
// test's suffix.
struct LineCase {
    const char* name;
    const char* text;
    std::vector<std::string> names; // palettes expected, in order
};

class ParsePaletteDBTest : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(ParsePaletteDBTest, KeepsOnlyWellFormedLines)
{
    PaletteDB collection;
    parsePaletteDB(GetParam().text, &collection);
    // Names are read back in collection order, so a rejected line shows up only as a missing name,
    // never as an empty one.
    std::vector<std::string> names;
    for (const auto& palette : collection)
        names.push_back(palette.getAttribute(ATTRIBUTE_NAME));
    EXPECT_EQ(names, GetParam().names);
}

// A line passes only if it holds a name, a separator, whole groups of six hex digits in either
// case, and a closing separator, with nothing after but blanks. CR, blank lines and a missing last
// line feed are tolerated. A bad line drops only itself, and later lines still load.
const LineCase lineCases[] = {
    { "OneEntry", "a/b;ff0000;\n", { "a/b" } },
    { "CrLfAndBlankLines", "a/b;ff0000;\r\n \t\r\n\r\nc/d/e;00ff0012ab34;\r\n", { "a/b", "c/d/e" } },
    { "NoFinalLineFeed", "a/b;ff0000;", { "a/b" } },
    { "SurroundingBlanks", "  a/b;ff0000;\t\v\n", { "a/b" } },
    { "UpperCaseHex", "a/b;FFA0C3;\n", { "a/b" } },
    { "MissingClosingSeparator", "a/b;ff0000\nc/d;000000;\n", { "c/d" } },
    { "NoSeparatorAtAll", "just text\nc/d;000000;\n", { "c/d" } },
    { "PartialGroup", "a/b;ff00001;\nc/d;000000;\n", { "c/d" } },
    { "FiveDigitGroup", "a/b;ff000;\n", {} },
    { "NonHexDigit", "a/b;ff00zz;\nc/d;000000;\n", { "c/d" } },
    { "TextAfterClosingSeparator", "a/b;ff0000;junk\n", {} },
    { "ExtraField", "a/b;ff0000;00ff00;\n", {} },
    { "EmptyName", ";ff0000;\n", {} },
};

// Each case's name becomes the generated test name, so every name must be unique and a valid
// identifier.
INSTANTIATE_TEST_SUITE_P(Lines, ParsePaletteDBTest, ::testing::ValuesIn(lineCases),
    [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST(ParsePaletteDB, BuildsSixteenBitOpaqueEntries)
{
    PaletteDB collection;
    // Twelve digits make two colours. Each 8-bit channel is multiplied by 256, so ff gives 65280
    // and ab gives 43776, and alpha is 65535.
    parsePaletteDB("a/b;ff0000ab12cd;\n", &collection);
    ASSERT_EQ(collection.size(), 1u);
    const auto& palette = collection[0];
    ASSERT_EQ(palette.colors.size(), 2u);
    EXPECT_EQ(palette.colors[0], RGBAColor<unsigned int>(65280, 0, 0, 65535));
    EXPECT_EQ(palette.colors[1], RGBAColor<unsigned int>(0xab * 256, 0x12 * 256, 0xcd * 256, 65535));
    // Only the name attribute is set.
    EXPECT_EQ(palette.attributes.size(), 1u);
}

TEST(LoadPaletteDB, ReadsTheShippedResource)
{
    initVexilloraResources();
    PaletteDB collection;
    loadPaletteDB(&collection);
    // Python reads the same file independently: count, then name and size of
    // every palette, then the first colour of each as 8-bit channels.
    const auto result = vxtest::runPython(QStringLiteral(R"(
import sys
rows = [l.strip() for l in open(sys.argv[1], 'rb').read().decode('latin-1').split('\n')]
rows = [r.split(';') for r in rows if r]
print(len(rows))
for name, hexes, *_ in rows:
    print(name, len(hexes) // 6, int(hexes[0:2], 16), int(hexes[2:4], 16), int(hexes[4:6], 16))
)"),
        { QStringLiteral(VX_TEST_DATA_DIR "/../../src/res/texts/db.txt") });
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList lines = QString::fromLatin1(result.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    // The script prints the palette count first. Then it prints one line per palette: its name,
    // its colour count (hex digits divided by six) and the first colour's three 8-bit channels.
    // Line i + 1 describes palette i.
    ASSERT_EQ(collection.size(), lines[0].toULongLong());
    for (size_t i = 0; i < collection.size(); ++i) {
        const QStringList fields = lines[static_cast<int>(i) + 1].split(' ');
        SCOPED_TRACE(fields[0].toStdString());
        const auto& palette = collection[i];
        EXPECT_EQ(QString::fromStdString(palette.getAttribute(ATTRIBUTE_NAME)), fields[0]);
        ASSERT_EQ(palette.colors.size(), fields[1].toULongLong());
        // Channels scale by 256, so an ff in the shipped file reads as 65280, not 65535.
        EXPECT_EQ(palette.colors[0].r, fields[2].toUInt() * 256);
        EXPECT_EQ(palette.colors[0].g, fields[3].toUInt() * 256);
        EXPECT_EQ(palette.colors[0].b, fields[4].toUInt() * 256);
    }
    // Looking up the first palette by its own name gives index 0, and that name starts with the
    // fractint/ prefix.
    EXPECT_EQ(collection.indexOf(collection[0].getAttribute(ATTRIBUTE_NAME)), 0);
    EXPECT_EQ(collection[0].getAttribute(ATTRIBUTE_NAME).rfind("fractint/", 0), 0u);
}

} // namespace
