#include "app/vexilloraundoaction_imagechange.h"

#include "app/vexilloramainwindow.h"
#include "model/vximage.h"

namespace {
VXImage* copyOf(const VXImage* image)
{
    return image != nullptr ? new VXImage(*image) : nullptr;
}
} // namespace

VexilloraUndoAction_ImageChange::VexilloraUndoAction_ImageChange(VexilloraMainWindow* window,
                                                                 const VXImage* imageBefore,
                                                                 const QString& fileBefore, bool modifiedBefore,
                                                                 const VXImage* imageAfter,
                                                                 const QString& fileAfter, bool modifiedAfter)
    : VexilloraUndoAction(window), m_imageBefore(copyOf(imageBefore)), m_fileBefore(fileBefore),
      m_modifiedBefore(modifiedBefore), m_imageAfter(copyOf(imageAfter)), m_fileAfter(fileAfter),
      m_modifiedAfter(modifiedAfter)
{
}

VexilloraUndoAction_ImageChange::~VexilloraUndoAction_ImageChange()
{
    delete m_imageBefore;
    delete m_imageAfter;
}

bool VexilloraUndoAction_ImageChange::undo()
{
    checkOrder(true);
    // With noUndo the window installs a copy, so the step keeps its own.
    m_window->setCurrentImage(m_imageBefore, m_fileBefore, m_modifiedBefore, true);
    return true;
}

bool VexilloraUndoAction_ImageChange::redo()
{
    checkOrder(false);
    m_window->setCurrentImage(m_imageAfter, m_fileAfter, m_modifiedAfter, true);
    return true;
}
