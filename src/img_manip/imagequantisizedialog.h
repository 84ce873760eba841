#pragma once

#include "img_manip/imagedialog.h"
#include "model/vximage.h"

class ImageQuantisizeSettingsWidget;
class PaletteDB;

/// Maps the current image onto a palette by colour, with quantisation and dithering, previewing
/// every change; the result is handed back through getImage.
class ImageQuantisizeDialog : public ImageDialog
{
    Q_OBJECT

public:
    /// image (the current image), collection and db are lent; lastPalette is copied; the
    /// quantised palette may have up to maximumPaletteSize colours. prompts: see ImageDialog.
    ImageQuantisizeDialog(QWidget* parent, PaletteDB* collection, QSqlDatabase* db, VXImage* image,
        const Palette<unsigned int>& lastPalette, int maximumPaletteSize,
        VexilloraPrompts* prompts = nullptr);

public slots:
    /// The destination format changed.
    void setFormat(VXImage::ImageMode format);
    /// The palette method, or a palette name, changed.
    void setPaletteMethod(int index);
    /// The dither method changed.
    void setDitherMethod(int method);
    /// The quantisation method changed.
    void setQuantisizeMethod(int method);
    /// The palette size changed.
    void setValue(int value);

private:
    void preview() override;

    ImageQuantisizeSettingsWidget* m_quantisizeControls; ///< owned through Qt's parent chain
};
