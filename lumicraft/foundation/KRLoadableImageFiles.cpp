/*
 * Keeps one process-wide table, guarded by a mutex, from path to the version last stored for it.
 * versionOf reads the file system without taking the lock; contains and remember only compare or
 * store the version the caller hands them.
 */
#include "KRLoadableImageFiles.h"

#include <QFile>
#include <QHash>
#include <QMutex>

#include <sys/stat.h>

namespace {

// Far more photos than a session places; past it the memory starts afresh.
constexpr qsizetype maximumFiles = 20000;

struct Remembered
{
    QMutex mutex;
    QHash<QString, KRLoadableImageFiles::Version> versions;  // path -> its version read as an image
};

Remembered& remembered()
{
    static Remembered files;
    return files;
}

qint64 nanosecondsOf(const timespec& time)
{
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

}  // namespace

std::optional<KRLoadableImageFiles::Version> KRLoadableImageFiles::versionOf(const QString& path)
{
    struct stat info
    {
    };
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return Version{quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size), nanosecondsOf(info.st_mtim),
                   nanosecondsOf(info.st_ctim)};
}

bool KRLoadableImageFiles::contains(const QString& path, const Version& version)
{
    Remembered& files = remembered();
    const QMutexLocker lock(&files.mutex);
    const auto found = files.versions.constFind(path);
    // A path held with another version answers false; its entry stays until remember overwrites it
    // or clears the table.
    return found != files.versions.cend() && *found == version;
}

void KRLoadableImageFiles::remember(const QString& path, const Version& version)
{
    Remembered& files = remembered();
    const QMutexLocker lock(&files.mutex);
    // Tested before the insert, so the table never exceeds 20000 entries; at the limit even a path
    // already held clears it.
    if (files.versions.size() >= maximumFiles)
        files.versions.clear();
    files.versions.insert(path, version);
}
