// Image menu commands, image printing and the Help menu.
#include "app/vexilloramainwindow.h"

void VexilloraMainWindow::imageGenerateGradient() {}
void VexilloraMainWindow::imageGenerateMoiree() {}
void VexilloraMainWindow::imageGenerateMandelbrot() {}
void VexilloraMainWindow::imageGenerateJulia() {}
void VexilloraMainWindow::imageGenerateApollonian() {}
void VexilloraMainWindow::imageGenerateNoise() {}
void VexilloraMainWindow::imageGeneratePlasma() {}
void VexilloraMainWindow::imageGenerateIFS() {}
void VexilloraMainWindow::imageModeConvert() {}
void VexilloraMainWindow::imageModeGrayscale() {}
void VexilloraMainWindow::imageModeExtendedGrayscale() {}
void VexilloraMainWindow::imageModeContinuousGrayscale() {}
void VexilloraMainWindow::imageModeIndexedLastPalette() {}
void VexilloraMainWindow::imageModeContinuousLastPalette() {}
void VexilloraMainWindow::imageModeIndexed8bit() {}
void VexilloraMainWindow::imageModeIndexed32bitInt() {}
void VexilloraMainWindow::imageModeContinuous() {}
void VexilloraMainWindow::imageQuantisize() {}
void VexilloraMainWindow::imageInterpolateEntries() {}
void VexilloraMainWindow::imageMirrorHorizontally() {}
void VexilloraMainWindow::imageMirrorVertically() {}
void VexilloraMainWindow::imageRotateCW() {}
void VexilloraMainWindow::imageRotateCCW() {}
void VexilloraMainWindow::imageBatchApply() {}
void VexilloraMainWindow::printImage() {}
void VexilloraMainWindow::about() {}
void VexilloraMainWindow::help() {}
void VexilloraMainWindow::visit() {}
void VexilloraMainWindow::openPDFdocs() {}
