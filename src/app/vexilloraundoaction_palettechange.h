#pragma once

#include "app/vexilloraundoaction.h"
#include "model/palette.h"

#include <QString>

/// Replacement of the current palette with its file, format and modified flags.
class VexilloraUndoAction_PaletteChange : public VexilloraUndoAction
{
public:
    /// Stores both halves.
    VexilloraUndoAction_PaletteChange(VexilloraMainWindow* window, const Palette<unsigned int>& paletteBefore,
        int formatBefore, const QString& fileBefore, bool paletteModifiedBefore, bool imageModifiedBefore,
        const Palette<unsigned int>& paletteAfter, int formatAfter, const QString& fileAfter,
        bool paletteModifiedAfter, bool imageModifiedAfter);
    /// Installs the palette before.
    bool undo() override;
    /// Installs the palette after.
    bool redo() override;

private:
    Palette<unsigned int> m_paletteBefore;
    int m_formatBefore; ///< a PaletteFormat value
    QString m_fileBefore;
    bool m_paletteModifiedBefore;
    bool m_imageModifiedBefore;
    Palette<unsigned int> m_paletteAfter;
    int m_formatAfter; ///< a PaletteFormat value
    QString m_fileAfter;
    bool m_paletteModifiedAfter;
    bool m_imageModifiedAfter;
};
