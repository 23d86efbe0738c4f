#pragma once

#include <QString>

// The one checked way to join a name that comes from a file, an archive or a server to a folder.
class KRSafePath
{
public:
    // The folder joined with one path component. The name must be a single component (not empty, not
    // "." or "..", without "/" or NUL). The answer is canonical (symbolic links resolved as far as the
    // path exists) and lies inside the folder; otherwise the join is refused and the answer is empty.
    static QString childPath(const QString& folder, const QString& name);

    // The same for a photo path relative to a project folder, which has exactly the form
    // "<UUID>/<name>" (a UUID in 8-4-4-4-12 hexadecimal form, then one file name); anything else is
    // refused with an empty answer.
    static QString photoPath(const QString& folder, const QString& relativePath);
};
