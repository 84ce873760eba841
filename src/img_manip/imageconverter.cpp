#include "img_manip/imageconverter.h"

#include "model/fixedpalettes.h"
#include "model/imageoperations.h"
#include "model/vximage.h"

#include <QImage>

#include <algorithm>

ImageConverter::ImageConverter(PaletteDB* collection)
    : m_palette(createGrayscalePalette())
    , m_collection(collection)
{
}

ImageConverter::~ImageConverter() = default;

void ImageConverter::setGrayscale()
{
    m_palette = createGrayscalePalette();
}

void ImageConverter::setExtendedGrayscale()
{
    m_palette = createExtendedGrayscalePalette();
}

void ImageConverter::setPalette(const Palette<unsigned int>& palette)
{
    m_palette = nonEmptyPalette(palette, palette.getAttribute(ATTRIBUTE_NAME), m_errors);
}

void ImageConverter::setPaletteFromDB(const QString& name)
{
    m_palette = paletteFromCollection(m_collection, name, m_errors);
}

void ImageConverter::setPaletteFromFile(const QString& fileName)
{
    m_palette = paletteFromFile(fileName, m_errors);
}

void ImageConverter::setMode(int mode, bool interpolate)
{
    m_mode = mode;
    m_interpolate = interpolate;
}

const PaletteSourceErrors& ImageConverter::getErrors() const
{
    return m_errors;
}

VXImage* ImageConverter::convert(VXImage* image, const Palette<unsigned int>&)
{
    emit paletteChanged(m_palette);

    if (m_mode == VXImage::MODE_INDEXED_8BIT) {
        const size_t n = m_palette.colors.size();
        if (n > 256)
            return toIndexed32WithPalette(image, m_palette);
        VXImage* result = toIndexed8WithPalette(image, m_palette);
        // Brightness runs to 255 whatever the palette's size; a byte without a
        // colour-table entry would show an undefined colour.
        if (result && n < 256) {
            QImage* picture = result->getQImage();
            const uchar last = static_cast<uchar>(std::max<size_t>(n, 1) - 1);
            for (int y = 0; y < picture->height(); ++y) {
                uchar* row = picture->scanLine(y);
                for (int x = 0; x < picture->width(); ++x)
                    row[x] = std::min(row[x], last);
            }
        }
        return result;
    }

    VXImage* result = toContinuousWithPalette(image, m_palette);
    if (result)
        result->setInterpolate(m_interpolate);
    return result;
}
