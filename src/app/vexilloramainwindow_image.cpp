// The current image: replacing it, showing it and asking before it is dropped.
#include "app/vexilloramainwindow.h"

#include "app/imagelabel.h"
#include "app/vexilloraapp.h"
#include "app/vexilloraprompts.h"
#include "app/vexilloraundoaction_imagechange.h"
#include "app/vxpropertywidget.h"
#include "model/vximage.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QImage>
#include <QPixmap>

void VexilloraMainWindow::setCurrentImage(VXImage* image, const QString& fileName, bool modified, bool noUndo)
{
    if (!noUndo) {
        myUndoSystem.addUndoAction(new VexilloraUndoAction_ImageChange(this, myImage, myImageFileName,
                                                                       myImageModified, image, fileName, modified));
    }
    delete myImage;
    myImage = nullptr;
    if (image != nullptr) {
        // Undo steps pass their own copy with noUndo and keep it.
        myImage = noUndo ? new VXImage(*image) : image;
        if (myImage->mode == VXImage::MODE_RGB)
            myPaletteView->setPalette(Palette<unsigned int>());
        else
            myPaletteView->setPalette(myImage->palette);
        setImagePixmap();
    } else {
        myImageLabel->clear();
    }
    myZoomFactor = 1.0;
    myPropertyWidget->updateValues(*myPaletteView->getPalette(), myImage, fileName);
    myImageLabel->adjustSize();
    myImageFileName = fileName;
    myImageModified = modified;
    updateActions();
    updateWindowTitle();
}

void VexilloraMainWindow::setImagePixmap()
{
    if (myImage != nullptr && myImage->getQImage() != nullptr)
        myImageLabel->setPixmap(QPixmap::fromImage(*myImage->getQImage()));
    else
        myImageLabel->setPixmap(QPixmap());
}

bool VexilloraMainWindow::maybeSaveImage()
{
    if (myImageModified && myImage != nullptr) {
        const QMessageBox::StandardButton answer =
            myPrompts->message(this, QMessageBox::Warning, VX_APPLICATION_NAME,
                               tr("The image has been modified.\nDo you want to save your changes?"),
                               QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::NoButton);
        if (answer == QMessageBox::Save)
            return saveImage();
        if (answer == QMessageBox::Cancel)
            return false;
    }
    myImageModified = false;
    return true;
}

void VexilloraMainWindow::openImage() {}

bool VexilloraMainWindow::saveImage()
{
    return false;
}

bool VexilloraMainWindow::saveImageAs()
{
    return false;
}

void VexilloraMainWindow::closeImage() {}
