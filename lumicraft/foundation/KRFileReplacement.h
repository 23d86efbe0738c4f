#pragma once

#include <QString>

#include <functional>
#include <optional>

#include <sys/types.h>

// Replaces a file in one step, for files a user keeps (projects, settings). The new content is
// written into an unnamed file in the target's folder (it vanishes if the process dies, so nothing
// partial is ever left beside the user's file), synced, given a name only to be renamed over the
// target, and the folder is synced. Where the file system has no unnamed files, or the system
// offers no way to name one (an older kernel, for a process without CAP_DAC_READ_SEARCH, with no
// /proc mounted, as in some containers), a hidden named file made anew takes its place
// (removeLeftovers). Links at the target are followed to the end of their chain and the file there
// is replaced (the links stay); a loop of links, a file where a folder should be, or something
// other than a file at the end refuses the write (see WNWriteTarget). The old file's mode is kept.
// A new file gets newMode, or with none the usual 0666 less the process's umask.
class KRFileReplacement
{
public:
    // What replace answers in *errorNumber when a folder, pipe, device or socket stands at the
    // target (a link followed): it is left as it is and nothing is written.
    static constexpr int notRegularTarget = -1;

    // write fills the open descriptor; false from it, or any failure, leaves the old file as it was.
    // On failure *errorNumber (O, optional) is the errno of the step that failed on the target's
    // folder or the new file (ENOSPC, EROFS, EACCES, ENOENT, ...), ELOOP for a loop of links, ENOTDIR
    // for a file where a folder of the path should be, notRegularTarget; when write answered false,
    // the errno it left when that names a failure to write the new file out (ENOSPC, EDQUOT, EFBIG,
    // EIO, EROFS), else 0.
    static bool replace(const QString& target, std::optional<mode_t> newMode, const std::function<bool(int fd)>& write,
                        int* errorNumber = nullptr);

    // What a user is told of a failed replace of the target: the cause the errno names (a full disk,
    // a folder that cannot be written or does not exist, what stands at the target or in its path,
    // named with the path, else the system's text); empty for 0.
    static QString failureReason(int errorNumber, const QString& target);

    // Removes the hidden named files a replace of the target killed before its rename left in the
    // target's folder. Only for a caller that keeps every other replace of the target out meanwhile
    // (a lock), since a running replace's file looks the same.
    static void removeLeftovers(const QString& target);
    // Removes from the folder the hidden files that replaces of its files named "*<suffix>" left when
    // killed before their rename (".<name><suffix>.<UUID>", regular files only), once they are older
    // than a day: no replace runs that long, so none of them is still being written. Any other name,
    // and links, stay.
    static void removeStaleLeftovers(const QString& folder, const QString& suffix);

    // Writes all of data to fd, resuming after interruptions.
    static bool writeAll(int fd, const char* data, qint64 size);
};
