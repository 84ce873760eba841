#include "fifowatchdog.h"

#include <QFile>
#include <gtest/gtest.h>

#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vxtest
{

FifoWatchdog::FifoWatchdog(const QString& path, int seconds)
    : m_path(path)
{
    EXPECT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path.toStdString();
    m_thread = std::thread([this, seconds] { guard(seconds); });
}

FifoWatchdog::~FifoWatchdog()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = true;
    }
    m_stop.notify_all();
    m_thread.join();
    QFile::remove(m_path);
}

void FifoWatchdog::guard(int seconds)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_stop.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_stopped; }))
        return;
    // A reader blocked in open() counts as one, so a non-blocking writer gets in; closing
    // it again gives the reader an end of file. Readers that open again are served too.
    const QByteArray name = QFile::encodeName(m_path);
    while (!m_stop.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_stopped; })) {
        const int descriptor = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (descriptor >= 0) {
            m_fired = true;
            ::close(descriptor);
        }
    }
}

} // namespace vxtest
