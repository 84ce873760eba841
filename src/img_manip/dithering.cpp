#include "img_manip/dithering.h"

#include "model/vximage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

Dithering::~Dithering() = default;

VXImage* Dithering::buildResult(int width, int height, const std::vector<unsigned int>& indices,
    const Palette<unsigned int>& palette, int format)
{
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    const size_t n = palette.colors.size();

    if (format == VXImage::MODE_CONTINUOUS) {
        // index * 65536 / n lands inside entry index's cell when painted;
        // * 65535 would drift into the previous cell for large palettes.
        auto* values = static_cast<float*>(std::malloc(std::max<size_t>(pixels, 1) * sizeof(float)));
        if (!values)
            throw std::bad_alloc();
        const double step = n ? 65536.0 / static_cast<double>(n) : 0.0;
        for (size_t i = 0; i < pixels; ++i)
            values[i] = static_cast<float>(indices[i] * step);
        return new VXImage(width, height, VXImage::MODE_CONTINUOUS, values, palette);
    }

    if (n > 256) {
        auto* buffer
            = static_cast<unsigned int*>(std::malloc(std::max<size_t>(pixels, 1) * sizeof(unsigned int)));
        if (!buffer)
            throw std::bad_alloc();
        if (pixels)
            std::memcpy(buffer, indices.data(), pixels * sizeof(unsigned int));
        return new VXImage(width, height, VXImage::MODE_INDEXED_32BIT, buffer, palette);
    }

    // The bytes are written straight from the indices rather than matched
    // back from painted colours, so palettes with repeated colours keep the
    // index the ditherer chose. The palette has the colour table's 8-bit
    // precision, as an image read from an indexed picture would.
    const size_t stride = (static_cast<size_t>(width) + 3) & ~static_cast<size_t>(3);
    auto* bytes = static_cast<unsigned char*>(std::calloc(std::max<size_t>(stride * height, 1), 1));
    if (!bytes)
        throw std::bad_alloc();
    for (int y = 0; y < height; ++y) {
        const unsigned int* row = indices.data() + static_cast<size_t>(y) * width;
        unsigned char* out = bytes + static_cast<size_t>(y) * stride;
        for (int x = 0; x < width; ++x)
            out[x] = static_cast<unsigned char>(row[x]);
    }
    return new VXImage(width, height, VXImage::MODE_INDEXED_8BIT, bytes,
        paletteFromColorTable(paletteToColorTable(palette)));
}
