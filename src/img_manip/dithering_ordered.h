#pragma once

#include "img_manip/dithering.h"

#include <vector>

class ColorIndexLookup;

/// Ordered dithering: a Bayer threshold is added to every channel before the lookup.
class Dithering_Ordered : public Dithering
{
public:
    /// lookup is lent; ditherMethod 9..12 picks the Bayer 2x2, 3x3, 4x4 or 8x8
    /// matrix (any other number adds nothing); paletteSize scales the thresholds.
    Dithering_Ordered(ColorIndexLookup* lookup, int ditherMethod, int paletteSize);
    ~Dithering_Ordered() override;

    /// See Dithering::dither.
    VXImage* dither(VXImage* image, Palette<unsigned int>* palette, int format) override;

private:
    ColorIndexLookup* m_lookup; ///< lent, not owned
    std::vector<float> m_threshold; ///< row by row, each in [0, 255 / s)
    int m_width; ///< matrix columns
    int m_height; ///< matrix rows
};
