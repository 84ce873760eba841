#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vxtest
{

/// A named pipe for the lifetime of the object, with a guard: when the code under test has not
/// finished with it after a few seconds, a writer opens and closes the pipe again and again, so
/// that an open or read blocked on it returns and the test fails instead of hanging.
class FifoWatchdog
{
public:
    /// Makes the pipe at path (failing the current test when that does not work) and starts the guard.
    explicit FifoWatchdog(const QString& path, int seconds = 10);
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;
    /// Stops the guard and removes the pipe.
    ~FifoWatchdog();

    /// The pipe's path.
    const QString& path() const { return m_path; }
    /// Whether the guard had to unblock a reader so far.
    bool fired() const { return m_fired; }

private:
    void guard(int seconds);

    QString m_path; ///< the named pipe
    std::mutex m_mutex; ///< guards m_stopped
    std::condition_variable m_stop; ///< signalled by the destructor
    bool m_stopped = false; ///< set by the destructor
    std::atomic<bool> m_fired { false }; ///< the guard opened the write end
    std::thread m_thread; ///< runs guard
};

} // namespace vxtest
