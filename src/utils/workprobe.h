#pragma once
// A window for tests onto long work: the main window names each long piece of
// work (reading, saving, computing an image) just before it starts, and a
// probe that a test has set looks at the application at that moment, for
// example at the cursor the user sees. The program sets no probe.

#include <functional>

/// Called with the name of the work about to start.
using WorkProbe = std::function<void(const char* work)>;

/// Runs the probe, if one is set.
void probeWork(const char* work);
/// Sets the probe (an empty function: none) and answers the one it replaces.
WorkProbe setWorkProbe(WorkProbe probe);
