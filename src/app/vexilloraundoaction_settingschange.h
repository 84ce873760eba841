#pragma once

#include "app/vexilloraundoaction.h"

#include <set>

/// Change of the selection, the fix-palette-size flag and the maximum palette size.
class VexilloraUndoAction_SettingsChange : public VexilloraUndoAction
{
public:
    /// Stores both halves.
    VexilloraUndoAction_SettingsChange(VexilloraMainWindow* window, const std::set<int>& selectionBefore,
        bool fixBefore, int maximumBefore, const std::set<int>& selectionAfter, bool fixAfter,
        int maximumAfter);
    /// Applies the settings before.
    bool undo() override;
    /// Applies the settings after.
    bool redo() override;

private:
    std::set<int> m_selectionBefore;
    bool m_fixBefore;
    int m_maximumBefore; ///< entries
    std::set<int> m_selectionAfter;
    bool m_fixAfter;
    int m_maximumAfter; ///< entries
};
