#pragma once

#include "img_manip/palettesource.h"
#include "model/palette.h"

#include <QObject>
#include <QString>

class PaletteDB;
class VXImage;

/// Turns an image into an indexed or continuous image whose indices or
/// values follow each pixel's brightness; the chosen palette only colours
/// the result. Configure once, then convert.
class ImageConverter : public QObject
{
    Q_OBJECT
public:
    /// Grayscale palette, indexed output; collection is lent, not owned.
    explicit ImageConverter(PaletteDB* collection);
    ~ImageConverter() override;

    /// The 256-gray palette.
    void setGrayscale();
    /// The 766-entry extended grayscale palette.
    void setExtendedGrayscale();
    /// a copy of palette (the grayscale palette plus an error when it is empty).
    void setPalette(const Palette<unsigned int>& palette);
    /// the collection's palette of that name (see paletteFromCollection).
    void setPaletteFromDB(const QString& name);
    /// the palette read from fileName (see paletteFromFile).
    void setPaletteFromFile(const QString& fileName);
    /// Destination mode (2 indexed, anything else continuous) and the interpolate flag of continuous results.
    void setMode(int mode, bool interpolate);
    /// Palette-source errors so far, (kind, text) with kinds of PaletteSourceError.
    const PaletteSourceErrors& getErrors() const;

    /// The palette of the result.
    const Palette<unsigned int>& getPalette() const { return m_palette; }
    /// The destination mode: 2 indexed, anything else continuous.
    int getMode() const { return m_mode; }
    /// The interpolate flag of continuous results.
    bool getInterpolate() const { return m_interpolate; }

    /// New image (owned by the caller) of image's brightness on the palette;
    /// imageColours is not used. image is not changed. Throws std::bad_alloc when out of
    /// memory; virtual so that a conversion can be stood in for.
    virtual VXImage* convert(VXImage* image, const Palette<unsigned int>& imageColours);

signals:
    /// The palette of a convert run, emitted at its start.
    void paletteChanged(Palette<unsigned int> pal);
    /// Declared for listeners of long runs; never emitted.
    void progressChanged(int step, float progress);

private:
    Palette<unsigned int> m_palette; ///< palette of the result
    int m_mode = 2; ///< destination VXImage::ImageMode: 2 indexed, else continuous
    PaletteDB* m_collection; ///< lent, not owned
    PaletteSourceErrors m_errors; ///< palette-source errors
    bool m_interpolate = false; ///< interpolate flag of continuous results
};
