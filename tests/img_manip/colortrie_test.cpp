/*
 * Checks a trie keyed by the low 24 bits of a colour: set stores or replaces an int value, and get
 * returns it and writes through its bool argument whether the key was ever set. A key that was
 * never set reads as 0 with found false.
 */
#include "img_manip/colortrie.h"

#include <gtest/gtest.h>

namespace
{

TEST(ColorTrie, StoresReplacesAndReportsMissingKeys)
{
    ColorTrie trie;
    struct Step {
        const char* name;
        unsigned int key;
        int value;
    };
    const Step steps[] = {
        { "Black", 0x000000, 7 }, { "White", 0xFFFFFF, -1 }, // any int, also -1, is a value
        { "SameLeafAsBlack", 0x000001, 9 }, { "Replaced", 0x000000, 11 },
        { "HighBitsIgnored", 0xAB123456, 5 }, // stored under 0x123456
    };
    for (const Step& s : steps)
        trie.set(s.key, s.value);

    struct Probe {
        const char* name;
        unsigned int key;
        bool found;
        int value;
    };
    const Probe probes[] = {
        { "Replaced", 0x000000, true, 11 },
        { "White", 0xFFFFFF, true, -1 },
        { "Neighbour", 0x000001, true, 9 },
        { "MaskedKey", 0x123456, true, 5 },
        { "OtherHighBits", 0xFF123456, true, 5 },
        { "NeverSetInUsedLeaf", 0x000002, false, 0 },
        { "NeverSetLeaf", 0x800000, false, 0 },
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        // Starting found at the opposite of the expected answer proves that get writes it, rather
        // than the probe passing on a leftover value.
        bool found = !p.found;
        EXPECT_EQ(trie.get(p.key, found), p.value);
        EXPECT_EQ(found, p.found);
    }
}

} // namespace
