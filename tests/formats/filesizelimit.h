#pragma once
// Makes writes past a size fail (EFBIG) for the scope of a test, to check that
// a failed save reports failure and leaves the old file alone.

#include <sys/resource.h>

#include <csignal>

namespace vxtest
{

/// Limits the size of files this process writes; restores the old limit on destruction.
class FileSizeLimit
{
public:
    /// Files stop growing at bytes; the write that would pass it fails.
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old {}; ///< limit before the scope
    void (*m_oldHandler)(int) = nullptr; ///< SIGXFSZ handler before the scope
};

} // namespace vxtest
