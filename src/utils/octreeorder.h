#pragma once

#include <array>

namespace octree_order_detail
{

// Bit k of a byte moved to bit 3k.
constexpr std::array<unsigned int, 256> spreadBits()
{
    std::array<unsigned int, 256> table {};
    for (unsigned int v = 0; v < 256; ++v)
        for (unsigned int bit = 0; bit < 8; ++bit)
            table[v] |= (v >> bit & 1u) << (3 * bit);
    return table;
}

inline constexpr std::array<unsigned int, 256> SPREAD = spreadBits();

} // namespace octree_order_detail

/// The place of a 0x00RRGGBB colour in a depth-8 colour octree as one number:
/// bit k of red, green and blue goes to bits 3k + 2, 3k + 1 and 3k, so the
/// child index of level L sits in bits 21 - 3L .. 23 - 3L, numeric order is
/// the octree's depth-first child-index order, and every node is a range.
inline unsigned int octreeOrder(unsigned int rgb)
{
    using octree_order_detail::SPREAD;
    return SPREAD[(rgb >> 16) & 0xFFu] << 2 | SPREAD[(rgb >> 8) & 0xFFu] << 1 | SPREAD[rgb & 0xFFu];
}

/// The 0x00RRGGBB colour whose octree order is order.
inline unsigned int colorOfOrder(unsigned int order)
{
    unsigned int rgb = 0;
    for (unsigned int bit = 0; bit < 8; ++bit)
        rgb |= (order >> (3 * bit + 2) & 1u) << (16 + bit) | (order >> (3 * bit + 1) & 1u) << (8 + bit)
            | (order >> (3 * bit) & 1u) << bit;
    return rgb;
}
