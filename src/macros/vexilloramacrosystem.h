#pragma once

#include "utils/stephistory.h"

class VexilloraMacroAction;

/// The recorded steps with a position that recorded "undo" and "redo" steps move.
class VexilloraMacroSystem
{
public:
    /// No steps, position 0.
    VexilloraMacroSystem();
    VexilloraMacroSystem(const VexilloraMacroSystem&) = delete;
    VexilloraMacroSystem& operator=(const VexilloraMacroSystem&) = delete;
    /// Deletes every step.
    virtual ~VexilloraMacroSystem();

    /// Takes the step over: "undo" and "redo" move the position and are deleted; any other
    /// step replaces the steps after the position and is appended.
    void addMacroAction(VexilloraMacroAction* action);
    /// Moves the position back by one; false at position 0.
    virtual bool undo();
    /// Moves the position forward by one; false at the end.
    virtual bool redo();

    /// The recorded steps, oldest first; owned.
    const std::vector<VexilloraMacroAction*>& getActions() const { return m_history.steps(); }
    /// Number of steps in effect.
    int getPosition() const { return m_history.position(); }

private:
    StepHistory<VexilloraMacroAction> m_history; ///< unbounded
};
