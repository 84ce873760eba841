#include "img_manip/colorindexlookup.h"

#include <algorithm>

namespace
{

// Bit k of an 8-bit value moved to bit 3k.
struct Spread {
    uint32_t bits[256];
    Spread()
    {
        for (uint32_t v = 0; v < 256; ++v) {
            bits[v] = 0;
            for (int k = 0; k < 8; ++k)
                bits[v] |= ((v >> k) & 1u) << (3 * k);
        }
    }
};

const Spread SPREAD;

uint32_t octreeOrder(uint32_t rgb)
{
    return SPREAD.bits[(rgb >> 16) & 0xFF] << 2 | SPREAD.bits[(rgb >> 8) & 0xFF] << 1
        | SPREAD.bits[rgb & 0xFF];
}

// Octree levels two colours share from the root (0..8).
int sharedLevels(uint32_t a, uint32_t b)
{
    const uint32_t differ = a ^ b;
    if (differ == 0)
        return 8;
    int level = 0;
    for (int shift = 21; shift >= 0 && ((differ >> shift) & 7u) == 0; shift -= 3)
        ++level;
    return level;
}

} // namespace

ColorIndexLookup::ColorIndexLookup() = default;

ColorIndexLookup::~ColorIndexLookup() = default;

void ColorIndexLookup::insert(unsigned int rgb, int index)
{
    rgb &= 0xFFFFFFu;
    m_leaves.push_back({ octreeOrder(rgb), rgb, m_insertions++, index });
    m_sorted = false;
    m_indexOfColor.set(rgb, index);
    // Palettes never come near 2^24 entries; larger indices have no colour.
    if (index >= 0 && index < (1 << 24))
        m_colorOfIndex.set(static_cast<unsigned int>(index), static_cast<int>(rgb));
}

void ColorIndexLookup::sortLeaves()
{
    std::sort(m_leaves.begin(), m_leaves.end(), [](const Leaf& x, const Leaf& y) {
        return x.order != y.order ? x.order < y.order : x.added > y.added;
    });
    // The latest insertion of a colour sorts first among its repeats.
    m_leaves.erase(std::unique(m_leaves.begin(), m_leaves.end(),
                       [](const Leaf& x, const Leaf& y) { return x.order == y.order; }),
        m_leaves.end());
    m_sorted = true;
}

int ColorIndexLookup::search(uint32_t rgb) const
{
    const uint32_t order = octreeOrder(rgb);
    const auto byOrder = [](const Leaf& leaf, uint32_t value) { return leaf.order < value; };

    // The path of rgb leaves the tree below the deepest node it shares with
    // a palette colour; the nearest palette colours in octree order share it.
    const auto at = std::lower_bound(m_leaves.begin(), m_leaves.end(), order, byOrder);
    int shared = 0;
    if (at != m_leaves.end())
        shared = sharedLevels(order, at->order);
    if (at != m_leaves.begin())
        shared = std::max(shared, sharedLevels(order, std::prev(at)->order));

    // Search below the node two levels up from the break (the root at most).
    const int level = std::max(shared - 2, 0);
    const int freeBits = 24 - 3 * level;
    const uint64_t first = static_cast<uint64_t>(order >> freeBits) << freeBits;
    const uint64_t end = first + (uint64_t(1) << freeBits);
    auto it = std::lower_bound(m_leaves.begin(), m_leaves.end(), static_cast<uint32_t>(first), byOrder);

    // Squared distances order the leaves as the Euclidean ones do; the first
    // leaf in octree order wins ties.
    const int r = (rgb >> 16) & 0xFF;
    const int g = (rgb >> 8) & 0xFF;
    const int b = rgb & 0xFF;
    int best = m_leaves.front().index;
    int bestDistance = 1 << 30;
    for (; it != m_leaves.end() && it->order < end; ++it) {
        const int dr = r - static_cast<int>((it->rgb >> 16) & 0xFF);
        const int dg = g - static_cast<int>((it->rgb >> 8) & 0xFF);
        const int db = b - static_cast<int>(it->rgb & 0xFF);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = it->index;
        }
    }
    return best;
}

int ColorIndexLookup::findIndex(unsigned int rgb)
{
    rgb &= 0xFFFFFFu;
    bool found = false;
    const int cached = m_indexOfColor.get(rgb, found);
    if (found)
        return cached;
    // Nothing inserted: no colour to offer.
    if (m_leaves.empty())
        return 0;
    if (!m_sorted)
        sortLeaves();
    const int index = search(rgb);
    m_indexOfColor.set(rgb, index);
    return index;
}

unsigned int ColorIndexLookup::colorOf(int index) const
{
    if (index < 0 || index >= (1 << 24))
        return 0;
    bool found = false;
    return static_cast<unsigned int>(m_colorOfIndex.get(static_cast<unsigned int>(index), found));
}
