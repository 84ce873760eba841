/*
 * Counts pixels in 2^18 cells keyed by the top six bits of each channel and keeps channel sums per
 * cell. getPalette ranks the occupied cells by pixel count and returns the mean colours of up to
 * the stored size of them.
 */
#include "img_manip/qa_popularity.h"

#include "model/palette.h"

#include <algorithm>

QA_Popularity::QA_Popularity()
    : m_cells(1u << 18)
{
}

QA_Popularity::~QA_Popularity() = default;

void* QA_Popularity::addColor(unsigned int rgb)
{
    const unsigned int r = (rgb >> 16) & 0xFFu;
    const unsigned int g = (rgb >> 8) & 0xFFu;
    const unsigned int b = rgb & 0xFFu;
    // Example: (4, 8, 12) and (7, 11, 15) both land in cell 1 << 12 | 2 << 6 | 3 = 4227.
    Cell& cell = m_cells[(r >> 2) << 12 | (g >> 2) << 6 | (b >> 2)];
    cell.sum[0] += r;
    cell.sum[1] += g;
    cell.sum[2] += b;
    ++cell.count;
    return nullptr;
}

void QA_Popularity::setSize(int size)
{
    m_size = size;
}

void QA_Popularity::getPalette(Palette<unsigned int>& out)
{
    // A flat table walked in key order gives the same candidates, in the same
    // order, as an ordered map of the occupied cells.
    std::vector<const Cell*> occupied;
    for (const Cell& cell : m_cells) {
        if (cell.count > 0)
            occupied.push_back(&cell);
    }
    // Stable, so equally crowded cells keep index order.
    std::stable_sort(
        occupied.begin(), occupied.end(), [](const Cell* x, const Cell* y) { return x->count > y->count; });
    // A negative size gives no colours.
    const size_t n = std::min(occupied.size(), static_cast<size_t>(std::max(m_size, 0)));
    for (size_t i = 0; i < n; ++i) {
        const Cell& cell = *occupied[i];
        unsigned int channel[3];
        for (int c = 0; c < 3; ++c)
            channel[c] = static_cast<unsigned int>(std::min<uint64_t>(cell.sum[c] / cell.count, 255));
        out.addColor(channel[0] << 8, channel[1] << 8, channel[2] << 8, 65535);
    }
}
