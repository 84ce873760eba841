/*
 * Tests PaletteDB, a vector of palettes searched by their name attribute. The fixture holds five
 * palettes, two sharing "Gimp/Reds" and one without a name, each tagged with a marker colour equal
 * to its index so results can be traced to their source. indexOf must return the first exact,
 * case-sensitive match or -1. filterByNamePrefix appends the matches in database order to the
 * caller's vector.
 */
#include "model/palettedb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Every channel of the single colour equals marker, so a filtered copy can be identified by
// colors[0].r.
Palette<unsigned int> named(const std::string& name, unsigned int marker)
{
    Palette<unsigned int> palette;
    palette.setAttribute(ATTRIBUTE_NAME, name);
    palette.addColor(marker, marker, marker, 65535);
    return palette;
}

class PaletteDBTest : public testing::Test
{
protected:
    void SetUp() override
    {
        db.push_back(named("Gimp/Blues", 0));
        db.push_back(named("Gimp/Reds", 1));
        db.push_back(named("Fractint/Blues", 2));
        db.push_back(named("Gimp/Reds", 3));
        // The unnamed palette checks that an empty lookup does not match a missing name.
        db.push_back(Palette<unsigned int>()); // without a name
    }
    PaletteDB db;
};

TEST_F(PaletteDBTest, IsAVectorOfPalettes)
{
    EXPECT_EQ(db.size(), 5u);
    EXPECT_EQ(db[2].getAttribute(ATTRIBUTE_NAME), "Fractint/Blues");
}

TEST_F(PaletteDBTest, IndexOf)
{
    struct Case {
        const char* name;
        std::string lookup;
        int index;
    };
    const Case cases[] = {
        { "first", "Gimp/Blues", 0 },
        { "shared name gives the lower index", "Gimp/Reds", 1 },
        { "unknown", "Gimp/Greens", -1 },
        { "case-sensitive", "gimp/blues", -1 },
        { "prefix is not enough", "Gimp/Blue", -1 },
        { "empty matches no unnamed palette", "", -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(db.indexOf(c.lookup), c.index);
    }
}

TEST_F(PaletteDBTest, FilterByNamePrefix)
{
    struct Case {
        const char* name;
        std::string prefix;
        std::vector<unsigned int> markers;
    };
    // Results keep database order, so "Gimp/" yields markers 0, 1, 3 and skips the Fractint entry.
    const Case cases[] = {
        { "collection", "Gimp/", { 0, 1, 3 } },
        { "nothing", "Photoshop/", {} },
        { "case-sensitive", "gimp/", {} },
        { "whole name", "Fractint/Blues", { 2 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Palette<unsigned int>> out;
        db.filterByNamePrefix(c.prefix, out);
        ASSERT_EQ(out.size(), c.markers.size());
        for (std::size_t i = 0; i < out.size(); ++i)
            EXPECT_EQ(out[i].colors[0].r, c.markers[i]);
    }
}

TEST_F(PaletteDBTest, EmptyPrefixAppendsAllAfterExistingEntries)
{
    // The output is not cleared: the existing entry stays first and all five palettes, the unnamed
    // one included, follow in order, so an empty prefix matches every name.
    std::vector<Palette<unsigned int>> out { named("kept", 9) };
    db.filterByNamePrefix("", out);
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out[0].getAttribute(ATTRIBUTE_NAME), "kept");
    for (std::size_t i = 0; i < db.size(); ++i)
        EXPECT_EQ(out[i + 1], db[i]);
}

} // namespace
