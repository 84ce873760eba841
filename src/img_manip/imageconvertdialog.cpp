/*
 * Wires a group-box convert settings widget, with no extension or folder controls and the "Last
 * palette" label, into ImageDialog. Any mode, interpolate or palette change calls controlChanged.
 * Each preview builds a fresh converter from the controls and hands it, with
 * ImageConverter::convert, to runPreview.
 */
#include "img_manip/imageconvertdialog.h"

#include "img_manip/imageconverter.h"
#include "img_manip/imageconvertsettingswidget.h"

namespace
{

constexpr int PRESET_COUNT = 5;

} // namespace

ImageConvertDialog::ImageConvertDialog(QWidget* parent, PaletteDB* collection, QSqlDatabase* db,
    VXImage* image, const Palette<unsigned int>& lastPalette, VexilloraPrompts* prompts)
    : ImageDialog(parent, db, image, PRESET_COUNT, prompts)
    , m_convertControls(
          new ImageConvertSettingsWidget(this, collection, lastPalette, false, false, false, false))
{
    connect(m_convertControls, &ImageConvertSettingsWidget::modeChanged, this, &ImageConvertDialog::setMode);
    connect(m_convertControls, &ImageConvertSettingsWidget::paletteMethodChanged, this,
        &ImageConvertDialog::setPaletteMethod);
    build(m_convertControls);
}

void ImageConvertDialog::setMode(VXImage::ImageMode)
{
    controlChanged();
}

void ImageConvertDialog::setPaletteMethod(int)
{
    controlChanged();
}

void ImageConvertDialog::preview()
{
    runPreview(m_convertControls->buildConverter(), &ImageConverter::convert);
}
