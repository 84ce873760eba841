// Palette menu commands.
#include "app/vexilloramainwindow.h"

#include "model/palettedb.h"
#include "pal_manip/brightnesscontrastdialog.h"
#include "utils/qt/colorwidgets/paletteview.h"
#include "utils/randomutils.h"

void VexilloraMainWindow::paletteBrowseDB() { }

void VexilloraMainWindow::takeCollectionPalette()
{
    setCurrentPalette((*myPaletteDB)[static_cast<size_t>(myCollectionIndex)], myPaletteFormat,
        myPaletteFileName, true, true, false);
}

void VexilloraMainWindow::paletteRandomDB()
{
    if (myPaletteDB->empty())
        return;
    // Uniform over the whole collection whatever RAND_MAX is.
    myCollectionIndex = uniformRandomBelow(static_cast<int>(myPaletteDB->size()));
    takeCollectionPalette();
}

void VexilloraMainWindow::palettePrevDB()
{
    if (myPaletteDB->empty())
        return;
    const int size = static_cast<int>(myPaletteDB->size());
    // No collection palette (-1), the first one, or an index the collection does not have
    // (a project's) all step back to the last palette.
    if (myCollectionIndex < 1 || myCollectionIndex > size)
        myCollectionIndex = size;
    --myCollectionIndex;
    takeCollectionPalette();
}

void VexilloraMainWindow::paletteNextDB()
{
    if (myPaletteDB->empty())
        return;
    const int last = static_cast<int>(myPaletteDB->size()) - 1;
    myCollectionIndex = myCollectionIndex < 0 || myCollectionIndex >= last ? 0 : myCollectionIndex + 1;
    takeCollectionPalette();
}

void VexilloraMainWindow::paletteInterpolateSelected() { }
void VexilloraMainWindow::paletteSetSize() { }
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
        this, &myDatabase, *myPaletteView->getPalette(), *myPaletteView->getSelection());
    execPaletteDialog(&dialog);
}
void VexilloraMainWindow::paletteManipulateHueSaturationValue() { }
void VexilloraMainWindow::paletteManipulateTint() { }
void VexilloraMainWindow::paletteManipulateGradientTint() { }
void VexilloraMainWindow::paletteManipulateComponents() { }
void VexilloraMainWindow::paletteManipulateBlur() { }
void VexilloraMainWindow::paletteManipulateSharpen() { }
void VexilloraMainWindow::paletteOrderInvert() { }
void VexilloraMainWindow::paletteOrderShift() { }
void VexilloraMainWindow::paletteSortColors() { }
void VexilloraMainWindow::paletteBatchConvert() { }
void VexilloraMainWindow::paletteSetDefaultSize() { }
