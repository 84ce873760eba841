#pragma once

#include "img_manip/colortrie.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

/// Nearest-colour lookup from a 24-bit colour to a palette index.
///
/// The palette's colours are kept in colour-octree order (red, green and
/// blue bits interleaved, most significant first), where every octree node
/// is a contiguous range. A colour not in the palette is searched only below
/// the octree node two levels above the depth where its path leaves the
/// palette's tree (the whole palette when that is depth 2 or less), so the
/// answer is not always the globally nearest colour. findIndex caches every
/// answer it searches for.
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
    /// The index findIndex gives for rgb, searched afresh without reading or
    /// filling the answer cache: for callers whose colours seldom repeat,
    /// such as error diffusion, where a search costs less than a cache miss.
    /// Palettes too large for quick searches still go through the cache.
    int searchIndex(unsigned int rgb);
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

    /// A search region (an octree node's cube) cut into cells, each listing,
    /// in octree order, the only palette colours that can be nearest to a
    /// colour in the cell; no cells until the region has been scanned often.
    struct Grid {
        size_t scans = 0; ///< searches of the region answered by a plain scan
        int origin[3]; ///< lowest red, green and blue of the region
        int cellBits; ///< log2 of a cell's side
        int cellsPerAxis; ///< cells along each channel
        std::vector<uint32_t> start; ///< per cell, its first entry in rgb and position
        std::vector<uint32_t> count; ///< per cell, its number of entries
        std::vector<uint32_t> rgb; ///< candidate colours (0x00RRGGBB), cell after cell
        std::vector<uint32_t> position; ///< place of each candidate in m_leaves
    };

    /// Regions from GRID_MIN to GRID_MAX leaves get a grid once searched often.
    static constexpr size_t GRID_MIN = 32;
    static constexpr size_t GRID_MAX = 16384;

    /// Sorts and deduplicates m_leaves and rebuilds the node tables.
    void sortLeaves();
    /// Place in m_leaves of the palette colour chosen for rgb, which is not a palette colour.
    size_t findNearest(uint32_t rgb);
    /// Place of the nearest of m_leaves[first, end), the region of the octree node at level.
    size_t nearestInSubtree(size_t first, size_t end, uint32_t rgb, int level);
    /// The cells of the region of m_leaves[first, end) at level that holds rgb.
    Grid buildGrid(size_t first, size_t end, uint32_t rgb, int level) const;
    /// Fills the cells inside the cube at low of the given side from the cube's candidates.
    void fillGrid(Grid& grid, const int low[3], int side, const std::vector<uint32_t>& candidates) const;

    /// Deepest level at which a search starts: the break of a colour's path
    /// lies at depth 7 at most, as palette colours are answered by the trie.
    static constexpr int MAX_SEARCH_LEVEL = 5;

    std::vector<Leaf> m_leaves; ///< palette colours; sorted by order and unique once m_sorted
    /// Per level 1..7, a bit per octree node of that level telling whether it exists (built with the sorting)
    std::vector<uint64_t> m_present[7];
    /// Per level 0..MAX_SEARCH_LEVEL, where each node's leaves begin in m_leaves, plus an end mark
    std::vector<uint32_t> m_start[MAX_SEARCH_LEVEL + 1];
    /// Grids of the large regions searched so far, keyed by level (bits 32..)
    /// and the region's first order value; cleared when m_leaves changes
    std::unordered_map<uint64_t, Grid> m_regions;
    const Grid* m_lastGrid = nullptr; ///< the grid used last (elements of m_regions stay put), or null
    uint64_t m_lastGridKey = 0; ///< m_regions key of m_lastGrid
    bool m_sorted = true; ///< m_leaves is sorted and free of repeated colours
    uint32_t m_insertions = 0; ///< colours inserted so far
    ColorTrie m_indexOfColor; ///< palette colours and every answer found by searching
    ColorTrie m_colorOfIndex; ///< index -> colour for indices 0 .. 2^24 - 1
};
