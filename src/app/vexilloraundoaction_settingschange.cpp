/*
 * Keeps a change of the selection, the fix-palette-size flag and the maximum palette size as two
 * full copies. It reapplies one side through the window's setSettings, with true as the last
 * argument, after checkOrder has checked the undo/redo order in debug builds.
 */
#include "app/vexilloraundoaction_settingschange.h"

#include "app/vexilloramainwindow.h"

VexilloraUndoAction_SettingsChange::VexilloraUndoAction_SettingsChange(VexilloraMainWindow* window,
    const std::set<int>& selectionBefore, bool fixBefore, int maximumBefore,
    const std::set<int>& selectionAfter, bool fixAfter, int maximumAfter)
    : VexilloraUndoAction(window)
    , m_selectionBefore(selectionBefore)
    , m_fixBefore(fixBefore)
    , m_maximumBefore(maximumBefore)
    , m_selectionAfter(selectionAfter)
    , m_fixAfter(fixAfter)
    , m_maximumAfter(maximumAfter)
{
}

bool VexilloraUndoAction_SettingsChange::undo()
{
    checkOrder(true);
    m_window->setSettings(m_selectionBefore, m_fixBefore, m_maximumBefore, true);
    return true;
}

bool VexilloraUndoAction_SettingsChange::redo()
{
    checkOrder(false);
    m_window->setSettings(m_selectionAfter, m_fixAfter, m_maximumAfter, true);
    return true;
}
