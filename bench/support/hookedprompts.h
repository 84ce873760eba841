#pragma once
// Qt's own prompts, except that running a dialog calls a hook instead of
// showing it: the GUI benchmarks move a dialog's controls inside the hook.

#include "utils/qt/widgets/vexilloraqtprompts.h"

#include <functional>

namespace vxbench
{

class HookedPrompts : public VexilloraQtPrompts
{
public:
    std::function<int(QDialog*)> onExec; ///< runs in place of the dialog's exec
    int exec(QDialog* dialog) override { return onExec(dialog); }
};

} // namespace vxbench
