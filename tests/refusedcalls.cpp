/*
 * Builds a classic BPF seccomp program that makes chosen system calls fail with a chosen errno and
 * allows every other call, then installs it on the calling thread. The program first compares the
 * audit architecture and allows everything from a different one. Then, for each RefusedCall, a
 * block loads the call number, optionally tests bits of the first argument, and returns the errno.
 * A final instruction allows whatever no block matched. no_new_privs is set before the filter,
 * which lets an unprivileged process install it.
 */
#include "refusedcalls.h"

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <vector>

namespace vxtest
{
namespace
{

#if defined(__x86_64__)
constexpr unsigned int architecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned int architecture = AUDIT_ARCH_AARCH64;
#elif defined(__i386__)
constexpr unsigned int architecture = AUDIT_ARCH_I386;
#else
// 0 stands for an architecture without a known audit value; refuseCalls then returns before
// building anything.
constexpr unsigned int architecture = 0;
#endif

sock_filter statement(unsigned short code, unsigned int k)
{
    return sock_filter { code, 0, 0, k };
}

// ifTrue and ifFalse count the instructions skipped after this one, so 0 falls through to the next
// instruction.
sock_filter jump(unsigned short code, unsigned int k, unsigned char ifTrue, unsigned char ifFalse)
{
    return sock_filter { code, ifTrue, ifFalse, k };
}

} // namespace

std::string refuseCalls(std::initializer_list<RefusedCall> calls)
{
    if (architecture == 0)
        return "no seccomp architecture is known for this build";
    // The filter reads the low half of the first argument: the flags of unshare and clone.
    const unsigned int firstArgument = offsetof(seccomp_data, args)
        + (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? 0 : sizeof(unsigned int));
    // When the architecture matches, the jump skips 1 instruction, the allow, and goes on to the
    // call blocks.
    std::vector<sock_filter> program {
        statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        jump(BPF_JMP | BPF_JEQ | BPF_K, architecture, 1, 0),
        statement(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    for (const RefusedCall& call : calls) {
        // BPF loads 32-bit words, so only flags in the low half can be tested. Larger values are
        // rejected before anything is installed.
        if (call.flags > 0xFFFFFFFFul)
            return "flags past the low 32 bits cannot be filtered";
        // Each block reloads the number, because a previous block may have left the argument in
        // the accumulator. With flags, a mismatch skips 3 instructions (load, jset, return);
        // without flags it skips 1, the return.
        program.push_back(statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
        // On another call, past this block to the next one.
        program.push_back(
            jump(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned int>(call.number), 0, call.flags ? 3 : 1));
        if (call.flags) {
            program.push_back(statement(BPF_LD | BPF_W | BPF_ABS, firstArgument));
            // JSET is true when any bit of flags is set in the argument. True falls through to the
            // errno return; false skips that return and goes to the next block.
            program.push_back(jump(BPF_JMP | BPF_JSET | BPF_K, static_cast<unsigned int>(call.flags), 0, 1));
        }
        // Only the low 16 bits of the errno fit in SECCOMP_RET_DATA.
        program.push_back(statement(
            BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<unsigned int>(call.error) & SECCOMP_RET_DATA)));
    }
    program.push_back(statement(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));

    const sock_fprog filter { static_cast<unsigned short>(program.size()), program.data() };
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return std::string("no_new_privs: ") + std::strerror(errno);
    if (::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0)
        return std::string("seccomp filter: ") + std::strerror(errno);
    return std::string();
}

// clone3's flags of 0 make its block refuse every clone3 call.
std::string refuseUserNamespaces()
{
    return refuseCalls({
        { SYS_unshare, CLONE_NEWUSER, EPERM },
        { SYS_clone, CLONE_NEWUSER, EPERM },
#ifdef SYS_clone3
        { SYS_clone3, 0, ENOSYS },
#endif
    });
}

} // namespace vxtest
