#include "privatemounts.h"

#include "testsupport.h"

#include <QFile>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace vxtest
{
namespace
{

QString systemError(const char* call)
{
    return QLatin1String(call) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

// The first character of what the child of inPrivateMounts sends tells what follows.
constexpr QChar refusedTag = QLatin1Char('N');
constexpr QChar bodyTag = QLatin1Char('B');

/// Enters a user namespace in which the caller is root, and a mount namespace whose mounts
/// propagate nowhere; "" or what failed, after refusedTag when the kernel refused the namespace.
QString enterPrivateMounts()
{
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        // EPERM: a seccomp profile or a sysctl forbids it; ENOSPC: the limit of user namespaces
        // is reached, 0 where they are turned off. Anything else is a fault of the test.
        const bool refused = errno == EPERM || errno == ENOSPC;
        return (refused ? QString(refusedTag) : QString()) + systemError("unshare");
    }
    if (!mapCallerToRoot(uid, gid))
        return systemError("id maps");
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return systemError("private mounts");
    return QString();
}

} // namespace

bool writeProcFile(const char* path, const std::string& text)
{
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && written;
}

bool mapCallerToRoot(uid_t uid, gid_t gid)
{
    return writeProcFile("/proc/self/setgroups", "deny")
        && writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1")
        && writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

PrivateMountsOutcome inPrivateMounts(const std::function<QString()>& body)
{
    const QString out = inChildProcess([&body]() {
        const QString failure = enterPrivateMounts();
        return failure.isEmpty() ? bodyTag + body() : failure;
    });
    PrivateMountsOutcome outcome;
    if (out.startsWith(refusedTag))
        outcome.notAllowed = QStringLiteral("user namespaces are not allowed here: ") + out.mid(1);
    else
        outcome.out = out.startsWith(bodyTag) ? out.mid(1) : out;
    return outcome;
}

bool bindFolder(const QString& from, const QString& to)
{
    return ::mount(QFile::encodeName(from).constData(), QFile::encodeName(to).constData(), nullptr, MS_BIND,
               nullptr)
        == 0;
}

bool mountTmpfs(const QString& folder)
{
    return ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=8m") == 0;
}

} // namespace vxtest
