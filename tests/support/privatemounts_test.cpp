// The rows that need a mount namespace are skipped where the kernel refuses to
// make one, and only there: a refusal is told apart from a fault of the test.
#include "privatemounts.h"
#include "refusedcalls.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

namespace
{

/// What inPrivateMounts gives in a child process that setup prepared: "not allowed: why",
/// "out: what", or "setup: what failed".
QString inPrivateMountsAfter(const std::function<std::string()>& setup)
{
    return vxtest::inChildProcess([&setup]() {
        const std::string failure = setup();
        if (!failure.empty())
            return QStringLiteral("setup: ") + QString::fromStdString(failure);
        const vxtest::PrivateMountsOutcome outcome
            = vxtest::inPrivateMounts([]() { return QStringLiteral("ran"); });
        return outcome.notAllowed.isEmpty() ? QStringLiteral("out: ") + outcome.out
                                            : QStringLiteral("not allowed: ") + outcome.notAllowed;
    });
}

std::string systemError(const char* call)
{
    return std::string(call) + ": " + std::strerror(errno);
}

/// Enters a user namespace of its own that allows no user namespace within it, as a sysctl of
/// max_user_namespaces = 0 does for a whole machine.
std::string allowNoUserNamespaces()
{
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER) != 0)
        return systemError("unshare");
    if (!vxtest::mapCallerToRoot(uid, gid))
        return systemError("id maps");
    if (!vxtest::writeProcFile("/proc/sys/user/max_user_namespaces", "0"))
        return systemError("max_user_namespaces");
    return std::string();
}

const QString refusedBySeccomp
    = QStringLiteral("not allowed: user namespaces are not allowed here: unshare: Operation not permitted");

// A container's seccomp profile refuses the namespace to root and to any other
// user alike; the filter needs no privilege, so this runs on every machine.
TEST(PrivateMountsTest, ANamespaceRefusedBySeccompIsNotAllowed)
{
    EXPECT_EQ(inPrivateMountsAfter(vxtest::refuseUserNamespaces), refusedBySeccomp);
    EXPECT_EQ(inPrivateMountsAfter([]() {
        const std::string left = vxtest::leaveRoot();
        return left.empty() ? vxtest::refuseUserNamespaces() : left;
    }),
        refusedBySeccomp);
}

// The other refusal (no user namespaces left), and failures after the
// namespace was made, which are faults to report rather than reasons to skip.
TEST(PrivateMountsTest, OnlyTheKernelsRefusalIsNotAllowed)
{
    const vxtest::PrivateMountsOutcome here = vxtest::inPrivateMounts([]() { return QStringLiteral("ran"); });
    if (!here.notAllowed.isEmpty())
        GTEST_SKIP() << here.notAllowed.toStdString();
    EXPECT_EQ(here.out, QStringLiteral("ran"));
    EXPECT_EQ(inPrivateMountsAfter(allowNoUserNamespaces),
        QStringLiteral(
            "not allowed: user namespaces are not allowed here: unshare: No space left on device"));
    EXPECT_EQ(inPrivateMountsAfter([]() {
        return vxtest::refuseCalls({ { SYS_mount, 0, EPERM } });
    }),
        QStringLiteral("out: private mounts: Operation not permitted"));
    EXPECT_EQ(inPrivateMountsAfter([]() { return std::string(); }), QStringLiteral("out: ran"));
}

} // namespace
