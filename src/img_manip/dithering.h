#pragma once

#include "model/palette.h"

#include <vector>

class VXImage;

/// Maps the pixels of an RGB image to palette indices and builds the
/// resulting indexed or continuous image.
class Dithering
{
public:
    virtual ~Dithering();

    /// New image (owned by the caller) of image's pixels mapped to palette,
    /// whose colours were inserted into the ditherer's lookup in order.
    /// format 4 gives MODE_CONTINUOUS; any other value MODE_INDEXED_8BIT for up
    /// to 256 colours, else MODE_INDEXED_32BIT.
    virtual VXImage* dither(VXImage* image, Palette<unsigned int>* palette, int format) = 0;

protected:
    /// The image of width x height palette indices (row-major from the top) in
    /// the destination mode of format.
    static VXImage* buildResult(int width, int height, const std::vector<unsigned int>& indices,
        const Palette<unsigned int>& palette, int format);
};
