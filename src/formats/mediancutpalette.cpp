/*
 * Reduces a picture to at most 256 colours with giflib's median-cut quantiser. The pixels are
 * split into separate red, green and blue byte planes and quantised, and the resulting colour map
 * is appended to the palette with the components scaled to 16 bits.
 */
#include "formats/mediancutpalette.h"

#include <QImage>

#include <gif_lib.h>

#include <limits>
#include <vector>

bool computeMedianCutPalette(const QImage& image, Palette<unsigned int>& out)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return false;
    // The pixels are read as 0xAARRGGBB words; any other layout is converted first.
    const QImage picture = image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32
        ? image
        : image.convertToFormat(QImage::Format_ARGB32);
    const int width = picture.width();
    const int height = picture.height();
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    // A picture whose pixel count does not fit in unsigned int is refused; the function returns
    // false and appends nothing.
    if (pixels > std::numeric_limits<unsigned int>::max())
        return false;

    std::vector<GifByteType> red(pixels), green(pixels), blue(pixels), indices(pixels);
    size_t k = 0;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < width; ++x, ++k) {
            red[k] = static_cast<GifByteType>(qRed(row[x]));
            green[k] = static_cast<GifByteType>(qGreen(row[x]));
            blue[k] = static_cast<GifByteType>(qBlue(row[x]));
        }
    }

    GifColorType map[256] = {};
    // count goes in as the most colours allowed and comes back as the number the quantiser used;
    // only 1 to 256 is accepted. indices receives each pixel's map entry and is not used
    // afterwards.
    int count = 256;
    if (GifQuantizeBuffer(static_cast<unsigned int>(width), static_cast<unsigned int>(height), &count,
            red.data(), green.data(), blue.data(), indices.data(), map)
            == GIF_ERROR
        || count < 1 || count > 256)
        return false;
    for (int i = 0; i < count; ++i)
        out.addColor(map[i].Red * 256u, map[i].Green * 256u, map[i].Blue * 256u, 65535u);
    return true;
}
