#pragma once
// Mounts a test may make without being root: a child process with a user and
// mount namespace of its own, which no other process sees.

#include <QString>

#include <functional>
#include <string>

#include <sys/types.h>

namespace vxtest
{

/// What inPrivateMounts gives back.
struct PrivateMountsOutcome {
    /// Why the kernel refused the namespace itself ("user namespaces are not allowed here:
    /// unshare: Operation not permitted"), as a container's seccomp profile or a limit of no user
    /// namespaces does: the rows that need one cannot run on this machine. "" when it was made.
    QString notAllowed;
    /// What body returned, or what else failed (the id maps, the mounts, the child).
    QString out;
};

/// Runs body in a child process with a user and a mount namespace of its own, where bindFolder
/// and mountTmpfs work for root and any other user. The mounts end with the child; what body
/// wrote through them stays in the real folders. body must not use gtest's assertions.
PrivateMountsOutcome inPrivateMounts(const std::function<QString()>& body);

/// Writes text to a file of /proc; false on failure.
bool writeProcFile(const char* path, const std::string& text);

/// Right after unshare(CLONE_NEWUSER): makes uid and gid, the caller's before it, root of the new
/// user namespace (with setgroups denied, as an unprivileged caller must); false on failure.
bool mapCallerToRoot(uid_t uid, gid_t gid);

/// Within inPrivateMounts' body: makes folder to a second path to folder from; false on failure.
bool bindFolder(const QString& from, const QString& to);

/// Within inPrivateMounts' body: mounts a new, empty tmpfs on folder; false on failure.
bool mountTmpfs(const QString& folder);

} // namespace vxtest
