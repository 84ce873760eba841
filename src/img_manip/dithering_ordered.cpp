/*
 * Ordered dithering. The constructor turns a fixed threshold table into per-cell offsets scaled
 * down by the palette size. dither adds the offset of the pixel's cell to each colour channel,
 * then asks the lookup for a palette index. The table tiles the image, so offsets repeat every
 * side pixels in both directions.
 */
#include "img_manip/dithering_ordered.h"

#include "img_manip/colorindexlookup.h"
#include "model/vximage.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace
{

const int BAYER2[] = { 0, 2, 3, 1 };
const int BAYER3[] = { 0, 7, 3, 6, 5, 2, 4, 1, 8 };
const int BAYER4[] = { 0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5 };
const int BAYER8[] = { 0, 48, 12, 60, 3, 51, 15, 63, 32, 16, 44, 28, 35, 19, 47, 31, 8, 56, 4, 52, 11, 59, 7,
    55, 40, 24, 36, 20, 43, 27, 39, 23, 2, 50, 14, 62, 1, 49, 13, 61, 34, 18, 46, 30, 33, 17, 45, 29, 10, 58,
    6, 54, 9, 57, 5, 53, 42, 26, 38, 22, 41, 25, 37, 21 };
// Single zero entry used with side 1 for any other method number, so every offset is 0 and the
// result matches nearest mapping.
const int NONE[] = { 0 };

} // namespace

Dithering_Ordered::Dithering_Ordered(ColorIndexLookup* lookup, int ditherMethod, int paletteSize)
    : m_lookup(lookup)
{
    const int* matrix = NONE;
    int side = 1;
    switch (ditherMethod) {
    case 9:
        matrix = BAYER2;
        side = 2;
        break;
    case 10:
        matrix = BAYER3;
        side = 3;
        break;
    case 11:
        matrix = BAYER4;
        side = 4;
        break;
    case 12:
        matrix = BAYER8;
        side = 8;
        break;
    default:
        break;
    }
    m_width = m_height = side;
    const int n = side * side;
    // Example: side 4 and paletteSize 16 give s = 4, so entry 15 becomes 15 / 16 * 255 / 4 ≈ 59.8.
    // A size below 4, or a negative one, still gives s = 2, which keeps every offset below 127.5.
    const double s = std::max(2.0, std::sqrt(static_cast<double>(std::max(paletteSize, 0))));
    m_threshold.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        m_threshold[i] = static_cast<float>(static_cast<double>(matrix[i]) / n * 255.0 / s);
}

Dithering_Ordered::~Dithering_Ordered() = default;

VXImage* Dithering_Ordered::dither(VXImage* image, Palette<unsigned int>* palette, int format)
{
    const int width = image->width;
    const int height = image->height;
    Result result(width, height, *palette, format);
    std::vector<unsigned int> out(static_cast<size_t>(width));
    const QImage* picture = image->getQImage();
    // A picture-less image (no pixels) maps to an empty result.
    const int rows = picture && !picture->isNull() ? height : 0;
    for (int y = 0; y < rows; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture->constScanLine(y));
        for (int x = 0; x < width; ++x) {
            // Cell of the pixel: with side 4, pixel x 5, y 6 reads row 2, column 1, entry 9.
            const float t = m_threshold[static_cast<size_t>(y % m_height) * m_width + x % m_width];
            // The threshold is only added, never centred on zero.
            unsigned int channel[3];
            for (int c = 0; c < 3; ++c) {
                const float v = static_cast<float>((row[x] >> (16 - 8 * c)) & 0xFFu) + t;
                // c 0, 1 and 2 take the bytes at shifts 16, 8 and 0. The clamp stops bright
                // channels from wrapping: 250 + 59.8 is held at 255 before the cast truncates.
                channel[c] = static_cast<unsigned int>(std::clamp(v, 0.0f, 255.0f));
            }
            out[x] = static_cast<unsigned int>(
                m_lookup->findIndex(channel[0] << 16 | channel[1] << 8 | channel[2]));
        }
        result.setRow(y, out.data());
    }
    return result.take();
}
