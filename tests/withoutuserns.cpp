// vx_without_userns COMMAND [ARGUMENTS...]: runs a command where the kernel
// refuses new user namespaces with EPERM, as in a container with Docker's
// default seccomp profile, to see what the tests do there. Needs no root.
#include "refusedcalls.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s COMMAND [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    const std::string failure = vxtest::refuseUserNamespaces();
    if (!failure.empty()) {
        std::fprintf(stderr, "%s: %s\n", argv[0], failure.c_str());
        return 2;
    }
    // A filter that let the namespace through would make every run look fine: try it in a child.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(::unshare(CLONE_NEWUSER) != 0 && errno == EPERM ? 0 : 1);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)
        || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s: the filter does not refuse unshare(CLONE_NEWUSER) with EPERM\n", argv[0]);
        return 2;
    }
    ::execvp(argv[1], argv + 1);
    std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], std::strerror(errno));
    return 127;
}
