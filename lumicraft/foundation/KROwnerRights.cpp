#include "KROwnerRights.h"

#include "WNLog.h"

#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// fchmodat2 (Linux 6.6) changes the mode of the very entry a descriptor holds, one opened with
// O_PATH among them; the C library here offers no function for it. Its number is the same on
// every architecture.
#ifdef SYS_fchmodat2
constexpr long fchmodat2Call = SYS_fchmodat2;
#else
constexpr long fchmodat2Call = 452;
#endif

enum class Change {
    made,
    refused,      // errno says why
    unavailable,  // this way is missing here; another may serve
};

Change changeHeldEntry(int entry, mode_t mode)
{
    if (::syscall(fchmodat2Call, entry, "", mode, AT_EMPTY_PATH) == 0)
        return Change::made;
    // An older kernel lacks the call, and a sandbox that does not know it may answer EPERM, as the
    // other ways answer too for an entry of another user's.
    return errno == ENOSYS || errno == EPERM ? Change::unavailable : Change::refused;
}

// fchmod refuses a descriptor opened with O_PATH; its name in /proc leads to the very entry held.
Change changeThroughProc(int entry, mode_t mode)
{
    char held[32];
    std::snprintf(held, sizeof held, "/proc/self/fd/%d", entry);
    if (::chmod(held, mode) == 0)
        return Change::made;
    return errno == ENOENT ? Change::unavailable : Change::refused;  // no /proc mounted
}

// No one but the user (and the superuser) may replace the entry `held` of the folder: the folder is
// the user's or the superuser's, and others may not write it, or it is sticky (others may then
// replace only entries of their own) and the entry is the user's.
bool onlyTheUserMayReplace(int folder, const struct stat& held)
{
    struct stat info
    {
    };
    if (::fstat(folder, &info) != 0 || (info.st_uid != ::geteuid() && info.st_uid != 0))
        return false;
    const bool othersMayWrite = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    return !othersMayWrite || ((info.st_mode & S_ISVTX) != 0 && held.st_uid == ::geteuid());
}

// By the entry's name, which would follow a link put at it: only in a folder where no one else may
// put one, and while the name still leads to the entry held.
Change changeByName(int at, const char* name, const struct stat& held, mode_t mode)
{
    if (held.st_uid != ::geteuid() && ::geteuid() != 0) {
        errno = EPERM;  // only its owner may change the mode
        return Change::refused;
    }
    const char* slash = std::strrchr(name, '/');
    const std::string folderPath = slash == nullptr ? std::string(".") : std::string(name, slash == name ? slash + 1 : slash);
    const char* entryName = slash == nullptr ? name : slash + 1;
    const int folder = ::openat(at, folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return Change::refused;
    struct stat named
    {
    };
    Change change = Change::unavailable;
    if (onlyTheUserMayReplace(folder, held)) {
        const bool found = ::fstatat(folder, entryName, &named, AT_SYMLINK_NOFOLLOW) == 0;
        const bool same = found && named.st_dev == held.st_dev && named.st_ino == held.st_ino;
        if (found && !same)
            errno = ESTALE;  // the name leads to another entry now
        change = same && ::fchmodat(folder, entryName, mode, 0) == 0 ? Change::made : Change::refused;
    }
    const int error = errno;
    ::close(folder);
    errno = error;
    return change;
}

Change changeMode(int at, const char* name, int entry, const struct stat& held, mode_t mode)
{
    Change change = changeHeldEntry(entry, mode);
    if (change == Change::unavailable)
        change = changeThroughProc(entry, mode);
    if (change == Change::unavailable)
        change = changeByName(at, name, held, mode);
    if (change == Change::unavailable) {
        WNLog::sharedObject().writeLog(
            QStringLiteral("W:The mode of %1 cannot be changed without following a link put at its name: this system "
                           "offers no way to change the mode of an open entry (/proc is not mounted, and the kernel "
                           "has no fchmodat2), and others may replace the entries of its folder.")
                .arg(QString::fromLocal8Bit(name)));
        errno = EOPNOTSUPP;
        return Change::refused;
    }
    return change;
}

// Changes the mode of the entry `name` of the folder open at `at` to newMode(its mode) when it is of
// the type and its mode would change.
template<typename NewMode>
bool changeEntry(int at, const char* name, mode_t type, NewMode newMode)
{
    // A descriptor that only names the entry needs no right on it, and O_NOFOLLOW makes a link
    // open as the link itself, which the type test below refuses.
    const int entry = ::openat(at, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (entry < 0)
        return false;
    struct stat info
    {
    };
    bool changed = ::fstat(entry, &info) == 0;
    if (changed && (info.st_mode & S_IFMT) != type) {
        errno = S_ISLNK(info.st_mode) ? ELOOP : EINVAL;
        changed = false;
    }
    const mode_t mode = newMode(mode_t(info.st_mode & 07777));
    if (changed && mode != (info.st_mode & 07777))
        changed = changeMode(at, name, entry, info, mode) == Change::made;
    const int error = errno;
    ::close(entry);
    errno = error;
    return changed;
}

}  // namespace

bool KROwnerRights::grant(int at, const char* name, mode_t type, mode_t rights)
{
    return changeEntry(at, name, type, [rights](mode_t mode) { return mode | rights; });
}

bool KROwnerRights::setMode(int at, const char* name, mode_t type, mode_t mode)
{
    return changeEntry(at, name, type, [mode](mode_t) { return mode; });
}
