#pragma once

#include "model/palette.h"

#include <cstddef>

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
    /// The result image being filled row by row, kept in its final form (8-bit
    /// indices, 32-bit indices or continuous values) so that no full-size
    /// buffer of intermediate indices is needed.
    class Result
    {
    public:
        /// An image of width x height pixels on palette in the destination mode of format.
        Result(int width, int height, const Palette<unsigned int>& palette, int format);
        ~Result();
        Result(const Result&) = delete;
        Result& operator=(const Result&) = delete;

        /// Stores the width palette indices of row y (0 at the top).
        void setRow(int y, const unsigned int* indices);
        /// The finished image, owned by the caller; call once.
        VXImage* take();

    private:
        int m_width; ///< pixels per row
        int m_height; ///< rows
        const Palette<unsigned int>& m_palette; ///< lent by the ditherer's caller
        int m_format; ///< 4 continuous, else indexed
        size_t m_stride; ///< elements per row of m_buffer
        void* m_buffer; ///< owned until take(): floats, unsigned ints or bytes by mode
    };
};
