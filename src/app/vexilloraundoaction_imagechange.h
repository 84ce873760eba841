#pragma once

#include "app/vexilloraundoaction.h"

#include <QString>

#include <memory>

class VXImage;

/// Replacement of the current image.
class VexilloraUndoAction_ImageChange : public VexilloraUndoAction
{
public:
    /// Shares both immutable snapshots (either may be null); neighbouring steps share the image
    /// between them instead of each holding a copy.
    VexilloraUndoAction_ImageChange(VexilloraMainWindow* window, std::shared_ptr<const VXImage> imageBefore,
        const QString& fileBefore, bool modifiedBefore, std::shared_ptr<const VXImage> imageAfter,
        const QString& fileAfter, bool modifiedAfter);
    /// Takes copies of both images (either may be null).
    VexilloraUndoAction_ImageChange(VexilloraMainWindow* window, const VXImage* imageBefore,
        const QString& fileBefore, bool modifiedBefore, const VXImage* imageAfter, const QString& fileAfter,
        bool modifiedAfter);
    /// Installs the image before.
    bool undo() override;
    /// Installs the image after.
    bool redo() override;

private:
    std::shared_ptr<const VXImage> m_imageBefore; ///< shared snapshot, null when there was none
    QString m_fileBefore;
    bool m_modifiedBefore;
    std::shared_ptr<const VXImage> m_imageAfter; ///< shared snapshot, null when there is none
    QString m_fileAfter;
    bool m_modifiedAfter;
};
