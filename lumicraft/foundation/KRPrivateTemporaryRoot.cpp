#include "KRPrivateTemporaryRoot.h"

#include "KRLocalization.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray nativeJoin(const QByteArray& folder, const QByteArray& name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

QByteArray parentOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash > 0 ? path.left(slash) : QByteArray("/");
}

// The variable's value when it names an absolute path, cleaned; else empty (relative values are
// ignored, as the XDG rules ask).
QByteArray absoluteVariable(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    return QDir::isAbsolutePath(value) ? QFile::encodeName(QDir::cleanPath(value)) : QByteArray();
}

// A folder (a link to one followed) owned by this user, who may make entries in it, and that no
// one else may write.
bool isUsersOwnFolder(const QByteArray& path)
{
    struct stat info
    {
    };
    return ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid()
        && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0 && ::access(path.constData(), W_OK | X_OK) == 0;
}

// Reuses the folder, or makes it (mode 0700) in its parent, which the caller has checked.
bool ensureUsersOwnFolder(const QByteArray& path)
{
    return (::mkdir(path.constData(), 0700) == 0 || errno == EEXIST) && isUsersOwnFolder(path);
}

// A real folder (not a link) of this user's with mode 0700 that the user can write.
bool isPrivateFolder(const QByteArray& path)
{
    struct stat info
    {
    };
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid()
        && (info.st_mode & 07777) == 0700 && ::access(path.constData(), W_OK | X_OK) == 0;
}

// Reuses the root or makes it; a real folder of the user's with another mode is given 0700 (no
// access for others, and the user may write it).
bool ensurePrivateFolder(const QByteArray& path)
{
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info
    {
    };
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return false;
    if ((info.st_mode & 07777) != 0700 && ::chmod(path.constData(), 0700) != 0)
        return false;
    return isPrivateFolder(path);
}

// <cache>/Varnel/tmp, every folder on the way checked; empty, with *refused the folder that did not
// pass, when it cannot serve. A missing cache folder is made only inside a folder of the user's
// own (a root run keeping the user's HOME makes nothing in it).
QByteArray cacheRoot(QByteArray* refused)
{
    QByteArray cache = absoluteVariable("XDG_CACHE_HOME");
    if (cache.isEmpty())
        cache = nativeJoin(QFile::encodeName(QDir::homePath()), ".cache");
    struct stat info
    {
    };
    if (::stat(cache.constData(), &info) != 0 && !isUsersOwnFolder(parentOf(cache))) {
        *refused = parentOf(cache);
        return {};
    }
    const QByteArray varnel = nativeJoin(cache, "Varnel");
    for (const QByteArray& folder : {cache, varnel}) {
        if (!ensureUsersOwnFolder(folder)) {
            *refused = folder;
            return {};
        }
    }
    const QByteArray root = nativeJoin(varnel, "tmp");
    if (!ensurePrivateFolder(root)) {
        *refused = root;
        return {};
    }
    return root;
}

// The user's private folder in the temporary folder: the one this process chose while it still
// passes, else one the user has there, else a fresh one. Empty when none can be made.
QByteArray temporaryFolderRoot()
{
    static std::mutex mutex;
    static QByteArray chosen;
    QByteArray base = absoluteVariable("TMPDIR");
    if (base.isEmpty())
        base = "/tmp";
    const QByteArray prefix = "varnel-" + QByteArray::number(::getuid()) + '.';
    const std::lock_guard lock(mutex);
    if (chosen.startsWith(nativeJoin(base, prefix)) && isPrivateFolder(chosen))
        return chosen;
    const QStringList names = QDir(QFile::decodeName(base))
                                  .entryList({QFile::decodeName(prefix) + QStringLiteral("??????")},
                                             QDir::Dirs | QDir::NoSymLinks | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        const QByteArray folder = nativeJoin(base, QFile::encodeName(name));
        if (isPrivateFolder(folder))
            return chosen = folder;
    }
    QByteArray pattern = nativeJoin(base, prefix + "XXXXXX");
    return chosen = ::mkdtemp(pattern.data()) != nullptr ? pattern : QByteArray();
}

QString ownerName(const QByteArray& path)
{
    struct stat info
    {
    };
    QByteArray existing = path;
    while (::stat(existing.constData(), &info) != 0) {
        if (existing == "/")
            return QString();
        existing = parentOf(existing);
    }
    passwd entry{};
    passwd* found = nullptr;
    QByteArray buffer(16384, '\0');
    if (::getpwuid_r(info.st_uid, &entry, buffer.data(), size_t(buffer.size()), &found) == 0 && found != nullptr)
        return QFile::decodeName(found->pw_name);
    return QString::number(info.st_uid);
}

}  // namespace

KRPrivateTemporaryRoot KRPrivateTemporaryRoot::choose()
{
    QByteArray refused;
    const QByteArray runtime = absoluteVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isUsersOwnFolder(runtime)) {
        const QByteArray root = nativeJoin(runtime, "varnel");
        if (ensurePrivateFolder(root))
            return {QFile::decodeName(root), QString()};
        refused = root;
    }
    QByteArray passedOver;
    QByteArray root = cacheRoot(&passedOver);
    if (refused.isEmpty())
        refused = passedOver;
    if (root.isEmpty())
        root = temporaryFolderRoot();
    return {QFile::decodeName(root), QFile::decodeName(refused)};
}

QString KRPrivateTemporaryRoot::failureReason() const
{
    const QByteArray folder = QFile::encodeName(refusedFolder);
    return KRLocalizedString(QStringLiteral("temporary_folder_refused"))
        .arg(QDir::toNativeSeparators(refusedFolder), ownerName(folder));
}
