// Palette and selection files.
#include "app/vexilloramainwindow.h"

#include "app/vexilloraapp.h"
#include "app/vexilloraprompts.h"
#include "model/vximage.h"

bool VexilloraMainWindow::maybeSavePalette()
{
    // A true-colour image shows no palette, so there is nothing to ask about.
    const bool paletteShown = myImage == nullptr || myImage->mode != VXImage::MODE_RGB;
    if (myPaletteModified && paletteShown) {
        const QMessageBox::StandardButton answer =
            myPrompts->warning(this, VX_APPLICATION_NAME,
                               tr("The palette has been modified.\nDo you want to save your changes?"),
                               QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        if (answer == QMessageBox::Save)
            return savePalette();
        if (answer == QMessageBox::Cancel)
            return false;
    }
    myPaletteModified = false;
    return true;
}

void VexilloraMainWindow::openPalette() {}
bool VexilloraMainWindow::savePalette()
{
    return false;
}

bool VexilloraMainWindow::savePaletteAs()
{
    return false;
}

void VexilloraMainWindow::loadSelection() {}
void VexilloraMainWindow::saveSelection() {}
