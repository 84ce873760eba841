/*
 * Settles a destination palette and maps an image onto it. Each palette setter records a method
 * number. Methods 0, 1, 3 and 5 fill m_palette at once, while methods 2 and 4 fill it inside
 * quantisize from the image. Palette-source failures are collected in m_errors and read through
 * getErrors. quantisize emits the settled palette, then either takes a grayscale shortcut for
 * undithered gray, or builds a ColorIndexLookup keyed by colorKey and runs the chosen ditherer,
 * converting a non-RGB source to RGB first.
 */
#include "img_manip/imagequantisizer.h"

#include "img_manip/colorindexlookup.h"
#include "img_manip/dithering_errordiffusion.h"
#include "img_manip/dithering_nearest.h"
#include "img_manip/dithering_ordered.h"
#include "img_manip/quantization_algorithmfixedsize.h"
#include "model/fixedpalettes.h"
#include "model/imageoperations.h"
#include "model/vximage.h"

#include <memory>

namespace
{

// Keeps the high byte of each 16-bit channel and packs them as red, green, blue; for example
// r=65280, g=0, b=0 gives 255<<16. Alpha is dropped, so colours that differ only in alpha share a
// key.
unsigned int colorKey(const RGBAColor<unsigned int>& c)
{
    return (c.r >> 8) << 16 | (c.g >> 8) << 8 | (c.b >> 8);
}

} // namespace

ImageQuantisizer::ImageQuantisizer(PaletteDB* collection)
    : m_palette(createGrayscalePalette())
    , m_collection(collection)
{
}

ImageQuantisizer::~ImageQuantisizer() = default;

void ImageQuantisizer::setGrayscale()
{
    m_paletteMethod = 0;
    m_palette = createGrayscalePalette();
}

void ImageQuantisizer::setExtendedGrayscale()
{
    m_paletteMethod = 1;
    m_palette = createExtendedGrayscalePalette();
}

void ImageQuantisizer::setQuantized(int algorithm, int size)
{
    m_paletteMethod = 2;
    m_algorithm = algorithm;
    m_paletteSize = size;
}

void ImageQuantisizer::setPalette(const Palette<unsigned int>& palette)
{
    m_paletteMethod = 3;
    m_palette = nonEmptyPalette(palette, palette.getAttribute(ATTRIBUTE_NAME), m_errors);
}

void ImageQuantisizer::setPaletteFromDB(const QString& name)
{
    m_paletteMethod = 3;
    m_palette = paletteFromCollection(m_collection, name, m_errors);
}

void ImageQuantisizer::setPaletteFromFile(const QString& fileName)
{
    m_paletteMethod = 3;
    m_palette = paletteFromFile(fileName, m_errors);
}

void ImageQuantisizer::setPaletteFromImage()
{
    m_paletteMethod = 4;
}

void ImageQuantisizer::setBlackWhite()
{
    m_paletteMethod = 5;
    // The old entries are cleared first; white's 65280 per channel becomes 255 per byte in
    // colorKey.
    m_palette.colors.clear();
    m_palette.addColor(0, 0, 0, 65535);
    m_palette.addColor(65280, 65280, 65280, 65535);
}

void ImageQuantisizer::setDitherMethod(int method)
{
    // Anything outside 0..12, such as -1 or 13, falls back to 0, nearest; this keeps the ditherer
    // choice in quantisize within its three ranges.
    m_ditherMethod = method >= 0 && method <= 12 ? method : 0;
}

void ImageQuantisizer::setFormat(int format, bool interpolate)
{
    m_format = format;
    m_interpolate = interpolate;
}

const PaletteSourceErrors& ImageQuantisizer::getErrors() const
{
    return m_errors;
}

VXImage* ImageQuantisizer::quantisize(VXImage* image, const Palette<unsigned int>& imageColours)
{
    // An image without pixels gives no colours; the grayscale fallback keeps
    // the lookup and the continuous values defined.
    if (m_paletteMethod == 2)
        m_palette
            = nonEmptyPalette(Quantization_AlgorithmFixedSize(m_paletteSize, m_algorithm).quantize(image),
                std::string(), m_errors);
    else if (m_paletteMethod == 4)
        m_palette = nonEmptyPalette(imageColours, std::string(), m_errors);

    emit paletteChanged(m_palette);

    // Undithered gray skips the lookup and ditherer. In indexed mode, method 1 goes through
    // toIndexed32WithPalette because its extended palette has more entries than an 8-bit index
    // holds. Continuous output uses the extended palette for both methods.
    if (m_ditherMethod == 0 && (m_paletteMethod == 0 || m_paletteMethod == 1)) {
        if (m_format == VXImage::MODE_INDEXED_8BIT) {
            return m_paletteMethod == 0 ? toIndexed8WithPalette(image, createGrayscalePalette())
                                        : toIndexed32WithPalette(image, createExtendedGrayscalePalette());
        }
        VXImage* result = toContinuousWithPalette(image, createExtendedGrayscalePalette());
        if (result)
            result->setInterpolate(m_interpolate);
        return result;
    }

    ColorIndexLookup lookup;
    // Each key maps to the entry's position in m_palette, so the index a ditherer finds is an
    // index into the palette it is handed.
    for (size_t i = 0; i < m_palette.colors.size(); ++i)
        lookup.insert(colorKey(m_palette.colors[i]), static_cast<int>(i));
    // Searching every image colour once now lets the dithering loops answer
    // from the cache. Error diffusion looks up colours shifted by the carried
    // error, which seldom repeat, so it searches without the cache.
    const bool diffusesError = m_ditherMethod >= 1 && m_ditherMethod <= 8;
    if (!diffusesError)
        for (const RGBAColor<unsigned int>& c : imageColours.colors)
            lookup.findIndex(colorKey(c));

    std::unique_ptr<Dithering> ditherer;
    // Methods 9..12 are ordered dithering, which also gets the palette size; 1..8 are error
    // diffusion; 0 is nearest. With the range enforced in setDitherMethod, these three branches
    // cover every stored value.
    if (m_ditherMethod >= 9)
        ditherer = std::make_unique<Dithering_Ordered>(
            &lookup, m_ditherMethod, static_cast<int>(m_palette.colors.size()));
    else if (m_ditherMethod >= 1)
        ditherer = std::make_unique<Dithering_ErrorDiffusion>(&lookup, m_ditherMethod);
    else
        ditherer = std::make_unique<Dithering_Nearest>(&lookup);

    if (image->mode == VXImage::MODE_RGB)
        return ditherer->dither(image, &m_palette, m_format);
    // The RGB copy is owned here and freed once dithering returns. If the conversion yields null,
    // quantisize returns null and there is no result.
    std::unique_ptr<VXImage> rgb(toRGB(image));
    return rgb ? ditherer->dither(rgb.get(), &m_palette, m_format) : nullptr;
}
