#pragma once
// The process's peak resident memory over one measured step. Linux lowers the
// peak (VmHWM) to the current resident size when "5" is written to
// /proc/self/clear_refs; pages freed before the step are first handed back to
// the system, so that the step's own peak is what grows above the start.

#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace vxbench
{

namespace detail
{

/// A "VmRSS"-style line of /proc/self/status, in bytes; -1 when absent.
inline long long statusBytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(key);
    while (std::getline(status, line)) {
        if (line.compare(0, length, key) == 0 && line.size() > length && line[length] == ':')
            return std::stoll(line.substr(length + 1)) * 1024;
    }
    return -1;
}

} // namespace detail

/// Peak resident growth of one step, in bytes, measured by start and stop.
class PeakMemory
{
public:
    /// Hands freed memory back and starts a new peak at the current resident size;
    /// false when the kernel does not allow the reset.
    bool start()
    {
        malloc_trim(0);
        std::FILE* clear = std::fopen("/proc/self/clear_refs", "w");
        const bool reset = clear != nullptr && std::fputs("5", clear) >= 0;
        if (clear != nullptr)
            std::fclose(clear);
        m_start = detail::statusBytes("VmRSS");
        return reset && m_start >= 0;
    }
    /// Highest resident size since start, less the size at start.
    long long growth() const { return detail::statusBytes("VmHWM") - m_start; }

private:
    long long m_start = 0; ///< resident bytes when the step started
};

/// Bytes as mebibytes, for the counters.
inline double mebibytes(long long bytes)
{
    return static_cast<double>(bytes) / (1 << 20);
}

} // namespace vxbench
