#include "KROwnerRights.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool KROwnerRights::grant(int at, const char* name, mode_t type, mode_t rights)
{
    // A descriptor that only names the entry needs no right on it, and O_NOFOLLOW makes a link
    // open as the link itself, which the type test below refuses.
    const int entry = ::openat(at, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (entry < 0)
        return false;
    struct stat info
    {
    };
    bool granted = ::fstat(entry, &info) == 0;
    if (granted && (info.st_mode & S_IFMT) != type) {
        errno = S_ISLNK(info.st_mode) ? ELOOP : EINVAL;
        granted = false;
    }
    if (granted && (info.st_mode & rights) != rights) {
        // fchmod refuses such a descriptor; its name in /proc leads to the very entry looked at.
        char held[32];
        std::snprintf(held, sizeof held, "/proc/self/fd/%d", entry);
        granted = ::chmod(held, (info.st_mode & 07777) | rights) == 0;
    }
    const int error = errno;
    ::close(entry);
    errno = error;
    return granted;
}
