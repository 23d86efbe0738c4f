#include "KRPhotoFolderListing.h"

#include "KRShootingDate.h"
#include "KRUtil.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace KRPhotoFolderListing {

KRImageBrowserItem createImageBrowserItem(const QString& path, bool isDirectory)
{
    KRImageBrowserItem item = KRImageBrowserItem::initWithPath(path);
    item.setTitle(QFileInfo(path).fileName());
    item.setIsDirectory(isDirectory);
    const QDateTime date = KRShootingDate::shootingDateOfFile(path);
    if (date.isValid())
        item.setShootingDate(date);
    return item;
}

QList<KRImageBrowserItem> listFolder(const QString& path)
{
    QList<KRImageBrowserItem> items;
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
        QHash<QString, bool>::const_iterator known = isImageExtension.constFind(extension);
        if (known == isImageExtension.cend())
            known = isImageExtension.insert(extension, KRUtil::isSupportExtension(extension));
        if (*known)
            items.append(createImageBrowserItem(file.filePath(), false));
    }
    return items;
}

}  // namespace KRPhotoFolderListing
