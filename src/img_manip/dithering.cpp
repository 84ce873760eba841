#include "img_manip/dithering.h"

#include "model/vximage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

Dithering::~Dithering() = default;

Dithering::Result::Result(int width, int height, const Palette<unsigned int>& palette, int format)
    : m_width(width)
    , m_height(height)
    , m_palette(palette)
    , m_format(format)
{
    const size_t n = palette.colors.size();
    size_t element = sizeof(float);
    m_stride = static_cast<size_t>(width);
    if (format != VXImage::MODE_CONTINUOUS && n <= 256) {
        // 8-bit rows are padded to 32 bits, as the picture expects.
        element = 1;
        m_stride = (static_cast<size_t>(width) + 3) & ~static_cast<size_t>(3);
    } else if (format != VXImage::MODE_CONTINUOUS) {
        element = sizeof(unsigned int);
    }
    m_buffer = std::calloc(std::max<size_t>(m_stride * static_cast<size_t>(height), 1), element);
    if (!m_buffer)
        throw std::bad_alloc();
}

Dithering::Result::~Result()
{
    std::free(m_buffer);
}

void Dithering::Result::setRow(int y, const unsigned int* indices)
{
    const size_t n = m_palette.colors.size();
    const size_t offset = static_cast<size_t>(y) * m_stride;
    if (m_format == VXImage::MODE_CONTINUOUS) {
        // index * 65536 / n lands inside entry index's cell when painted;
        // * 65535 would drift into the previous cell for large palettes.
        const double step = n ? 65536.0 / static_cast<double>(n) : 0.0;
        float* out = static_cast<float*>(m_buffer) + offset;
        for (int x = 0; x < m_width; ++x)
            out[x] = static_cast<float>(indices[x] * step);
    } else if (n > 256) {
        std::memcpy(static_cast<unsigned int*>(m_buffer) + offset, indices,
            static_cast<size_t>(m_width) * sizeof(unsigned int));
    } else {
        // The bytes are written straight from the indices rather than matched
        // back from painted colours, so palettes with repeated colours keep
        // the index the ditherer chose.
        unsigned char* out = static_cast<unsigned char*>(m_buffer) + offset;
        for (int x = 0; x < m_width; ++x)
            out[x] = static_cast<unsigned char>(indices[x]);
    }
}

VXImage* Dithering::Result::take()
{
    void* buffer = m_buffer;
    m_buffer = nullptr;
    if (m_format == VXImage::MODE_CONTINUOUS)
        return new VXImage(m_width, m_height, VXImage::MODE_CONTINUOUS, buffer, m_palette);
    if (m_palette.colors.size() > 256)
        return new VXImage(m_width, m_height, VXImage::MODE_INDEXED_32BIT, buffer, m_palette);
    // The palette has the colour table's 8-bit precision, as an image read
    // from an indexed picture would.
    return new VXImage(m_width, m_height, VXImage::MODE_INDEXED_8BIT, buffer,
        paletteFromColorTable(paletteToColorTable(m_palette)));
}
