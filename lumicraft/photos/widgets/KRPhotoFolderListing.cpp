#include "KRPhotoFolderListing.h"

#include "KRCustom.h"
#include "KRShootingDate.h"
#include "KRUndecodableNameLink.h"
#include "KRUtil.h"
#include "WNOutsideFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <dirent.h>

#include <memory>

namespace KRPhotoFolderListing {

namespace {

// The names of the folder's entries as the file system holds them (bytes, not decoded).
QList<QByteArray> entryNames(const QString& path)
{
    QList<QByteArray> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(QFile::encodeName(path).constData()), &::closedir);
    if (!folder)
        return names;
    while (const dirent* entry = ::readdir(folder.get()))
        names.append(QByteArray(entry->d_name));
    return names;
}

}  // namespace

KRImageBrowserItem createImageBrowserItem(const QString& path, bool isDirectory)
{
    KRImageBrowserItem item = KRImageBrowserItem::initWithPath(path);
    item.setTitle(QFileInfo(path).fileName());
    item.setIsDirectory(isDirectory);
    const QDateTime date = WNOutsideFile::isRegularFile(path) ? KRShootingDate::shootingDateOfFile(path) : QDateTime();
    if (date.isValid())
        item.setShootingDate(date);
    return item;
}

QList<KRImageBrowserItem> listFolder(const QString& path)
{
    QList<KRImageBrowserItem> items;
    QHash<QString, bool> isImageExtension;
    const QByteArray folder = QFile::encodeName(path);
    for (const QByteArray& name : entryNames(path)) {
        if (name.startsWith('.'))
            continue;
        const QByteArray filePath = folder.endsWith('/') ? folder + name : folder + '/' + name;
        const QString extension = QFileInfo(QString::fromUtf8(name)).suffix().toUpper();
        QHash<QString, bool>::const_iterator known = isImageExtension.constFind(extension);
        if (known == isImageExtension.cend())
            known = isImageExtension.insert(extension, KRUtil::isSupportExtension(extension));
        if (!*known)
            continue;
        // A regular file (a link followed for its type) is the only kind opened: a pipe, a device
        // or a folder never is. Only what reads as a picture is offered as a photo.
        const QString readable = KRUndecodableNameLink::readablePath(filePath, name);
        if (!readable.isEmpty() && WNOutsideFile::isRegularFile(readable)
            && KRCustom::sizeOfFirstContentsOfFile(readable).isValid())
            items.append(createImageBrowserItem(readable, false));
    }
    return items;
}

}  // namespace KRPhotoFolderListing
