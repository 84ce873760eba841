#include "utils/historytrace.h"

// Info as the lowest default level: a session writes no trace unless asked to.
Q_LOGGING_CATEGORY(historyTrace, "vexillora.history", QtInfoMsg)
