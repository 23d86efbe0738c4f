#pragma once

#include <QString>

#include <functional>
#include <optional>

#include <sys/types.h>

// Replaces a file in one step, for files a user keeps (projects, settings). The new content is
// written into an unnamed file in the target's folder (it vanishes if the process dies, so nothing
// partial is ever left beside the user's file), synced, given a name only to be renamed over the
// target, and the folder is synced. A symbolic link at the target is written through (the link stays
// and the file it names is replaced); the old file's mode is kept. A new file gets newMode, or with
// none the usual 0666 less the process's umask.
class KRFileReplacement
{
public:
    // write fills the open descriptor; false from it, or any failure, leaves the old file as it was.
    static bool replace(const QString& target, std::optional<mode_t> newMode, const std::function<bool(int fd)>& write);

    // Removes the hidden named files a replace of the target killed before its rename left in the
    // target's folder. Only for a caller that keeps every other replace of the target out meanwhile
    // (a lock), since a running replace's file looks the same.
    static void removeLeftovers(const QString& target);

    // Writes all of data to fd, resuming after interruptions.
    static bool writeAll(int fd, const char* data, qint64 size);
};
