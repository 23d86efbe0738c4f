#pragma once

// A folder of the program's own (an unpacked archive, a folder an earlier run left) opened for its
// work whatever mode an archive or that run left on it: a folder that denies its owner reading,
// writing or searching is given those rights first, so that it can be listed, emptied and removed.
// Links are never followed.
class KRWidenedFolder
{
public:
    KRWidenedFolder() = delete;

    // The folder at name (a path, or a name inside the folder open at `at`; AT_FDCWD for a path)
    // opened for reading its entries, owner rights widened to read, write and search; -1, errno set,
    // when it is no folder, is a link, or cannot be opened or widened (another user's).
    static int open(int at, const char* name);
};
