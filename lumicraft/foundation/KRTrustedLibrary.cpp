/*
 * Resolves a library path to its real file, then checks the kind, owner and write bits of that
 * file and of the folder holding it.
 */
#include "KRTrustedLibrary.h"

#include <QFileInfo>

#include <sys/stat.h>

namespace {

bool ownedByRootAndNotWritableByOthers(const QString& path, bool isDirectory)
{
    struct stat info
    {
    };
    if (stat(path.toLocal8Bit().constData(), &info) != 0)
        return false;
    const bool rightKind = isDirectory ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode);
    // Neither write bit may be set: mode 0755 passes, 0775 does not.
    return rightKind && info.st_uid == 0 && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

bool KRIsTrustedLibraryPath(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isAbsolute())
        return false;
    // The checks run on the resolved path, so the folder examined is the real file's, not the
    // link's. The result is empty when the file does not exist.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    return ownedByRootAndNotWritableByOthers(canonical, false)
        && ownedByRootAndNotWritableByOthers(QFileInfo(canonical).absolutePath(), true);
}
