/*
 * Gathers an archive's entries in memory and then streams them, in the order they were added, to a
 * KRZipWriter. Every kind of add ends in the private add(), which keeps paths unique and the index
 * in step with the list. File entries hold only a source path, so a source must still be readable
 * when write() runs.
 */
#include "KRProjectArchiveContents.h"

#include "KRZipWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

QString KRProjectArchiveContents::childPath(const QString& parent, const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(u'/')
        || name.contains(QChar(0)))
        return QString();
    return parent.isEmpty() ? name : parent + u'/' + name;
}

QString KRProjectArchiveContents::sourceOf(const QString& path) const
{
    const auto at = mIndex.constFind(path);
    return at == mIndex.cend() ? QString() : mEntries.at(*at).source;
}

bool KRProjectArchiveContents::add(Entry entry)
{
    if (entry.path.isEmpty() || mIndex.contains(entry.path))
        return false;
    // The size before the append is the new entry's index: 0 for the first, 1 for the second.
    mIndex.insert(entry.path, mEntries.size());
    mEntries.append(std::move(entry));
    return true;
}

bool KRProjectArchiveContents::addFolder(const QString& path)
{
    return add({path, QString(), QByteArray(), true});
}

bool KRProjectArchiveContents::addFile(const QString& path, const QString& source)
{
    // An empty source is refused because write() takes an entry without one for made bytes.
    return !source.isEmpty() && add({path, source, QByteArray(), false});
}

bool KRProjectArchiveContents::addData(const QString& path, const QByteArray& bytes)
{
    return add({path, QString(), bytes, false});
}

bool KRProjectArchiveContents::addTree(const QString& path, const QString& sourceFolder)
{
    if (!addFolder(path))
        return false;
    const QDir source(sourceFolder);
    // Hidden and System make the iterator also report dot files, dangling links and pipes, so the
    // latter two are refused below and not silently skipped.
    QDirIterator it(sourceFolder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
    while (it.hasNext()) {
        const QFileInfo item(it.next());
        // With path "photos" and sourceFolder "/a/b", the item "/a/b/c/d.jpg" becomes
        // "photos/c/d.jpg".
        const QString inside = path + u'/' + source.relativeFilePath(item.filePath());
        const bool added = item.isDir() ? addFolder(inside) : item.isFile() && addFile(inside, item.absoluteFilePath());
        if (!added)
            return false;
    }
    return true;
}

bool KRProjectArchiveContents::write(int fd, int* outputError) const
{
    KRZipWriter archive(fd);
    bool written = true;
    for (const Entry& entry : mEntries) {
        written = entry.isFolder              ? archive.addFolder(entry.path)
                  : entry.source.isEmpty() ? archive.addData(entry.path, entry.data)
                                           : archive.addFile(entry.path, entry.source);
        if (!written)
            break;
    }
    // The archive is finished only after every entry went in; a failed entry skips this step.
    written = written && archive.finish();
    if (!written && outputError != nullptr)
        *outputError = archive.outputError();
    return written;
}
