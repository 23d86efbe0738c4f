/*
 * Reads a volume's size and free space through statvfs(), anew at each call, so figures from two
 * getters may belong to different moments.
 */
#include "WNFileSystemManager.h"

#include <QFile>

#include <sys/statvfs.h>

WNFileSystemManager& WNFileSystemManager::sharedManager()
{
    static WNFileSystemManager shared;
    return shared;
}

WNFileSystemManager::WNFileSystemManager(const QString& path)
    : mPath(path)
{
}

std::optional<QVariantMap> WNFileSystemManager::fileSystemAttributes() const
{
    struct statvfs volume
    {
    };
    if (::statvfs(QFile::encodeName(mPath).constData(), &volume) != 0)
        return std::nullopt;
    // Block counts are in units of f_frsize; f_bsize stands in when that is 0. With 4096-byte
    // units, 2,000,000 blocks are 8,192,000,000 bytes, more than 32 bits hold, so the counts are
    // widened before multiplying.
    const quint64 unit = volume.f_frsize ? volume.f_frsize : volume.f_bsize;
    return QVariantMap{
        {QStringLiteral("FileSystemSize"), quint64(volume.f_blocks) * unit},
        {QStringLiteral("FileSystemFreeSize"), quint64(volume.f_bavail) * unit},
        {QStringLiteral("FileSystemNodes"), quint64(volume.f_files)},
        {QStringLiteral("FileSystemFreeNodes"), quint64(volume.f_favail)},
    };
}

quint64 WNFileSystemManager::fileSystemSizeInBytes() const
{
    const auto attributes = fileSystemAttributes();
    return attributes ? attributes->value(QStringLiteral("FileSystemSize")).toULongLong() : 0;
}

quint64 WNFileSystemManager::freeFileSystemSizeInBytes() const
{
    const auto attributes = fileSystemAttributes();
    return attributes ? attributes->value(QStringLiteral("FileSystemFreeSize")).toULongLong() : 0;
}
