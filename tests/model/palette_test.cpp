/*
 * Tests for Palette<unsigned int>, which holds an ordered colour list and an attribute map keyed
 * by the ATTRIBUTE_* ids. The map can be filled from a file path by the constructor,
 * setFileAttributes or populateFileAttributes. The cases pin how the base name is cut from the
 * path, that set overwrites while populate only fills missing keys, and that resize keeps the head
 * and pads with a fill colour. They also check that toRGBList takes each channel's high byte and
 * that copies are independent values.
 */
#include "model/palette.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using Color = RGBAColor<unsigned int>;
using Pal = Palette<unsigned int>;

TEST(PaletteTest, DefaultIsEmpty)
{
    const Pal palette;
    EXPECT_TRUE(palette.colors.empty());
    EXPECT_TRUE(palette.attributes.empty());
    // The attribute ids are fixed here as 0 to 3, so reordering them fails this test.
    EXPECT_EQ(ATTRIBUTE_NAME, 0);
    EXPECT_EQ(ATTRIBUTE_COMMENT, 1);
    EXPECT_EQ(ATTRIBUTE_FILE_EXT, 2);
    EXPECT_EQ(ATTRIBUTE_FILE, 3);
}

TEST(PaletteTest, FileAttributesFromPath)
{
    struct Case {
        const char* name;
        std::string path;
        std::string fileExt;
        std::string base;
    };
    // The extension attribute holds the whole last path component after either slash kind, and the
    // base stops at its first dot: "sunset.old.gpl" gives "sunset", and ".hidden" gives an empty
    // base.
    const Case cases[] = {
        { "windows path, base cut at first dot", "C:\\pal\\sunset.old.gpl", "sunset.old.gpl", "sunset" },
        { "unix path", "/data/Blues.map", "Blues.map", "Blues" },
        { "no directory", "x.aco", "x.aco", "x" },
        { "no extension", "dir/plain", "plain", "plain" },
        { "dot file", "dir/.hidden", ".hidden", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Pal palette(c.path);
        EXPECT_TRUE(palette.colors.empty());
        EXPECT_EQ(palette.getAttribute(ATTRIBUTE_FILE_EXT), c.fileExt);
        EXPECT_EQ(palette.getAttribute(ATTRIBUTE_FILE), c.base);
        EXPECT_EQ(palette.getAttribute(ATTRIBUTE_NAME), c.base);
        // The path fills the name as well as the file attribute, but never a comment.
        EXPECT_FALSE(palette.hasAttribute(ATTRIBUTE_COMMENT));
    }
}

// setFileAttributes replaces a name that is already set, yet leaves unrelated keys such as the
// comment alone.
TEST(PaletteTest, SetFileAttributesOverwrites)
{
    Pal palette;
    palette.setAttribute(ATTRIBUTE_NAME, "From file");
    palette.setAttribute(ATTRIBUTE_COMMENT, "kept");
    palette.setFileAttributes("a/b.gpl");
    EXPECT_EQ(palette.getAttribute(ATTRIBUTE_NAME), "b");
    EXPECT_EQ(palette.getAttribute(ATTRIBUTE_COMMENT), "kept");
}

// populateFileAttributes only adds missing keys: a present key keeps its value even when that
// value is an empty string, while the absent extension is still filled.
TEST(PaletteTest, PopulateFileAttributesKeepsPresentKeys)
{
    Pal palette;
    palette.setAttribute(ATTRIBUTE_NAME, "From file");
    palette.setAttribute(ATTRIBUTE_FILE, "");
    palette.populateFileAttributes("C:\\pal\\sunset.old.gpl");
    EXPECT_EQ(palette.getAttribute(ATTRIBUTE_NAME), "From file");
    EXPECT_TRUE(palette.hasAttribute(ATTRIBUTE_FILE));
    EXPECT_EQ(palette.getAttribute(ATTRIBUTE_FILE), "");
    EXPECT_EQ(palette.getAttribute(ATTRIBUTE_FILE_EXT), "sunset.old.gpl");
}

TEST(PaletteTest, Attributes)
{
    Pal palette;
    EXPECT_FALSE(palette.hasAttribute(ATTRIBUTE_COMMENT));
    EXPECT_EQ(palette.getAttribute(ATTRIBUTE_COMMENT), "");
    // Presence is separate from value: getAttribute gives "" for a missing key, yet setting ""
    // makes hasAttribute true, and a second set replaces it so only one entry remains.
    palette.setAttribute(ATTRIBUTE_COMMENT, "");
    EXPECT_TRUE(palette.hasAttribute(ATTRIBUTE_COMMENT));
    palette.setAttribute(ATTRIBUTE_COMMENT, "second");
    EXPECT_EQ(palette.getAttribute(ATTRIBUTE_COMMENT), "second");
    EXPECT_EQ(palette.attributes.size(), 1u);
}

TEST(PaletteTest, AddColor)
{
    Pal palette;
    palette.addColor(1, 2, 3, 4);
    palette.addColor(Color(5, 6, 7, 8));
    ASSERT_EQ(palette.colors.size(), 2u);
    EXPECT_EQ(palette.colors[0], Color(1, 2, 3, 4));
    EXPECT_EQ(palette.colors[1], Color(5, 6, 7, 8));
}

TEST(PaletteTest, Resize)
{
    const Color fill(9, 9, 9, 65535);
    Pal base;
    base.addColor(1, 1, 1, 1);
    base.addColor(2, 2, 2, 2);
    base.addColor(3, 3, 3, 3);
    base.setAttribute(ATTRIBUTE_NAME, "n");

    struct Case {
        const char* name;
        unsigned int size;
    };
    const Case cases[] = { { "to zero empties", 0 }, { "shrink keeps the head", 2 },
        { "same size changes nothing", 3 }, { "grow appends fill", 5 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case resizes a fresh copy of base, so the cases don't stack; entries below index 3
        // must match base, later ones the fill, and the attributes stay untouched.
        Pal palette = base;
        palette.resize(c.size, fill);
        ASSERT_EQ(palette.colors.size(), c.size);
        for (unsigned int i = 0; i < c.size; ++i)
            EXPECT_EQ(palette.colors[i], i < 3 ? base.colors[i] : fill) << "entry " << i;
        EXPECT_EQ(palette.attributes, base.attributes);
    }
}

TEST(PaletteTest, ToRGBList)
{
    Pal palette;
    // toRGBList packs the high byte of each 16-bit channel as 0xRRGGBB and drops alpha: 0x1234,
    // 0xABCD, 0x00FF gives 0x12AB00.
    palette.addColor(0x1234, 0xABCD, 0x00FF, 0);
    palette.addColor(0xFFFF, 0xFFFF, 0xFFFF, 65535);
    palette.addColor(0, 0, 0, 65535);
    const std::vector<unsigned int> expected { 0x12AB00, 0xFFFFFF, 0x000000 };
    EXPECT_EQ(palette.toRGBList(), expected);
    EXPECT_TRUE(Pal().toRGBList().empty());
}

TEST(PaletteTest, IsAValue)
{
    Pal a;
    a.addColor(1, 2, 3, 4);
    a.setAttribute(ATTRIBUTE_NAME, "a");
    // b is edited after the copy, yet a stays unchanged, so colours and attributes are copied by
    // value and equality compares both.
    Pal b = a;
    b.colors[0].r = 100;
    b.setAttribute(ATTRIBUTE_NAME, "b");
    EXPECT_EQ(a.colors[0].r, 1u);
    EXPECT_EQ(a.getAttribute(ATTRIBUTE_NAME), "a");
    EXPECT_NE(a, b);
    b = a;
    EXPECT_EQ(a, b);
}

} // namespace
