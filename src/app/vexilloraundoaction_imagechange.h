#pragma once

#include "app/vexilloraundoaction.h"

#include <QString>

class VXImage;

/// Replacement of the current image.
class VexilloraUndoAction_ImageChange : public VexilloraUndoAction {
public:
    /// Takes copies of both images (either may be null).
    VexilloraUndoAction_ImageChange(VexilloraMainWindow* window, const VXImage* imageBefore,
                                    const QString& fileBefore, bool modifiedBefore, const VXImage* imageAfter,
                                    const QString& fileAfter, bool modifiedAfter);
    /// Deletes both copies.
    ~VexilloraUndoAction_ImageChange() override;
    /// Installs the image before.
    bool undo() override;
    /// Installs the image after.
    bool redo() override;

private:
    VXImage* m_imageBefore; ///< owned copy, null when there was none
    QString m_fileBefore;
    bool m_modifiedBefore;
    VXImage* m_imageAfter; ///< owned copy, null when there is none
    QString m_fileAfter;
    bool m_modifiedAfter;
};
