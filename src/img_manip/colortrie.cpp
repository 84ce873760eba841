#include "img_manip/colortrie.h"

#include <array>

namespace
{

// Bit i of a byte moved to bit 3i.
constexpr std::array<unsigned int, 256> spreadBits()
{
    std::array<unsigned int, 256> table {};
    for (unsigned int v = 0; v < 256; ++v)
        for (unsigned int bit = 0; bit < 8; ++bit)
            table[v] |= (v >> bit & 1u) << (3 * bit);
    return table;
}

constexpr std::array<unsigned int, 256> SPREAD = spreadBits();

} // namespace

unsigned int ColorTrie::interleaved(unsigned int key)
{
    return SPREAD[(key >> 16) & 0xFFu] << 2 | SPREAD[(key >> 8) & 0xFFu] << 1 | SPREAD[key & 0xFFu];
}

ColorTrie::ColorTrie() = default;

ColorTrie::~ColorTrie() = default;

void ColorTrie::set(unsigned int key, int value)
{
    key = interleaved(key);
    std::unique_ptr<Leaf>& leaf = m_leaves[(key >> LEAF_BITS) & (LEAF_SIZE - 1)];
    if (!leaf)
        leaf.reset(new Leaf); // default-initialised: values stay unset until stored
    const unsigned int slot = key & (LEAF_SIZE - 1);
    leaf->value[slot] = value;
    leaf->present[slot >> 6] |= 1ull << (slot & 63);
}

int ColorTrie::get(unsigned int key, bool& found) const
{
    key = interleaved(key);
    const Leaf* leaf = m_leaves[(key >> LEAF_BITS) & (LEAF_SIZE - 1)].get();
    const unsigned int slot = key & (LEAF_SIZE - 1);
    found = leaf && (leaf->present[slot >> 6] >> (slot & 63) & 1u);
    return found ? leaf->value[slot] : 0;
}
