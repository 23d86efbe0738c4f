/*
 * Opens a folder by name and returns its descriptor once the owner may read, write and search it.
 * An unreadable folder needs a grant by name first; other missing rights are added through the
 * descriptor, so 0555 becomes 0755.
 */
#include "KRWidenedFolder.h"

#include "KROwnerRights.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

mode_t widened(mode_t mode)
{
    return (mode & 07777) | S_IRWXU;
}

}  // namespace

int KRWidenedFolder::open(int at, const char* name)
{
    int folder = ::openat(at, name, folderFlags);
    if (folder < 0 && errno == EACCES) {
        // A folder its owner may not read or search opens only once widened by name.
        if (!KROwnerRights::grant(at, name, S_IFDIR, S_IRWXU))
            return -1;
        folder = ::openat(at, name, folderFlags);
    }
    if (folder < 0)
        return -1;
    struct stat info
    {
    };
    if (::fstat(folder, &info) != 0 || ((info.st_mode & S_IRWXU) != S_IRWXU && ::fchmod(folder, widened(info.st_mode)) != 0)) {
        // close() may change errno, so the code of the first failure is kept for the caller.
        const int error = errno;
        ::close(folder);
        errno = error;
        return -1;
    }
    return folder;
}
