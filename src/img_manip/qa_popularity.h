#pragma once

#include "img_manip/quantizationalgorithm.h"

#include <cstdint>
#include <vector>

/// Popularity quantiser: counts pixels in 64 x 64 x 64 cells and returns
/// the means of the most crowded cells.
class QA_Popularity : public QuantizationAlgorithm
{
public:
    /// No colours counted yet, wanted size 0.
    QA_Popularity();
    ~QA_Popularity() override;

    /// Adds the colour (low 24 bits) to its cell; returns null.
    void* addColor(unsigned int rgb) override;
    /// Stores the wanted number of colours.
    void setSize(int size) override;
    /// Appends the means of up to size cells, most pixels first.
    void getPalette(Palette<unsigned int>& out) override;

private:
    /// Channel sums and pixel count of one cell.
    struct Cell {
        uint64_t sum[3] = { 0, 0, 0 }; ///< 8-bit red, green and blue summed over the cell's pixels
        uint64_t count = 0; ///< pixels in the cell
    };

    std::vector<Cell> m_cells; ///< 2^18 cells indexed by (R>>2)<<12 | (G>>2)<<6 | (B>>2)
    int m_size = 0; ///< wanted number of colours
};
