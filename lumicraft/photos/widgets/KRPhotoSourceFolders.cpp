/*
 * Finds the desktop's folder for removable volumes by the login name, and lists the ready volumes
 * mounted directly in a given folder.
 */
#include "KRPhotoSourceFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <unistd.h>

#include <pwd.h>

namespace KRPhotoSourceFolders {

namespace {

QString userName()
{
    const passwd* entry = getpwuid(getuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : qEnvironmentVariable("USER");
}

}  // namespace

QString volumesRoot()
{
    const QString user = userName();
    for (const QString& candidate : {QStringLiteral("/media/") + user, QStringLiteral("/run/media/") + user}) {
        // With an empty name the candidate would be /media/ itself, which is no user's folder.
        if (!user.isEmpty() && QFileInfo(candidate).isDir())
            return candidate;
    }
    return QString();
}

QStringList mountedVolumes(const QString& volumesRoot)
{
    QStringList volumes;
    if (volumesRoot.isEmpty())
        return volumes;
    const QString root = QDir::cleanPath(volumesRoot);
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // absolutePath() gives the mount point's parent: for the root /media/u, /media/u/disk is
        // listed but /media/u/disk/sub is not.
        if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).absolutePath() == root)
            volumes.append(volume.rootPath());
    }
    volumes.sort();
    return volumes;
}

}  // namespace KRPhotoSourceFolders
