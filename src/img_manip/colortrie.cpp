#include "img_manip/colortrie.h"

ColorTrie::ColorTrie() = default;

ColorTrie::~ColorTrie() = default;

void ColorTrie::set(unsigned int key, int value)
{
    std::unique_ptr<Leaf>& leaf = m_leaves[(key >> LEAF_BITS) & (LEAF_SIZE - 1)];
    if (!leaf)
        leaf.reset(new Leaf()); // value-initialised: nothing present
    const unsigned int slot = key & (LEAF_SIZE - 1);
    Group& group = leaf->groups[slot / GROUP_SIZE];
    group.value[slot % GROUP_SIZE] = value;
    group.present |= 1u << (slot % GROUP_SIZE);
}

int ColorTrie::get(unsigned int key, bool& found) const
{
    const Leaf* leaf = m_leaves[(key >> LEAF_BITS) & (LEAF_SIZE - 1)].get();
    if (!leaf) {
        found = false;
        return 0;
    }
    const unsigned int slot = key & (LEAF_SIZE - 1);
    const Group& group = leaf->groups[slot / GROUP_SIZE];
    found = (group.present >> (slot % GROUP_SIZE)) & 1u;
    return found ? group.value[slot % GROUP_SIZE] : 0;
}
