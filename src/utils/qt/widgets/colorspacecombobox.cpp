/*
 * Fills a combo box with the names in colorSpaceTable, in table order, so that an item's index
 * equals its ColorSpaceType, and maps indexes back to spaces with RGB as the fallback.
 * labelComponents reads the same table to name four slider-spin controls and to enable the fourth
 * only when the space names one.
 */
#include "utils/qt/widgets/colorspacecombobox.h"

#include "utils/qt/widgets/qcombinedsliderspin.h"

ColorSpaceComboBox::ColorSpaceComboBox(QWidget* parent)
    : QComboBox(parent)
{
    for (const ColorSpaceDescriptor& space : colorSpaceTable)
        addItem(QString::fromLatin1(space.name));
    setCurrentIndex(COLORSPACE_RGB);
}

ColorSpaceType ColorSpaceComboBox::colorSpace() const
{
    return fromIndex(currentIndex());
}

ColorSpaceType ColorSpaceComboBox::fromIndex(int index)
{
    // A cleared combo reports -1, and an index at or past COLORSPACE_COUNT has no space; both give
    // RGB instead of a cast outside the enum.
    return index >= 0 && index < COLORSPACE_COUNT ? static_cast<ColorSpaceType>(index) : COLORSPACE_RGB;
}

void ColorSpaceComboBox::labelComponents(
    const std::array<QCombinedSliderSpin*, 4>& controls, ColorSpaceType space, const QString& suffix)
{
    // Passing space through fromIndex means an out-of-range value reads the RGB row instead of
    // reading past the table.
    const ColorSpaceDescriptor& descriptor = colorSpaceTable[fromIndex(space)];
    for (std::size_t k = 0; k < controls.size(); ++k) {
        const QString name = QString::fromLatin1(descriptor.components[k]);
        const bool named = !name.isEmpty();
        controls[k]->setLabelText(named ? name + suffix : QString());
        // Only a fourth component can be missing.
        if (k == 3)
            controls[k]->setEnabled(named);
    }
}
