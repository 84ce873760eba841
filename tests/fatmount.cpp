#include "fatmount.h"

#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace vxtest
{
namespace
{

/// Whether path is a mount point of this process, from /proc/self/mountinfo: asking the mount
/// itself would wait for fusefat.
bool isMounted(const QString& path)
{
    QByteArray escaped;
    for (const char c : QFile::encodeName(path)) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\\')
            escaped += '\\' + QByteArray::number(static_cast<unsigned char>(c), 8).rightJustified(3, '0');
        else
            escaped += c;
    }
    for (const QByteArray& line : readFile(QStringLiteral("/proc/self/mountinfo")).split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() > 4 && fields[4] == escaped)
            return true;
    }
    return false;
}

} // namespace

FatMount::FatMount()
{
    // libfuse and fusermount open the device as the user who runs the test.
    const int device = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (device < 0) {
        // The machine keeps FUSE from this user (the device's mode, a container's device list) or
        // has none; any other failure is the test's to report.
        const bool refused = errno == EACCES || errno == EPERM || errno == ENOENT || errno == ENODEV;
        const QString why = QStringLiteral("/dev/fuse: ") + QString::fromLocal8Bit(std::strerror(errno));
        if (refused)
            m_notAllowed = QStringLiteral("FUSE mounts are not allowed here: ") + why;
        else
            m_error = why;
        return;
    }
    ::close(device);
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    const QString image = m_folder.filePath(QStringLiteral("fat.img"));
    const QString mountPoint = m_folder.filePath(QStringLiteral("fat"));
    const ProcessResult made
        = runProcess(QStringLiteral("mkfs.fat"), { QStringLiteral("-C"), image, QStringLiteral("2048") });
    if (made.exitCode != 0 || !QDir().mkdir(mountPoint)) {
        m_error = QStringLiteral("mkfs.fat: ") + QString::fromLocal8Bit(made.err);
        return;
    }

    const QString fusefat = systemProgram(QStringLiteral("fusefat"));
    if (fusefat.isEmpty()) {
        m_error = QStringLiteral("fusefat is not in /usr/bin: scripts/deps installs it");
        return;
    }
    const QString log = m_folder.filePath(QStringLiteral("fusefat.log"));
    const int logFile = ::open(QFile::encodeName(log).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (logFile < 0) {
        m_error = QStringLiteral("fusefat.log: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    // Everything the child needs is made before fork: it may only make system calls.
    const QByteArray program = QFile::encodeName(fusefat);
    const QByteArray imageName = QFile::encodeName(image);
    const QByteArray mountName = QFile::encodeName(mountPoint);
    // rw+: fusefat writes. auto_unmount: fusermount unmounts should fusefat die.
    const char* const arguments[] = { program.constData(), "-f", "-o", "rw+,auto_unmount",
        imageName.constData(), mountName.constData(), nullptr };
    const pid_t parent = ::getpid();
    m_fusefat = ::fork();
    if (m_fusefat == 0) {
        // A test that dies takes fusefat with it, which then unmounts.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(1);
        ::dup2(logFile, STDOUT_FILENO);
        ::dup2(logFile, STDERR_FILENO);
        ::execv(arguments[0], const_cast<char* const*>(arguments));
        ::_exit(127);
    }
    ::close(logFile);
    if (m_fusefat < 0) {
        m_error = QStringLiteral("fork: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!isMounted(mountPoint)) {
        if (waitForFusefat(0)) {
            const QString said = QString::fromLocal8Bit(readFile(log)).trimmed();
            // The kernel refused the mount itself (no right to mount, a setuid fusermount that
            // cannot act as root): libfuse's or fusermount's words for EPERM, which set no locale.
            const QString refused = QStringLiteral("mount failed: Operation not permitted");
            for (const QString& line : said.split('\n'))
                if (line.endsWith(refused))
                    m_notAllowed = QStringLiteral("FUSE mounts are not allowed here: ") + line;
            if (m_notAllowed.isEmpty())
                m_error = QStringLiteral("fusefat ended without a mount: ") + said;
            return;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            m_error = QStringLiteral("no mount after 20 s");
            ::kill(m_fusefat, SIGKILL);
            waitForFusefat(-1);
            return;
        }
        QThread::msleep(20);
    }
    m_mountPoint = mountPoint;
}

FatMount::~FatMount()
{
    if (m_fusefat < 0)
        return;
    const QString mountPoint = m_folder.filePath(QStringLiteral("fat"));
    const QString fusermount = QStringLiteral("fusermount");
    ProcessResult unmounted = runProcess(fusermount, { QStringLiteral("-u"), mountPoint }, {}, 20000);
    if (unmounted.exitCode != 0) {
        ADD_FAILURE() << "fusermount -u: " << unmounted.err.toStdString();
        // Lazily, so that the temporary folder can go at least.
        runProcess(fusermount, { QStringLiteral("-u"), QStringLiteral("-z"), mountPoint }, {}, 20000);
    }
    if (!waitForFusefat(20000)) {
        ADD_FAILURE() << "fusefat did not end after the unmount";
        ::kill(m_fusefat, SIGKILL);
        waitForFusefat(-1);
    }
    EXPECT_FALSE(isMounted(mountPoint)) << mountPoint.toStdString();
}

bool FatMount::waitForFusefat(int milliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(m_fusefat, &status, milliseconds < 0 ? 0 : WNOHANG);
        if (ended == m_fusefat || (ended < 0 && errno != EINTR)) {
            m_fusefat = -1;
            return true;
        }
        if (milliseconds >= 0 && std::chrono::steady_clock::now() >= deadline)
            return false;
        if (ended == 0)
            QThread::msleep(20);
    }
}

} // namespace vxtest
