#pragma once
// The development traces of the undo history and the macro recorder. Off by
// default; QT_LOGGING_RULES="vexillora.history.debug=true" turns them on.

#include <QLoggingCategory>

/// The logging category "vexillora.history"; its debug messages are disabled unless a rule enables them.
Q_DECLARE_LOGGING_CATEGORY(historyTrace)
