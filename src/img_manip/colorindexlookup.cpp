#include "img_manip/colorindexlookup.h"

#include "utils/octreeorder.h"

#include <algorithm>
#include <cstdlib>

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
    m_regions.clear();
    m_lastGrid = nullptr;

    // Which octree nodes exist, level by level, and where each node of the
    // levels a search can start at begins in m_leaves.
    for (int level = 1; level < 8; ++level) {
        std::vector<uint64_t>& present = m_present[level - 1];
        present.assign(std::max<size_t>((size_t(1) << (3 * level)) / 64, 1), 0);
        for (const Leaf& leaf : m_leaves) {
            const uint32_t prefix = leaf.order >> (24 - 3 * level);
            present[prefix >> 6] |= uint64_t(1) << (prefix & 63);
        }
    }
    for (int level = 0; level <= MAX_SEARCH_LEVEL; ++level) {
        std::vector<uint32_t>& start = m_start[level];
        const size_t nodes = size_t(1) << (3 * level);
        start.assign(nodes + 1, static_cast<uint32_t>(m_leaves.size()));
        // Filled from the back so that a node without leaves starts where the next one does.
        for (size_t i = m_leaves.size(); i-- > 0;)
            start[m_leaves[i].order >> (24 - 3 * level)] = static_cast<uint32_t>(i);
        for (size_t p = nodes; p-- > 0;)
            start[p] = std::min(start[p], start[p + 1]);
    }
    m_sorted = true;
}

size_t ColorIndexLookup::findNearest(uint32_t rgb)
{
    const uint32_t order = octreeOrder(rgb);
    // The path of rgb breaks off below the deepest octree node it shares with
    // the palette; node existence is nested, so the first missing level ends it.
    int shared = 0;
    while (shared < 7) {
        const uint32_t prefix = order >> (24 - 3 * (shared + 1));
        if (!((m_present[shared][prefix >> 6] >> (prefix & 63)) & 1u))
            break;
        ++shared;
    }
    // Search below the node two levels up from the break (the root at most).
    const int level = std::max(shared - 2, 0);
    const uint32_t node = order >> (24 - 3 * level);
    return nearestInSubtree(m_start[level][node], m_start[level][node + 1], rgb, level);
}

// The nearest leaf of m_leaves[first, end), the first in octree order on ties.
// Squared distances order the leaves as the Euclidean ones do.
size_t ColorIndexLookup::nearestInSubtree(size_t first, size_t end, uint32_t rgb, int level)
{
    const int r = (rgb >> 16) & 0xFF;
    const int g = (rgb >> 8) & 0xFF;
    const int b = rgb & 0xFF;
    const auto distanceTo = [r, g, b](uint32_t c) {
        const int dr = r - static_cast<int>((c >> 16) & 0xFF);
        const int dg = g - static_cast<int>((c >> 8) & 0xFF);
        const int db = b - static_cast<int>(c & 0xFF);
        return dr * dr + dg * dg + db * db;
    };

    // Small regions are scanned; so are huge ones, whose grid would cost more
    // to build than it saves (and which deep palettes hardly ever search). A
    // region gets its grid once it has been scanned about as often as the
    // grid costs to build, so regions searched a few times never pay for one.
    constexpr size_t SCANS_PER_LEAF = 64;
    size_t best = first;
    int bestDistance = 1 << 30;
    const Grid* grid = nullptr;
    if (end - first >= GRID_MIN && end - first <= GRID_MAX) {
        const int freeBits = 24 - 3 * level;
        const uint64_t key
            = static_cast<uint64_t>(level) << 32 | (m_leaves[first].order >> freeBits << freeBits);
        // Searches in a row mostly fall in the region of the one before.
        if (m_lastGrid && key == m_lastGridKey) {
            grid = m_lastGrid;
        } else {
            Grid& region = m_regions[key];
            if (region.start.empty() && ++region.scans >= SCANS_PER_LEAF * (end - first))
                region = buildGrid(first, end, rgb, level);
            if (!region.start.empty()) {
                grid = &region;
                m_lastGrid = grid;
                m_lastGridKey = key;
            }
        }
    }
    if (!grid) {
        for (size_t i = first; i < end; ++i) {
            const int distance = distanceTo(m_leaves[i].rgb);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        return best;
    }

    const int cell = (((r - grid->origin[0]) >> grid->cellBits) * grid->cellsPerAxis
                         + ((g - grid->origin[1]) >> grid->cellBits))
            * grid->cellsPerAxis
        + ((b - grid->origin[2]) >> grid->cellBits);
    for (uint32_t k = grid->start[cell], stop = k + grid->count[cell]; k < stop; ++k) {
        const int distance = distanceTo(grid->rgb[k]);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = grid->position[k];
        }
    }
    return best;
}

// A leaf can be nearest to some colour of a cube only when its distance to the
// cube is at most the smallest distance within which some leaf covers the
// whole cube (its farthest corner). A cube's candidates are among its parent
// cube's, so the cells are filled by halving the region. Candidates stay in
// octree order so that the first nearest one still wins ties.
ColorIndexLookup::Grid ColorIndexLookup::buildGrid(size_t first, size_t end, uint32_t rgb, int level) const
{
    Grid grid;
    const int sideBits = 8 - level;
    for (int c = 0; c < 3; ++c)
        grid.origin[c] = static_cast<int>((rgb >> (16 - 8 * c)) & 0xFF) >> sideBits << sideBits;
    // About 64 cells per leaf, at most 32 per axis.
    int axisBits = 1;
    while (axisBits < 5 && axisBits < sideBits && (size_t(1) << (3 * axisBits)) < (end - first) * 64)
        ++axisBits;
    grid.cellBits = sideBits - axisBits;
    grid.cellsPerAxis = 1 << axisBits;
    const size_t cells = size_t(1) << (3 * axisBits);
    grid.start.assign(cells, 0);
    grid.count.assign(cells, 0);

    std::vector<uint32_t> all;
    all.reserve(end - first);
    for (size_t i = first; i < end; ++i)
        all.push_back(static_cast<uint32_t>(i));
    fillGrid(grid, grid.origin, 1 << sideBits, all);
    return grid;
}

void ColorIndexLookup::fillGrid(
    Grid& grid, const int low[3], int side, const std::vector<uint32_t>& candidates) const
{
    std::vector<int> nearDistance(candidates.size());
    int cover = 1 << 30;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const uint32_t c = m_leaves[candidates[i]].rgb;
        int nearSum = 0;
        int farSum = 0;
        for (int k = 0; k < 3; ++k) {
            const int v = static_cast<int>((c >> (16 - 8 * k)) & 0xFF);
            const int high = low[k] + side - 1;
            const int near = v < low[k] ? low[k] - v : v > high ? v - high : 0;
            const int far = std::max(std::abs(v - low[k]), std::abs(v - high));
            nearSum += near * near;
            farSum += far * far;
        }
        nearDistance[i] = nearSum;
        cover = std::min(cover, farSum);
    }
    std::vector<uint32_t> kept;
    for (size_t i = 0; i < candidates.size(); ++i)
        if (nearDistance[i] <= cover)
            kept.push_back(candidates[i]);

    if (side == 1 << grid.cellBits) {
        const size_t cell
            = static_cast<size_t>((((low[0] - grid.origin[0]) >> grid.cellBits) * grid.cellsPerAxis
                                      + ((low[1] - grid.origin[1]) >> grid.cellBits))
                    * grid.cellsPerAxis
                + ((low[2] - grid.origin[2]) >> grid.cellBits));
        grid.start[cell] = static_cast<uint32_t>(grid.rgb.size());
        grid.count[cell] = static_cast<uint32_t>(kept.size());
        for (uint32_t position : kept) {
            grid.rgb.push_back(m_leaves[position].rgb);
            grid.position.push_back(position);
        }
        return;
    }
    const int half = side / 2;
    for (int i = 0; i < 8; ++i) {
        const int childLow[3]
            = { low[0] + ((i >> 2) & 1) * half, low[1] + ((i >> 1) & 1) * half, low[2] + (i & 1) * half };
        fillGrid(grid, childLow, half, kept);
    }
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
    const int index = m_leaves[findNearest(rgb)].index;
    m_indexOfColor.set(rgb, index);
    return index;
}

int ColorIndexLookup::searchIndex(unsigned int rgb)
{
    if (m_leaves.size() > GRID_MAX)
        return findIndex(rgb);
    if (m_leaves.empty())
        return 0;
    if (!m_sorted)
        sortLeaves();
    return m_leaves[findNearest(rgb & 0xFFFFFFu)].index;
}

unsigned int ColorIndexLookup::colorOf(int index) const
{
    if (index < 0 || index >= (1 << 24))
        return 0;
    bool found = false;
    return static_cast<unsigned int>(m_colorOfIndex.get(static_cast<unsigned int>(index), found));
}
