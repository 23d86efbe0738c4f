#pragma once

#include <sys/types.h>

// Gives the owner of one entry of a folder rights its mode lacks, by name yet never through a link:
// the entry is held open while its type is looked at and its mode changed, so an entry swapped for
// a link in between is refused, not followed.
class KROwnerRights
{
public:
    KROwnerRights() = delete;

    // Adds the owner rights (S_IRWXU bits) to the entry `name` of the folder open at `at` (AT_FDCWD
    // for a path) when it is of the type (S_IFDIR, S_IFREG) and lacks some of them. False, errno
    // set, when it is of another type (a link among them) or its mode cannot be changed.
    static bool grant(int at, const char* name, mode_t type, mode_t rights);
};
