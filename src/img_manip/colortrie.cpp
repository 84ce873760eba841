/*
 * Sends each key through octreeOrder, then uses bits 12..23 of the result to pick a leaf, made on
 * first set, and bits 0..11 as the slot within it.
 */
#include "img_manip/colortrie.h"

#include "utils/octreeorder.h"

ColorTrie::ColorTrie() = default;

ColorTrie::~ColorTrie() = default;

void ColorTrie::set(unsigned int key, int value)
{
    key = octreeOrder(key);
    std::unique_ptr<Leaf>& leaf = m_leaves[(key >> LEAF_BITS) & (LEAF_SIZE - 1)];
    if (!leaf)
        leaf.reset(new Leaf); // default-initialised: values stay unset until stored
    const unsigned int slot = key & (LEAF_SIZE - 1);
    leaf->value[slot] = value;
    leaf->present[slot >> 6] |= 1ull << (slot & 63);
}

int ColorTrie::get(unsigned int key, bool& found) const
{
    key = octreeOrder(key);
    const Leaf* leaf = m_leaves[(key >> LEAF_BITS) & (LEAF_SIZE - 1)].get();
    const unsigned int slot = key & (LEAF_SIZE - 1);
    // Leaf values start uninitialised, so only the presence bit shows that a slot was stored. A
    // null leaf means nothing in its block was ever set.
    found = leaf && (leaf->present[slot >> 6] >> (slot & 63) & 1u);
    return found ? leaf->value[slot] : 0;
}
