/*
 * Maps each pixel of the image's picture, alpha dropped, to the palette index the lookup returns
 * and fills a Result of the image's size row by row. No error is carried between pixels, so
 * neighbours never change each other's index.
 */
#include "img_manip/dithering_nearest.h"

#include "img_manip/colorindexlookup.h"
#include "model/vximage.h"

#include <QImage>

Dithering_Nearest::Dithering_Nearest(ColorIndexLookup* lookup)
    : m_lookup(lookup)
{
}

Dithering_Nearest::~Dithering_Nearest() = default;

VXImage* Dithering_Nearest::dither(VXImage* image, Palette<unsigned int>* palette, int format)
{
    const int width = image->width;
    const int height = image->height;
    Result result(width, height, *palette, format);
    std::vector<unsigned int> indices(static_cast<size_t>(width));
    const QImage* picture = image->getQImage();
    // A picture-less image (no pixels) maps to an empty result.
    const int rows = picture && !picture->isNull() ? height : 0;
    for (int y = rows - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture->constScanLine(y));
        // The mask keeps the 0xRRGGBB part, so two pixels that differ only in alpha get the same
        // index. Since each pixel is looked up alone, the backward order of rows and columns does
        // not change the result.
        for (int x = width - 1; x >= 0; --x)
            indices[x] = static_cast<unsigned int>(m_lookup->findIndex(row[x] & 0xFFFFFFu));
        result.setRow(y, indices.data());
    }
    return result.take();
}
