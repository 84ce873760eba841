#pragma once

#include "img_manip/dithering.h"

class ColorIndexLookup;

/// Maps every pixel on its own to the palette index the lookup gives.
class Dithering_Nearest : public Dithering
{
public:
    /// lookup is lent, not owned.
    explicit Dithering_Nearest(ColorIndexLookup* lookup);
    ~Dithering_Nearest() override;

    /// See Dithering::dither.
    VXImage* dither(VXImage* image, Palette<unsigned int>* palette, int format) override;

private:
    ColorIndexLookup* m_lookup; ///< lent, not owned
};
