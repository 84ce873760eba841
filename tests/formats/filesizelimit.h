#pragma once
// Makes writes past a size fail (EFBIG) for the scope of a test, to check that
// a failed save reports failure and leaves the old file alone.

#include <sys/resource.h>

#include <csignal>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace vxtest
{

/// Outputs are tested below and above this size: Qt's file devices hold this much in their
/// buffer, so a full disk shows at another step for small outputs than for large ones.
constexpr long long BUFFERED_BYTES = 16 * 1024;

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

/// Leaves out of the leak check what is allocated in its scope: Qt 5.15's PNG
/// writer loses its table of row pointers (8 bytes a row) when a write fails.
class QtPngWriteFailureLeak
{
public:
    /// Ignores allocations in the scope only when ignore is true.
    explicit QtPngWriteFailureLeak(bool ignore)
        : m_ignore(ignore)
    {
#if defined(__SANITIZE_ADDRESS__)
        if (m_ignore)
            __lsan_disable();
#endif
    }
    ~QtPngWriteFailureLeak()
    {
#if defined(__SANITIZE_ADDRESS__)
        if (m_ignore)
            __lsan_enable();
#endif
    }
    QtPngWriteFailureLeak(const QtPngWriteFailureLeak&) = delete;
    QtPngWriteFailureLeak& operator=(const QtPngWriteFailureLeak&) = delete;

private:
    bool m_ignore; ///< leak checking is off for the scope
};

} // namespace vxtest
