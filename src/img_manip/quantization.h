#pragma once

#include "model/palette.h"

class VXImage;

/// Turns a whole image into a palette.
class Quantization
{
public:
    virtual ~Quantization();

    /// A new palette without attributes computed from the image's pixels.
    virtual Palette<unsigned int> quantize(VXImage* image) = 0;
};
