/*
 * Lists the photos lying directly in one folder as browser items. listFolder picks the files by
 * name and extension on the calling thread, then has createImageBrowserItem build the items on
 * worker threads and blocks until they are done. The result keeps the order of the picked paths,
 * which is unsorted.
 */
#include "KRPhotoFolderListing.h"

#include "KRShootingDate.h"
#include "KRUtil.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QtConcurrent/QtConcurrentMap>

namespace KRPhotoFolderListing {

KRImageBrowserItem createImageBrowserItem(const QString& path, bool isDirectory)
{
    KRImageBrowserItem item = KRImageBrowserItem::initWithPath(path);
    item.setTitle(QFileInfo(path).fileName());
    item.setIsDirectory(isDirectory);
    const QDateTime date = KRShootingDate::shootingDateOfFile(path);
    // Without a valid date the item keeps whatever date initWithPath gave it.
    if (date.isValid())
        item.setShootingDate(date);
    return item;
}

QList<KRImageBrowserItem> listFolder(const QString& path)
{
    QStringList photos;
    // Remembers the answer per extension, so KRUtil is asked once for each; upper case makes jpg
    // and JPG share one entry.
    QHash<QString, bool> isImageExtension;
    const QDir folder(path);
    const QStringList names = folder.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString& name : names) {
        if (name.startsWith(u'.'))
            continue;
        const QFileInfo file(folder.filePath(name));
        if (!file.exists() || file.isDir())
            continue;
        const QString extension = file.suffix().toUpper();
        const auto known = isImageExtension.constFind(extension);
        const bool isImage = known != isImageExtension.cend() ? *known : isImageExtension.insert(extension, KRUtil::isSupportExtension(extension)).value();
        if (isImage)
            photos.append(file.filePath());
    }
    // Reading the shooting dates opens every file: spread over the worker threads.
    return QtConcurrent::blockingMapped<QList<KRImageBrowserItem>>(
        photos, [](const QString& photo) { return createImageBrowserItem(photo, false); });
}

}  // namespace KRPhotoFolderListing
