#pragma once
// The image of the program: pixels in one of four modes, the palette that
// colours them and the picture shown on screen. Indexed and continuous images
// keep palette positions, so a new palette re-colours them at once.

#include "model/palette.h"

#include <memory>

class QImage;

/// An image with its palette and display picture; owns both.
class VXImage
{
public:
    /// How the pixels are stored.
    enum ImageMode {
        MODE_RGB = 1, ///< 0xAARRGGBB pixels, kept in the display picture only
        MODE_INDEXED_8BIT = 2, ///< one byte per pixel, rows padded to 4 bytes, in the display picture only
        MODE_INDEXED_32BIT = 3, ///< one unsigned palette index per pixel in data
        MODE_CONTINUOUS = 4 ///< one float per pixel in data, 0..65535 along the whole palette
    };

    /// Takes over data (C heap; null gives a zeroed buffer), copies the palette
    /// and builds the display picture; interpolation starts off. Mode 2 data has
    /// rows of width bytes padded with zeros to a multiple of 4.
    VXImage(int width, int height, ImageMode mode, void* data, const Palette<unsigned int>& palette);
    /// Takes over a Format_Indexed8 (indexed 8-bit, palette from its colour
    /// table) or Format_ARGB32 (RGB, empty palette) picture.
    explicit VXImage(QImage* image);
    /// Copy of the palette; the raw buffer is shared with other (neither image
    /// writes to it once copied) and the display picture until either side writes to it.
    VXImage(const VXImage& other);
    VXImage& operator=(const VXImage&) = delete;
    ~VXImage();

    /// The display picture, still owned by the image; null for an unknown mode.
    QImage* getQImage() const;
    /// Replaces the palette and re-colours indexed and continuous pictures. Every
    /// index shows a colour: past the palette's end its last entry, with an empty
    /// palette opaque black.
    void setPalette(const Palette<unsigned int>& palette);
    /// Continuous images only: switches blending between neighbouring entries
    /// and repaints when the value changes.
    void setInterpolate(bool interpolate);
    /// Builds the display picture again from the mode, the pixels and the
    /// palette. Blended continuous colours are computed in fixed point: each
    /// shown channel is within one of blending in double precision.
    void rebuildQImage();
    /// New C-heap table of one opaque 0xFFRRGGBB per palette entry (high bytes);
    /// the caller frees it. Null for an empty palette.
    unsigned int* buildARGBTable() const;
    /// Position along a palette of entries (at least 1) that a continuous value
    /// paints: value * entries / 65535 in single precision, clamped to
    /// 0..entries - 1; negative values and NaN give 0. Its integer part is the cell.
    static float continuousPosition(float value, int entries)
    {
        float position = value * static_cast<float>(entries) / 65535.0f;
        position = position > 0.0f ? position : 0.0f;
        const float top = static_cast<float>(entries - 1);
        return position < top ? position : top;
    }
    /// RGB: appends every distinct 24-bit colour in octree order (interleaved
    /// bits, most significant first); indexed and continuous: assigns the
    /// image's palette to out.
    void extractPalette(Palette<unsigned int>& out) const;

    int width; ///< pixels per row
    int height; ///< rows
    void* data; ///< C-heap buffer of width * height 32-bit words (modes 3, 4), shared by copies,
                ///< so only written before the image is copied; null for modes 1, 2
    ImageMode mode; ///< storage mode; other values have no picture
    QImage* image; ///< owned display picture; null for an unknown mode
    Palette<unsigned int> palette; ///< the image's palette
    bool interpolate; ///< continuous images: blend neighbouring entries when painting

private:
    void paintIndexed32(const unsigned int* table, int entries);
    void paintContinuous(const unsigned int* table, int entries);
    bool reusePicture();

    std::shared_ptr<void> m_dataOwner; ///< frees data once no copy of the image uses it
};
