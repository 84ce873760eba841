/*
 * Keeps a palette change as two full palette copies, each with its format, file name and the
 * palette's and image's modified flags, and reinstalls one side through the window's
 * setCurrentPalette. Undo and redo call checkOrder first, which in debug builds asserts that undo
 * comes before redo and that the two alternate, and both pass true as setCurrentPalette's last
 * argument.
 */
#include "app/vexilloraundoaction_palettechange.h"

#include "app/vexilloramainwindow.h"

VexilloraUndoAction_PaletteChange::VexilloraUndoAction_PaletteChange(VexilloraMainWindow* window,
    const Palette<unsigned int>& paletteBefore, int formatBefore, const QString& fileBefore,
    bool paletteModifiedBefore, bool imageModifiedBefore, const Palette<unsigned int>& paletteAfter,
    int formatAfter, const QString& fileAfter, bool paletteModifiedAfter, bool imageModifiedAfter)
    : VexilloraUndoAction(window)
    , m_paletteBefore(paletteBefore)
    , m_formatBefore(formatBefore)
    , m_fileBefore(fileBefore)
    , m_paletteModifiedBefore(paletteModifiedBefore)
    , m_imageModifiedBefore(imageModifiedBefore)
    , m_paletteAfter(paletteAfter)
    , m_formatAfter(formatAfter)
    , m_fileAfter(fileAfter)
    , m_paletteModifiedAfter(paletteModifiedAfter)
    , m_imageModifiedAfter(imageModifiedAfter)
{
}

bool VexilloraUndoAction_PaletteChange::undo()
{
    checkOrder(true);
    // The image's modified flag is restored together with the palette's.
    m_window->setCurrentPalette(
        m_paletteBefore, m_formatBefore, m_fileBefore, m_paletteModifiedBefore, m_imageModifiedBefore, true);
    return true;
}

bool VexilloraUndoAction_PaletteChange::redo()
{
    checkOrder(false);
    m_window->setCurrentPalette(
        m_paletteAfter, m_formatAfter, m_fileAfter, m_paletteModifiedAfter, m_imageModifiedAfter, true);
    return true;
}
