// Palette menu commands.
#include "app/vexilloramainwindow.h"

void VexilloraMainWindow::paletteBrowseDB() {}
void VexilloraMainWindow::paletteRandomDB() {}
void VexilloraMainWindow::palettePrevDB() {}
void VexilloraMainWindow::paletteNextDB() {}
void VexilloraMainWindow::paletteInterpolateSelected() {}
void VexilloraMainWindow::paletteSetSize() {}
void VexilloraMainWindow::paletteSetDefaultColor() {}
void VexilloraMainWindow::paletteFixSize() {}
void VexilloraMainWindow::paletteGenerateGrayScale() {}
void VexilloraMainWindow::paletteGenerateExtendedGrayScale() {}
void VexilloraMainWindow::paletteGenerateHueRot256() {}
void VexilloraMainWindow::paletteGenerateHueRot1024() {}
void VexilloraMainWindow::paletteGenerateInterpolation() {}
void VexilloraMainWindow::paletteInterpolateSelectedExt() {}
void VexilloraMainWindow::paletteGenerateUsingCosini() {}
void VexilloraMainWindow::paletteGeneratePersianRaster() {}
void VexilloraMainWindow::paletteGenerateUsingPattern() {}
void VexilloraMainWindow::paletteAppendMirrored() {}
void VexilloraMainWindow::paletteManipulateBrightnessContrast() {}
void VexilloraMainWindow::paletteManipulateHueSaturationValue() {}
void VexilloraMainWindow::paletteManipulateTint() {}
void VexilloraMainWindow::paletteManipulateGradientTint() {}
void VexilloraMainWindow::paletteManipulateComponents() {}
void VexilloraMainWindow::paletteManipulateBlur() {}
void VexilloraMainWindow::paletteManipulateSharpen() {}
void VexilloraMainWindow::paletteOrderInvert() {}
void VexilloraMainWindow::paletteOrderShift() {}
void VexilloraMainWindow::paletteSortColors() {}
void VexilloraMainWindow::paletteBatchConvert() {}
void VexilloraMainWindow::paletteSetDefaultSize() {}
