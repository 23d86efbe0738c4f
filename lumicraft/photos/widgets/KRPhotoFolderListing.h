#pragma once

#include "KRImageBrowserItem.h"

#include <QList>
#include <QString>

// The photo files of one folder as image browser items: one level, no recursion; names starting
// with "." and folders (also links to folders) are skipped, and so are files whose extension is
// not an image type the application can read. Each item carries the file name as its title and the
// file's shooting date. Blocking: run it off the interface thread.
namespace KRPhotoFolderListing {

QList<KRImageBrowserItem> listFolder(const QString& path);
// A photo item for the file: title the file name, never a directory, its shooting date.
KRImageBrowserItem createImageBrowserItem(const QString& path, bool isDirectory);

}  // namespace KRPhotoFolderListing
