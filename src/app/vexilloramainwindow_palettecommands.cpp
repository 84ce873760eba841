// Palette menu commands.
#include "app/vexilloramainwindow.h"

#include "dialogs/palettedbdialog.h"
#include "model/palettedb.h"
#include "pal_manip/blurdialog.h"
#include "pal_manip/brightnesscontrastdialog.h"
#include "pal_manip/componentmanipdialog.h"
#include "pal_manip/gradienttintdialog.h"
#include "pal_manip/huesaturationvaluedialog.h"
#include "pal_manip/palettesizedialog.h"
#include "pal_manip/sharpendialog.h"
#include "pal_manip/shiftorderdialog.h"
#include "pal_manip/sortcolorsdialog.h"
#include "pal_manip/tintdialog.h"
#include "utils/qt/colorwidgets/paletteview.h"
#include "utils/randomutils.h"

void VexilloraMainWindow::paletteBrowseDB()
{
    PaletteDBDialog dialog(this, m_paletteDB);
    if (!execPaletteDialog(&dialog))
        return;
    const Palette<unsigned int>& chosen = *m_paletteView->getPalette();
    m_collectionIndex = chosen.hasAttribute(ATTRIBUTE_NAME)
        ? m_paletteDB->indexOf(chosen.getAttribute(ATTRIBUTE_NAME))
        : -1;
}

void VexilloraMainWindow::takeCollectionPalette()
{
    setCurrentPalette((*m_paletteDB)[static_cast<size_t>(m_collectionIndex)], m_paletteFormat,
        m_paletteFileName, true, true, false);
}

void VexilloraMainWindow::paletteRandomDB()
{
    if (m_paletteDB->empty())
        return;
    // Uniform over the whole collection whatever RAND_MAX is.
    m_collectionIndex = uniformRandomBelow(static_cast<int>(m_paletteDB->size()));
    takeCollectionPalette();
}

void VexilloraMainWindow::palettePrevDB()
{
    if (m_paletteDB->empty())
        return;
    const int size = static_cast<int>(m_paletteDB->size());
    // No collection palette (-1), the first one, or an index the collection does not have
    // (a project's) all step back to the last palette.
    if (m_collectionIndex < 1 || m_collectionIndex > size)
        m_collectionIndex = size;
    --m_collectionIndex;
    takeCollectionPalette();
}

void VexilloraMainWindow::paletteNextDB()
{
    if (m_paletteDB->empty())
        return;
    const int last = static_cast<int>(m_paletteDB->size()) - 1;
    m_collectionIndex = m_collectionIndex < 0 || m_collectionIndex >= last ? 0 : m_collectionIndex + 1;
    takeCollectionPalette();
}

void VexilloraMainWindow::paletteInterpolateSelected() { }
void VexilloraMainWindow::paletteSetSize()
{
    PaletteSizeDialog dialog(
        this, &m_database, *m_paletteView->getPalette(), *m_paletteView->getDefaultColor(), m_maxPaletteSize);
    execPaletteDialog(&dialog);
}
void VexilloraMainWindow::paletteSetDefaultColor() { }
void VexilloraMainWindow::paletteFixSize() { }
void VexilloraMainWindow::paletteGenerateGrayScale() { }
void VexilloraMainWindow::paletteGenerateExtendedGrayScale() { }
void VexilloraMainWindow::paletteGenerateHueRot256() { }
void VexilloraMainWindow::paletteGenerateHueRot1024() { }
void VexilloraMainWindow::paletteGenerateInterpolation() { }
void VexilloraMainWindow::paletteInterpolateSelectedExt() { }
void VexilloraMainWindow::paletteGenerateUsingCosini() { }
void VexilloraMainWindow::paletteGeneratePersianRaster() { }
void VexilloraMainWindow::paletteGenerateUsingPattern() { }
void VexilloraMainWindow::paletteAppendMirrored() { }
void VexilloraMainWindow::paletteManipulateBrightnessContrast()
{
    BrightnessContrastDialog dialog(
        this, &m_database, *m_paletteView->getPalette(), *m_paletteView->getSelection());
    execPaletteDialog(&dialog);
}
void VexilloraMainWindow::paletteManipulateHueSaturationValue()
{
    HueSaturationValueDialog dialog(
        this, &m_database, *m_paletteView->getPalette(), *m_paletteView->getSelection());
    execPaletteDialog(&dialog);
}
void VexilloraMainWindow::paletteManipulateTint()
{
    TintDialog dialog(this, &m_database, *m_paletteView->getPalette(), *m_paletteView->getSelection());
    execPaletteDialog(&dialog);
}
void VexilloraMainWindow::paletteManipulateGradientTint()
{
    GradientTintDialog dialog(
        this, &m_database, *m_paletteView->getPalette(), *m_paletteView->getSelection());
    execPaletteDialog(&dialog);
}
void VexilloraMainWindow::paletteManipulateComponents()
{
    ComponentManipDialog dialog(
        this, &m_database, *m_paletteView->getPalette(), *m_paletteView->getSelection());
    execPaletteDialog(&dialog);
}
void VexilloraMainWindow::paletteManipulateBlur()
{
    BlurDialog dialog(this, &m_database, *m_paletteView->getPalette(), *m_paletteView->getSelection());
    execPaletteDialog(&dialog);
}
void VexilloraMainWindow::paletteManipulateSharpen()
{
    SharpenDialog dialog(this, &m_database, *m_paletteView->getPalette(), *m_paletteView->getSelection());
    execPaletteDialog(&dialog);
}
void VexilloraMainWindow::paletteOrderInvert() { }
void VexilloraMainWindow::paletteOrderShift()
{
    ShiftOrderDialog dialog(this, &m_database, *m_paletteView->getPalette());
    execPaletteDialog(&dialog);
}
void VexilloraMainWindow::paletteSortColors()
{
    SortColorsDialog dialog(this, &m_database, *m_paletteView->getPalette());
    execPaletteDialog(&dialog);
}
void VexilloraMainWindow::paletteBatchConvert() { }
void VexilloraMainWindow::paletteSetDefaultSize() { }
