/*
 * Holds one palette, a destination mode and an interpolate flag set through the setters, with
 * palette-source failures gathered in m_errors. convert announces the palette, then dispatches to
 * the indexed or continuous conversion of imageoperations according to the mode.
 */
#include "img_manip/imageconverter.h"

#include "model/fixedpalettes.h"
#include "model/imageoperations.h"
#include "model/vximage.h"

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
    // Emitted before converting, so listeners get the palette even when the conversion returns
    // null or throws.
    emit paletteChanged(m_palette);

    if (m_mode == VXImage::MODE_INDEXED_8BIT) {
        const size_t n = m_palette.colors.size();
        // Palettes above 256 entries, such as the 766-entry extended grayscale, cannot fit 8-bit
        // indices and take the 32-bit indexed path.
        if (n > 256)
            return toIndexed32WithPalette(image, m_palette);
        // Brightness runs to 255 whatever the palette's size; the image shows
        // indices past the palette's end with its last entry.
        return toIndexed8WithPalette(image, m_palette);
    }

    VXImage* result = toContinuousWithPalette(image, m_palette);
    if (result)
        result->setInterpolate(m_interpolate);
    return result;
}
