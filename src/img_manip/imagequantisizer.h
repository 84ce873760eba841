#pragma once

#include "img_manip/palettesource.h"
#include "model/palette.h"

#include <QObject>
#include <QString>

class PaletteDB;
class VXImage;

/// Turns an image of any mode into an indexed or continuous image on a
/// palette: settles the palette, then maps every pixel through the
/// nearest-colour lookup and a ditherer. Configure once, then quantisize.
class ImageQuantisizer : public QObject
{
    Q_OBJECT
public:
    /// Grayscale palette, nearest mapping, indexed 8-bit output; collection is lent, not owned.
    explicit ImageQuantisizer(PaletteDB* collection);
    ~ImageQuantisizer() override;

    /// Palette method 0: the 256-gray palette.
    void setGrayscale();
    /// Palette method 1: the 766-entry extended grayscale palette.
    void setExtendedGrayscale();
    /// Palette method 2: a palette of size colours computed from the image by algorithm (0..6).
    void setQuantized(int algorithm, int size);
    /// Palette method 3: a copy of palette (the grayscale palette plus an error when it is empty).
    void setPalette(const Palette<unsigned int>& palette);
    /// Palette method 3: the collection's palette of that name (see paletteFromCollection).
    void setPaletteFromDB(const QString& name);
    /// Palette method 3: the palette read from fileName (see paletteFromFile).
    void setPaletteFromFile(const QString& fileName);
    /// Palette method 4: the image colours given to quantisize.
    void setPaletteFromImage();
    /// Palette method 5: black and 8-bit white.
    void setBlackWhite();
    /// Dither method: 0 nearest, 1..8 error diffusion kernels, 9..12 Bayer 2, 3, 4, 8; others act as 0.
    void setDitherMethod(int method);
    /// Destination mode (2 indexed, 4 continuous) and the interpolate flag of the grayscale shortcut's
    /// continuous results.
    void setFormat(int format, bool interpolate);
    /// Palette-source errors so far, (kind, text) with kinds of PaletteSourceError.
    const PaletteSourceErrors& getErrors() const;

    /// The palette method of the last palette setter: 0 gray, 1 extended gray, 2 quantised,
    /// 3 given or named palette, 4 image colours, 5 black and white.
    int getPaletteMethod() const { return m_paletteMethod; }
    /// The algorithm of palette method 2.
    int getAlgorithm() const { return m_algorithm; }
    /// The wanted colours of palette method 2.
    int getPaletteSize() const { return m_paletteSize; }
    /// The dither method, 0..12.
    int getDitherMethod() const { return m_ditherMethod; }
    /// The destination mode.
    int getFormat() const { return m_format; }
    /// The interpolate flag of the grayscale shortcut's continuous results.
    bool getInterpolate() const { return m_interpolate; }
    /// The palette settled so far; methods 2 and 4 settle theirs in quantisize.
    const Palette<unsigned int>& getPalette() const { return m_palette; }

    /// New image (owned by the caller) of image mapped to the palette;
    /// imageColours is image's extractPalette result. image is not changed.
    VXImage* quantisize(VXImage* image, const Palette<unsigned int>& imageColours);

signals:
    /// The palette of a quantisize run, emitted once per run before the pixels are mapped.
    void paletteChanged(Palette<unsigned int> pal);
    /// Declared for listeners of long runs; never emitted.
    void progressChanged(int step, float progress);

private:
    Palette<unsigned int> m_palette; ///< destination palette
    int m_paletteMethod = 0; ///< 0..5, see the setters
    int m_algorithm = 0; ///< quantisation algorithm of palette method 2
    int m_paletteSize = 256; ///< wanted colours of palette method 2
    int m_ditherMethod = 0; ///< 0..12
    int m_format = 2; ///< destination VXImage::ImageMode, 2 or 4
    PaletteDB* m_collection; ///< lent, not owned
    PaletteSourceErrors m_errors; ///< palette-source errors
    bool m_interpolate = false; ///< for continuous results of the grayscale shortcut
};
