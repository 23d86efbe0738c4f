#pragma once

#include <sys/types.h>

// Changes the mode of one entry of a folder (giving its owner rights the mode lacks, or setting it
// whole), by name yet never through a link: the entry is held open while its type is looked at and
// its mode changed, so an entry swapped for a link in between is refused, not followed. The mode of
// the entry held is changed by the kernel's fchmodat2 (Linux 6.6) or else through its descriptor's
// name in /proc; where neither is there (a container without /proc on an older kernel), by its name
// only in a folder no one else may write and while the name still leads to the entry held.
class KROwnerRights
{
public:
    KROwnerRights() = delete;

    // Adds the owner rights (S_IRWXU bits) to the entry `name` of the folder open at `at` (AT_FDCWD
    // for a path) when it is of the type (S_IFDIR, S_IFREG) and lacks some of them. False, errno
    // set, when it is of another type (a link among them) or its mode cannot be changed; where the
    // system offers no safe way to change it (EOPNOTSUPP), the log says why.
    static bool grant(int at, const char* name, mode_t type, mode_t rights);
    // Sets the permission bits (07777) of the entry to mode, as grant does, e.g. to keep a folder
    // to its owner alone.
    static bool setMode(int at, const char* name, mode_t type, mode_t mode);
};
