#pragma once

#include "img_manip/dithering.h"

#include <vector>

class ColorIndexLookup;

/// Error diffusion: each pixel's quantisation error is spread over its
/// neighbours to the right and below with one of eight published kernels.
class Dithering_ErrorDiffusion : public Dithering
{
public:
    /// lookup is lent; ditherMethod 1..8 picks Atkinson, Burkes, Floyd-Steinberg,
    /// Jarvis-Judice-Ninke, two-row Sierra, Sierra, Sierra Lite or Stucki (any
    /// other number spreads nothing).
    Dithering_ErrorDiffusion(ColorIndexLookup* lookup, int ditherMethod);
    ~Dithering_ErrorDiffusion() override;

    /// See Dithering::dither.
    VXImage* dither(VXImage* image, Palette<unsigned int>* palette, int format) override;

private:
    ColorIndexLookup* m_lookup; ///< lent, not owned
    std::vector<int> m_weights; ///< m_width x m_height weights, row by row, the current row first
    int m_width; ///< kernel columns
    int m_height; ///< kernel rows
    int m_normaliser; ///< right shift or divisor
    bool m_isShift; ///< m_normaliser is a right shift (else a divisor)
    int m_origin; ///< kernel column of the current pixel
};
