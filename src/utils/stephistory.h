#pragma once
// The list of steps with a position behind the undo history and the macro
// recorder: what is undone is kept for redo until a new step replaces it.

#include "utils/historytrace.h"

#include <QDebug>

#include <cstddef>
#include <vector>

/// Owned steps, oldest first, of which the first `position` are in effect;
/// optionally bounded. Every change writes a development trace to historyTrace.
template <typename Step> class StepHistory
{
public:
    /// Empty history at position 0; with a bound above 0 it is cut whenever it
    /// reaches that many steps, so it holds at most bound - 1.
    explicit StepHistory(int bound = 0)
        : m_bound(bound)
    {
    }
    StepHistory(const StepHistory&) = delete;
    StepHistory& operator=(const StepHistory&) = delete;
    /// Deletes every step.
    ~StepHistory() { clear(); }

    /// Deletes the steps after the position, appends step (taken over) and
    /// moves the position past it; then drops the oldest steps down to the bound.
    void append(Step* step)
    {
        trace("addUndoAction1:");
        while (m_steps.size() > static_cast<std::size_t>(m_position)) {
            delete m_steps.back();
            m_steps.pop_back();
        }
        trace("addUndoAction2:");
        m_steps.push_back(step);
        ++m_position;
        while (m_bound > 0 && m_steps.size() >= static_cast<std::size_t>(m_bound))
            removeOldest();
        trace("addUndoAction3:");
    }

    /// With a step in effect: moves the position back over it when
    /// undoStep(step) answers true, and answers true; at position 0 false.
    template <typename UndoStep> bool back(UndoStep undoStep)
    {
        if (m_position <= 0) {
            trace("undo1:");
            return false;
        }
        if (undoStep(m_steps[static_cast<std::size_t>(m_position) - 1]))
            --m_position;
        trace("undo2:");
        return true;
    }

    /// With a step after the position: moves the position past it when
    /// redoStep(step) answers true, and answers true; at the end false.
    template <typename RedoStep> bool forward(RedoStep redoStep)
    {
        if (static_cast<std::size_t>(m_position) >= m_steps.size()) {
            trace("redo1:");
            return false;
        }
        if (redoStep(m_steps[static_cast<std::size_t>(m_position)]))
            ++m_position;
        trace("redo2:");
        return true;
    }

    /// Deletes the oldest step; the position moves with the steps, never below 0.
    void removeOldest()
    {
        trace("removeOldest1:");
        if (!m_steps.empty()) {
            delete m_steps.front();
            m_steps.erase(m_steps.begin());
            if (m_position > 0)
                --m_position;
        }
        trace("removeOldest2:");
    }

    /// Deletes every step; position 0.
    void clear()
    {
        for (Step* step : m_steps)
            delete step;
        m_steps.clear();
        m_position = 0;
    }

    /// The steps, oldest first; owned.
    const std::vector<Step*>& steps() const { return m_steps; }
    /// Number of steps in effect.
    int position() const { return m_position; }

private:
    void trace(const char* label) const { qCDebug(historyTrace) << label << m_position << m_steps.size(); }

    std::vector<Step*> m_steps; ///< owned, oldest first
    int m_position = 0; ///< steps 0 .. position - 1 are in effect
    int m_bound; ///< cut at this many steps; 0 never
};
