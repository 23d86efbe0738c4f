#pragma once

#include <QList>
#include <QString>

#include <memory>

class KRContentsObjectInfo;

// The user's own background images: the folder "Backgrounds" in the per-user custom data folder.
// Images are copied in under their own file name (a name already there keeps the old file), listed
// in the order the file system gives (hidden entries and sub-folders left out) and deleted one
// entry at a time; a deleted link goes, never what it points at. Main thread only.
class KRBackgroundImageFolder
{
public:
    // <custom data>/Backgrounds; it may not exist yet.
    static QString folderPath();
    // One catalogue item per entry: the folder as root path, the entry's name as file name.
    static QList<std::shared_ptr<KRContentsObjectInfo>> objects();
    // Copies the file into the folder (made when missing) under its file name. False, copying
    // nothing, when the source is not a file, the folder cannot be made, the name is refused or an
    // entry of that name exists.
    static bool copyImageWithPath(const QString& sourcePath);
    // Removes the entry of that name, a link itself and not its target. False when the name is not
    // an entry of the folder or it cannot be removed.
    static bool deleteEntry(const QString& fileName);
};
