#pragma once

#include <QString>

// A folder resolved once, for joining many names to it: the answers of KRSafePath::childPath, with
// one lstat per name where the child is no link (the common case) instead of resolving the folder
// again for each.
class KRSafeFolder
{
public:
    explicit KRSafeFolder(const QString& folder);

    // KRSafePath::childPath(folder, name).
    QString childPath(const QString& name) const;
    // The child path when it names a regular file (through links inside the folder); else empty.
    QString filePath(const QString& name) const;

private:
    // The folder and the name joined; empty when either is refused.
    QString joined(const QString& name) const;
    // The path with its links resolved, when that lies inside the folder; else empty.
    QString resolvedInside(const QString& path) const;

    QString mBase;  // the resolved folder; empty when it is refused
};
