/*
 * Keeps an image change as two immutable shared snapshots, each with its file name and modified
 * flag, and installs one side through the window's setCurrentImage when undone or redone. The
 * pointer constructor copies each image once and hands the copies to the shared-pointer
 * constructor; a null image stays null. Undo and redo both pass true as setCurrentImage's last
 * argument, and in debug builds checkOrder first asserts that undo and redo alternate.
 */
#include "app/vexilloraundoaction_imagechange.h"

#include "app/vexilloramainwindow.h"
#include "model/vximage.h"

namespace
{
// Copy-constructs the image into a shared snapshot; a null pointer gives an empty pointer, so a
// side without an image stays null.
std::shared_ptr<const VXImage> copyOf(const VXImage* image)
{
    return image != nullptr ? std::make_shared<const VXImage>(*image) : nullptr;
}

// With noUndo the window installs a copy and never writes to what it is given.
VXImage* lent(const std::shared_ptr<const VXImage>& image)
{
    return const_cast<VXImage*>(image.get());
}
} // namespace

VexilloraUndoAction_ImageChange::VexilloraUndoAction_ImageChange(VexilloraMainWindow* window,
    std::shared_ptr<const VXImage> imageBefore, const QString& fileBefore, bool modifiedBefore,
    std::shared_ptr<const VXImage> imageAfter, const QString& fileAfter, bool modifiedAfter)
    : VexilloraUndoAction(window)
    , m_imageBefore(std::move(imageBefore))
    , m_fileBefore(fileBefore)
    , m_modifiedBefore(modifiedBefore)
    , m_imageAfter(std::move(imageAfter))
    , m_fileAfter(fileAfter)
    , m_modifiedAfter(modifiedAfter)
{
}

VexilloraUndoAction_ImageChange::VexilloraUndoAction_ImageChange(VexilloraMainWindow* window,
    const VXImage* imageBefore, const QString& fileBefore, bool modifiedBefore, const VXImage* imageAfter,
    const QString& fileAfter, bool modifiedAfter)
    : VexilloraUndoAction_ImageChange(
        window, copyOf(imageBefore), fileBefore, modifiedBefore, copyOf(imageAfter), fileAfter, modifiedAfter)
{
}

bool VexilloraUndoAction_ImageChange::undo()
{
    checkOrder(true);
    m_window->setCurrentImage(lent(m_imageBefore), m_fileBefore, m_modifiedBefore, true);
    return true;
}

bool VexilloraUndoAction_ImageChange::redo()
{
    checkOrder(false);
    m_window->setCurrentImage(lent(m_imageAfter), m_fileAfter, m_modifiedAfter, true);
    return true;
}
