#pragma once

#include "img_manip/imagedialog.h"
#include "model/vximage.h"

class ImageConvertSettingsWidget;
class PaletteDB;

/// Converts the current image to an indexed or continuous image on a chosen palette by
/// brightness, previewing every change; the result is handed back through getImage.
class ImageConvertDialog : public ImageDialog
{
    Q_OBJECT

public:
    /// image (the current image), collection and db are lent; lastPalette is copied. prompts:
    /// see ImageDialog.
    ImageConvertDialog(QWidget* parent, PaletteDB* collection, QSqlDatabase* db, VXImage* image,
        const Palette<unsigned int>& lastPalette, VexilloraPrompts* prompts = nullptr);

public slots:
    /// The destination mode or the interpolate flag changed.
    void setMode(VXImage::ImageMode mode);
    /// The palette method, or a palette name, changed.
    void setPaletteMethod(int index);

private:
    void preview() override;

    ImageConvertSettingsWidget* m_convertControls; ///< owned through Qt's parent chain
};
