#include "KRUsersFolder.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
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

// The path as every open reads it: a relative one from the current folder, and nothing cleaned
// away by its text (a ".." after a link leads out of the link's target, not back to the link's
// folder).
QByteArray absoluteName(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    return native.startsWith('/') ? native : QFile::encodeName(QDir::currentPath()) + '/' + native;
}

// What stands at the absolute path, reached as every open reaches it (links followed, ".." taken
// from where they lead) or, when nothing does (it is missing, a file stands for a folder on the way,
// or a folder on the way cannot be searched), at the nearest folder above it; none when nothing can
// be reached that way, *error (O, optional) then the cause (a path past the longest the system
// takes, a loop of links).
std::optional<Existing> nearestExisting(const QByteArray& path, int* error = nullptr)
{
    Existing existing{path, {}};
    while (::stat(existing.path.constData(), &existing.info) != 0) {
        const int cause = errno;
        if (existing.path == "/" || (cause != ENOENT && cause != ENOTDIR && cause != EACCES)) {
            if (error != nullptr)
                *error = cause;
            return std::nullopt;
        }
        const qsizetype slash = existing.path.lastIndexOf('/');
        existing.path.truncate(slash > 0 ? slash : 1);
    }
    return existing;
}

// The path of what stands there, links and ".." resolved; none when it cannot be resolved.
std::optional<QByteArray> resolvedName(const QByteArray& path)
{
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.constData(), nullptr), &std::free);
    return real ? std::optional(QByteArray(real.get())) : std::nullopt;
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

Judgement judgeFolder(const QString& path)
{
    int error = 0;
    const std::optional<Existing> existing = nearestExisting(absoluteName(path), &error);
    if (!existing)
        return {Judgement::Verdict::unreachable, path, 0, error};
    const QString item = QFile::decodeName(resolvedName(existing->path).value_or(existing->path));
    if (!S_ISDIR(existing->info.st_mode))
        return {Judgement::Verdict::notAFolder, item, existing->info.st_uid, 0};
    if (existing->info.st_uid != ::getuid())
        return {Judgement::Verdict::anotherUsers, item, existing->info.st_uid, 0};
    return {Judgement::Verdict::usersOwn, item, existing->info.st_uid, 0};
}

QString renamingFolder(const QString& path)
{
    const std::optional<QByteArray> real = resolvedName(QFile::encodeName(path));
    if (!real || *real == "/")
        return {};
    QByteArray folder = *real;
    folder.truncate(std::max(qsizetype(1), folder.lastIndexOf('/')));
    struct stat info
    {
    };
    if (::stat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()
        || ::access(folder.constData(), W_OK | X_OK) != 0)
        return {};
    return QFile::decodeName(folder);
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
