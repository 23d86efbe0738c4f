#include "KRUsersFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KRUsersFolder {

namespace {

struct Existing
{
    QByteArray path;
    struct stat info;
};

QByteArray absoluteName(const QString& path)
{
    return QFile::encodeName(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

// What stands at the absolute path (a link followed) or, when nothing does, at the nearest folder
// above it; none when nothing on the way can be seen.
std::optional<Existing> nearestExisting(const QByteArray& path)
{
    Existing existing{path, {}};
    while (::stat(existing.path.constData(), &existing.info) != 0) {
        if (existing.path == "/")
            return std::nullopt;
        const qsizetype slash = existing.path.lastIndexOf('/');
        existing.path.truncate(slash > 0 ? slash : 1);
    }
    return existing;
}

}  // namespace

bool make(const QString& path)
{
    if (!QDir::isAbsolutePath(path))
        return false;
    const QByteArray absolute = absoluteName(path);
    const std::optional<Existing> existing = nearestExisting(absolute);
    if (!existing || !S_ISDIR(existing->info.st_mode))
        return false;
    if (existing->path == absolute)
        return true;
    return existing->info.st_uid == ::getuid() && QDir().mkpath(path);
}

bool belongsToAnotherUser(const QString& path)
{
    return !anotherUsersItem(path).isEmpty();
}

QString anotherUsersItem(const QString& path)
{
    const std::optional<Existing> existing = nearestExisting(absoluteName(path));
    return existing && existing->info.st_uid != ::getuid() ? QFile::decodeName(existing->path) : QString();
}

QString nearestExistingPath(const QString& path)
{
    const std::optional<Existing> existing = nearestExisting(absoluteName(path));
    return existing ? QFile::decodeName(existing->path) : QString();
}

QString ownerName(const QString& path)
{
    const std::optional<Existing> existing = nearestExisting(absoluteName(path));
    return existing ? userName(existing->info.st_uid) : QString();
}

QString userName(uid_t uid)
{
    passwd entry{};
    passwd* found = nullptr;
    QByteArray buffer(16384, '\0');
    if (::getpwuid_r(uid, &entry, buffer.data(), size_t(buffer.size()), &found) == 0 && found != nullptr)
        return QFile::decodeName(found->pw_name);
    return QString::number(uid);
}

}  // namespace KRUsersFolder
