#pragma once

#include "img_manip/colortrie.h"

#include <cstdint>
#include <vector>

/// Nearest-colour lookup from a 24-bit colour to a palette index.
///
/// The palette's colours are kept in colour-octree order (red, green and
/// blue bits interleaved, most significant first), where every octree node
/// is a contiguous range. A colour not in the palette is searched only below
/// the octree node two levels above the depth where its path leaves the
/// palette's tree (the whole palette when that is depth 2 or less), so the
/// answer is not always the globally nearest colour. Every answer is cached.
class ColorIndexLookup
{
public:
    /// No colours.
    ColorIndexLookup();
    ~ColorIndexLookup();
    ColorIndexLookup(const ColorIndexLookup&) = delete;
    ColorIndexLookup& operator=(const ColorIndexLookup&) = delete;

    /// Adds a palette colour (0x00RRGGBB) with its index; a colour inserted twice keeps the later index.
    void insert(unsigned int rgb, int index);
    /// The palette index standing for rgb (0x00RRGGBB); 0 when nothing was inserted.
    int findIndex(unsigned int rgb);
    /// The 0x00RRGGBB colour inserted with index; 0 when the index was never inserted.
    unsigned int colorOf(int index) const;

private:
    /// One palette colour at its place in octree order.
    struct Leaf {
        uint32_t
            order; ///< interleaved bits: octree child index of level 0 in bits 21..23, level 7 in bits 0..2
        uint32_t rgb; ///< 0x00RRGGBB
        uint32_t added; ///< insertion count, so the later of two equal colours wins
        int index; ///< palette index
    };

    void sortLeaves();
    int search(uint32_t rgb) const;

    std::vector<Leaf> m_leaves; ///< palette colours; sorted by order and unique once m_sorted
    bool m_sorted = true; ///< m_leaves is sorted and free of repeated colours
    uint32_t m_insertions = 0; ///< colours inserted so far
    ColorTrie m_indexOfColor; ///< palette colours and every answer found by searching
    ColorTrie m_colorOfIndex; ///< index -> colour for indices 0 .. 2^24 - 1
};
