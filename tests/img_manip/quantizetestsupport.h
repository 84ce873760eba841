#pragma once
// Small images and palettes for the quantiser, ditherer and engine tests.

#include "model/palette.h"
#include "model/vximage.h"

#include <QImage>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace qtest
{

/// An RGB image of width x height 0x00RRGGBB pixels, row-major from the top, made opaque.
inline std::unique_ptr<VXImage> rgbImage(int width, int height, const std::vector<unsigned int>& pixels)
{
    auto* data = static_cast<unsigned int*>(std::malloc(std::max<size_t>(pixels.size(), 1) * 4));
    for (size_t i = 0; i < pixels.size(); ++i)
        data[i] = 0xFF000000u | pixels[i];
    return std::make_unique<VXImage>(width, height, VXImage::MODE_RGB, data, Palette<unsigned int>());
}

/// An indexed 8-bit image of width x height indices on palette.
inline std::unique_ptr<VXImage> indexed8Image(
    int width, int height, const std::vector<unsigned char>& indices, const Palette<unsigned int>& palette)
{
    const int stride = (width + 3) & ~3;
    auto* data = static_cast<unsigned char*>(std::calloc(std::max(stride * height, 1), 1));
    for (int y = 0; y < height; ++y)
        std::memcpy(data + y * stride, indices.data() + y * width, width);
    return std::make_unique<VXImage>(width, height, VXImage::MODE_INDEXED_8BIT, data, palette);
}

/// The palette index of pixel (x, y) of an indexed 8-bit or 32-bit image.
inline unsigned int indexAt(const VXImage& image, int x, int y)
{
    if (image.mode == VXImage::MODE_INDEXED_8BIT)
        return image.getQImage()->constScanLine(y)[x];
    return static_cast<const unsigned int*>(image.data)[y * image.width + x];
}

/// All indices of an indexed image, row-major from the top.
inline std::vector<unsigned int> indices(const VXImage& image)
{
    std::vector<unsigned int> out;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            out.push_back(indexAt(image, x, y));
    return out;
}

/// The value of pixel (x, y) of a continuous image.
inline float valueAt(const VXImage& image, int x, int y)
{
    return static_cast<const float*>(image.data)[y * image.width + x];
}

/// An opaque palette of 0x00RRGGBB colours (8-bit channels x 256).
inline Palette<unsigned int> paletteOf(const std::vector<unsigned int>& colors)
{
    Palette<unsigned int> p;
    for (unsigned int c : colors)
        p.addColor(((c >> 16) & 0xFF) << 8, ((c >> 8) & 0xFF) << 8, (c & 0xFF) << 8, 65535);
    return p;
}

/// The 0x00RRGGBB colours (high bytes) of a palette.
inline std::vector<unsigned int> colorsOf(const Palette<unsigned int>& p)
{
    return p.toRGBList();
}

/// 0x00RRGGBB of a gray level.
inline unsigned int gray(unsigned int level)
{
    return level << 16 | level << 8 | level;
}

} // namespace qtest
