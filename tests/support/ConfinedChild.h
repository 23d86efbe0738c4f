#pragma once

// A test's check run in a child of the test as another user, in a system pared down as some
// containers and older kernels are: no /proc, no fchmodat2, no linking of a file by its descriptor.
// The child is forked by a death test (EXPECT_EXIT), so nothing it changes reaches the test.

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <endian.h>
#include <fcntl.h>
#include <functional>
#include <iterator>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace ConfinedChild {

constexpr uid_t unprivilegedUser = 65534;

// Runs the check in this process, a child of the test, after `prepare` (as the superuser), as the
// user (the superuser keeps being one with user 0). Ends the process with status 0 when the check
// answers nothing, else with status 1 and its answer on standard error.
[[noreturn]] inline void run(const std::function<bool()>& prepare, const std::function<std::string()>& check,
                             uid_t user = unprivilegedUser)
{
    std::string failure;
    if (!prepare())
        failure = "the process could not be prepared";
    else if (user != 0 && (::setgid(user) != 0 || ::setuid(user) != 0))
        failure = "the process could not become an unprivileged user";
    else
        failure = check();
    std::fputs(failure.c_str(), stderr);
    std::_Exit(failure.empty() ? 0 : 1);
}

// The process is in a mount namespace of its own where /proc holds nothing, as in some containers.
inline bool withoutProc()
{
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
        && ::mount("none", "/proc", "tmpfs", 0, nullptr) == 0 && ::access("/proc/self", F_OK) != 0;
}

// Installs the filter; false when the kernel took it not.
inline bool withFilter(sock_filter* program, std::size_t length)
{
    const sock_fprog filter{static_cast<unsigned short>(length), program};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

// The kernel answers fchmodat2 (Linux 6.6; the same number on every architecture) as an older one
// does, with ENOSYS.
inline bool withoutFchmodat2()
{
    constexpr unsigned fchmodat2Call = 452;
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, fchmodat2Call, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    return withFilter(program, std::size(program));
}

// The kernel answers linkat of a descriptor (AT_EMPTY_PATH) as one before Linux 6.10 does for a
// process without CAP_DAC_READ_SEARCH, with ENOENT.
inline bool withoutLinkByDescriptor()
{
    // The low half of the flags argument.
    constexpr unsigned flagsOffset = offsetof(seccomp_data, args[4]) + (__BYTE_ORDER == __BIG_ENDIAN ? 4 : 0);
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_linkat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, flagsOffset),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, AT_EMPTY_PATH, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOENT),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    return withFilter(program, std::size(program));
}

}  // namespace ConfinedChild
