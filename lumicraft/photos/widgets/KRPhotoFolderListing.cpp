#include "KRPhotoFolderListing.h"

#include "KRCustom.h"
#include "KRShootingDate.h"
#include "KRUndecodableNameLink.h"
#include "KRUtil.h"
#include "WNOutsideFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <utility>

namespace KRPhotoFolderListing {

namespace {

constexpr qint64 batchMilliseconds = 100;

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

// Whether the file at the local path (bytes) is a regular file (a link followed for its type) whose
// header reads as a picture. The type is learnt before anything is opened, so a pipe or a device
// never is; the file is then read through the descriptor it was opened by, so a name that does not
// decode needs no readable link to be looked at.
bool isPictureFile(const QByteArray& localPath)
{
    struct stat info
    {
    };
    if (::stat(localPath.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    const int file = ::open(localPath.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0)
        return false;
    const bool isPicture = ::fstat(file, &info) == 0 && S_ISREG(info.st_mode)
        && KRCustom::sizeOfFirstContentsOfFile(QStringLiteral("/proc/self/fd/%1").arg(file)).isValid();
    ::close(file);
    return isPicture;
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

void listFolder(const QString& path, const Batch& batch, const std::function<bool()>& stop)
{
    QList<KRImageBrowserItem> items;
    qsizetype handedOver = 0;
    QElapsedTimer sinceBatch;
    sinceBatch.start();
    QHash<QString, bool> isImageExtension;
    const QByteArray folder = QFile::encodeName(path);
    for (const QByteArray& name : entryNames(path)) {
        if (stop && stop())
            return;
        if (!items.isEmpty() && sinceBatch.hasExpired(batchMilliseconds) && items.size() * 2 >= handedOver) {
            handedOver += items.size();
            batch(std::exchange(items, {}));
            sinceBatch.restart();
        }
        if (name.startsWith('.'))
            continue;
        const QByteArray filePath = folder.endsWith('/') ? folder + name : folder + '/' + name;
        const QString extension = QFileInfo(QString::fromUtf8(name)).suffix().toUpper();
        QHash<QString, bool>::const_iterator known = isImageExtension.constFind(extension);
        if (known == isImageExtension.cend())
            known = isImageExtension.insert(extension, KRUtil::isSupportExtension(extension));
        if (!*known)
            continue;
        // Only what reads as a picture is offered as a photo, and only such a file gets a readable
        // link when its name needs one.
        if (!isPictureFile(filePath))
            continue;
        const QString readable = KRUndecodableNameLink::readablePath(filePath, name);
        if (!readable.isEmpty())
            items.append(createImageBrowserItem(readable, false));
    }
    if (!items.isEmpty())
        batch(items);
}

QList<KRImageBrowserItem> listFolder(const QString& path)
{
    QList<KRImageBrowserItem> all;
    listFolder(path, [&all](const QList<KRImageBrowserItem>& items) { all.append(items); }, {});
    return all;
}

}  // namespace KRPhotoFolderListing
