#pragma once

#include <QString>
#include <QStringList>

// Where the photo sources' outline finds its folders: the user's standard folders and the mounted
// volumes under the desktop's mount folder.
namespace KRPhotoSourceFolders {

// The folder the desktop mounts removable volumes in: /media/<user>, else /run/media/<user>; empty
// when neither exists.
QString volumesRoot();
// The mounted, ready volumes whose mount point lies directly in that folder, by mount point.
QStringList mountedVolumes(const QString& volumesRoot);

}  // namespace KRPhotoSourceFolders
