/*
 * Keeps a single process-wide probe in a function-local static. probeWork calls it when set, and
 * setWorkProbe swaps it.
 */
#include "utils/workprobe.h"

#include <utility>

namespace
{

WorkProbe& currentProbe()
{
    static WorkProbe probe;
    return probe;
}

} // namespace

void probeWork(const char* work)
{
    if (currentProbe())
        currentProbe()(work);
}

WorkProbe setWorkProbe(WorkProbe probe)
{
    // After the swap, the parameter holds the old probe, which is returned so a caller can put it
    // back.
    std::swap(currentProbe(), probe);
    return probe;
}
