#pragma once
// Seccomp filters that make system calls fail as a machine that forbids them
// would (a container's profile refusing user namespaces), so that a test can
// see what the suite does there. No root needed: no_new_privs is set first.

#include <initializer_list>
#include <string>

namespace vxtest
{

/// One system call the filter refuses.
struct RefusedCall {
    long number; ///< __NR_...
    /// Refused only when its first argument has one of these bits (unshare's and clone's flags);
    /// 0 refuses every call.
    unsigned long flags;
    int error; ///< the errno it fails with
};

/// Sets no_new_privs and installs a filter on the calling thread, inherited by its children and
/// kept across exec, under which the calls fail; "" or what failed.
std::string refuseCalls(std::initializer_list<RefusedCall> calls);

/// Refuses new user namespaces as Docker's default profile does: unshare and clone with
/// CLONE_NEWUSER fail with EPERM, and clone3, whose flags a filter cannot read, with ENOSYS, so
/// that the C library falls back to clone. "" or what failed.
std::string refuseUserNamespaces();

} // namespace vxtest
