// Palette export and printing, animation export and the palette clipboard format.
#include "app/vexilloramainwindow.h"

void VexilloraMainWindow::exportPaletteToImage() { }
void VexilloraMainWindow::exportPaletteToText() { }
void VexilloraMainWindow::printPalette() { }
void VexilloraMainWindow::imageExportAnimation() { }
void VexilloraMainWindow::settingsPaletteCopyFormat() { }
