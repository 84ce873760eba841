/*
 * Wires the quantise settings widget to the preview machinery of ImageDialog. Each of the widget's
 * five change signals reaches a slot that ignores its argument and calls controlChanged, which
 * updates the settings store and then runs preview. preview asks the widget for a fresh
 * ImageQuantisizer built from all current controls and hands it to runPreview. build comes last in
 * the constructor because it restores the stored settings and shows the first preview.
 */
#include "img_manip/imagequantisizedialog.h"

#include "img_manip/imagequantisizer.h"
#include "img_manip/imagequantisizesettingswidget.h"

namespace
{

// The five presets of the convert dialog exist under the shared settings id;
// the other six entries find no resource and apply nothing.
constexpr int PRESET_COUNT = 11;

} // namespace

// The base is built first, with PRESET_COUNT. The three false flags ask the widget for no
// extension combo, no folder row and no current-palette label.
ImageQuantisizeDialog::ImageQuantisizeDialog(QWidget* parent, PaletteDB* collection, QSqlDatabase* db,
    VXImage* image, const Palette<unsigned int>& lastPalette, int maximumPaletteSize,
    VexilloraPrompts* prompts)
    : ImageDialog(parent, db, image, PRESET_COUNT, prompts)
    , m_quantisizeControls(new ImageQuantisizeSettingsWidget(
          this, collection, lastPalette, maximumPaletteSize, false, false, false))
{
    // Every slot only calls controlChanged, because preview reads all controls again from the
    // widget and never uses the signal's value.
    connect(m_quantisizeControls, &ImageQuantisizeSettingsWidget::formatChanged, this,
        &ImageQuantisizeDialog::setFormat);
    connect(m_quantisizeControls, &ImageQuantisizeSettingsWidget::paletteMethodChanged, this,
        &ImageQuantisizeDialog::setPaletteMethod);
    connect(m_quantisizeControls, &ImageQuantisizeSettingsWidget::ditherMethodChanged, this,
        &ImageQuantisizeDialog::setDitherMethod);
    connect(m_quantisizeControls, &ImageQuantisizeSettingsWidget::quantisizeMethodChanged, this,
        &ImageQuantisizeDialog::setQuantisizeMethod);
    connect(m_quantisizeControls, &ImageQuantisizeSettingsWidget::valueChanged, this,
        &ImageQuantisizeDialog::setValue);
    build(m_quantisizeControls);
}

void ImageQuantisizeDialog::setFormat(VXImage::ImageMode)
{
    controlChanged();
}

void ImageQuantisizeDialog::setPaletteMethod(int)
{
    controlChanged();
}

void ImageQuantisizeDialog::setDitherMethod(int)
{
    controlChanged();
}

void ImageQuantisizeDialog::setQuantisizeMethod(int)
{
    controlChanged();
}

void ImageQuantisizeDialog::setValue(int)
{
    controlChanged();
}

void ImageQuantisizeDialog::preview()
{
    // buildQuantisizer returns a new engine on every call; runPreview takes it over and deletes it
    // on every path.
    runPreview(m_quantisizeControls->buildQuantisizer(), &ImageQuantisizer::quantisize);
}
