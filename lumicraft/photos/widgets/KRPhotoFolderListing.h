#pragma once

#include "KRImageBrowserItem.h"

#include <QList>
#include <QString>

#include <functional>

// The photo files of one folder as image browser items: one level, no recursion; names starting
// with "." are skipped, and so is anything but a regular file (a link is followed for its type; a
// pipe or device is never opened), a file whose extension is not an image type the application
// can read, and a file whose header does not read as a picture. The folder is read by its bytes:
// a picture whose name is not valid UTF-8 is reached through KRUndecodableNameLink (nothing else
// gets a link, and listing again reuses it). Each item carries the file name as its title and the
// file's shooting date. Blocking: run it off the interface thread.
namespace KRPhotoFolderListing {

QList<KRImageBrowserItem> listFolder(const QString& path);
// Gets the items of a listing in turns, as they are found.
using Batch = std::function<void(const QList<KRImageBrowserItem>& items)>;
// The same listing handed over in turns while it runs, so that a large folder shows as it is read:
// a turn once a tenth of a second has passed since the last one and at least half as many items
// as handed over before are waiting (so a large folder takes a few dozen turns, not thousands),
// and the rest at the end. Once stop (when given) answers true the listing ends at once, the rest
// unread.
void listFolder(const QString& path, const Batch& batch, const std::function<bool()>& stop);
// A photo item for the file: title the file name, its shooting date (read only from a regular file).
KRImageBrowserItem createImageBrowserItem(const QString& path, bool isDirectory);

}  // namespace KRPhotoFolderListing
