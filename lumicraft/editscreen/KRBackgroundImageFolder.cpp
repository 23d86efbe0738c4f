/*
 * Background images are handled straight from the folder, with no cached list: listing and
 * deletion read the directory anew through one shared filter, and copying checks the target name
 * first.
 */
#include "KRBackgroundImageFolder.h"

#include "KRContentsObjectInfo.h"
#include "KRPath.h"
#include "KRSafePath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// The folder's entries that are not folders (files and links, broken ones included), hidden ones left out.
QFileInfoList folderEntries()
{
    const QDir folder(KRBackgroundImageFolder::folderPath());
    if (!folder.exists())
        return {};
    QFileInfoList entries;
    // QDir::System brings in broken links, and leaving out QDir::Hidden skips hidden entries.
    for (const QFileInfo& entry :
         folder.entryInfoList(QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        // isDir() follows links, so the link test keeps a link to a folder in the list, where
        // deleteEntry() can find it.
        if (entry.isDir() && !entry.isSymLink())
            continue;
        entries.append(entry);
    }
    return entries;
}
}  // namespace

QString KRBackgroundImageFolder::folderPath()
{
    return KRPath::customDataPath() + QStringLiteral("/Backgrounds");
}

QList<std::shared_ptr<KRContentsObjectInfo>> KRBackgroundImageFolder::objects()
{
    QList<std::shared_ptr<KRContentsObjectInfo>> objects;
    for (const QFileInfo& entry : folderEntries()) {
        // What remains here as a directory is a link to one, which can't serve as an image.
        if (entry.isDir())
            continue;
        auto object = std::make_shared<KRContentsObjectInfo>();
        object->setRootPath(folderPath());
        object->setFileName(entry.fileName());
        objects.append(object);
    }
    return objects;
}

bool KRBackgroundImageFolder::copyImageWithPath(const QString& sourcePath)
{
    const QFileInfo source(sourcePath);
    if (!source.isFile() || !KRPath::createDirectoryWithPath(folderPath()))
        return false;
    const QString target = KRSafePath::childPath(folderPath(), source.fileName());
    if (target.isEmpty())
        return false;
    // exists() is false for a broken link, so isSymLink() is needed to see that the name is taken.
    const QFileInfo existing(folderPath() + QLatin1Char('/') + source.fileName());
    if (existing.exists() || existing.isSymLink())
        return false;
    return QFile::copy(source.absoluteFilePath(), target);
}

bool KRBackgroundImageFolder::deleteEntry(const QString& fileName)
{
    // Matching against the listing means a name holding a path, such as "../x", finds nothing and
    // deletes nothing.
    for (const QFileInfo& entry : folderEntries()) {
        // The listed entry's own path: a link is removed as a link, its target stays.
        if (entry.fileName() == fileName)
            return QFile::remove(entry.filePath());
    }
    return false;
}
