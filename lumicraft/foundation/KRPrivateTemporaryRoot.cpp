#include "KRPrivateTemporaryRoot.h"

#include "KRLocalization.h"
#include "KROwnerRights.h"
#include "KRUsersFolder.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t privateRootMode = 0700;
constexpr qsizetype uniqueNameLength = 6;  // the random characters that end a fresh root's name

QByteArray lastComponentOf(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// The variable's value when it names an absolute path, cleaned; else empty (relative values are
// ignored, as the XDG rules ask).
QByteArray absoluteVariable(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    return QDir::isAbsolutePath(value) ? QFile::encodeName(QDir::cleanPath(value)) : QByteArray();
}

// Runs `make` on the folder at path, opened once the way to it and the folder itself have passed
// (the folder the user's own); false when they did not or `make` failed.
template<typename Make>
bool inUsersOwnFolder(const QByteArray& path, KRFolderRefusal* refusal, Make make)
{
    const int folder = KRTrustedPath::openFolder(path, refusal);
    const bool done = folder >= 0 && KRTrustedPath::isUsersOwn(folder, path, refusal) && make(folder);
    if (folder >= 0)
        ::close(folder);
    return done;
}

// Reuses the folder `name` of the open folder (whose path is `folder`) or makes it, mode 0700.
bool madeFolder(int at, const QByteArray& folder, const QByteArray& name, KRFolderRefusal* refusal)
{
    if (::mkdirat(at, name.constData(), privateRootMode) == 0 || errno == EEXIST)
        return true;
    const int error = errno;
    *refusal = KRFolderRefusal::ofError(KRTrustedPath::joined(folder, name), error);
    return false;
}

// The entry `name` of the open folder, opened without following a link, with its status; -1 when
// it cannot be opened.
int openEntry(int at, const QByteArray& name, struct stat* info)
{
    const int entry = ::openat(at, name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (entry >= 0 && ::fstat(entry, info) != 0) {
        const int error = errno;
        ::close(entry);
        errno = error;
        return -1;
    }
    return entry;
}

// The entry `name` of the open folder is a real folder of the user's, mode 0700, that the user can write.
bool isPrivateFolderIn(int at, const QByteArray& name)
{
    struct stat info
    {
    };
    const int entry = openEntry(at, name, &info);
    if (entry < 0)
        return false;
    ::close(entry);
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 07777) == privateRootMode
        && ::faccessat(at, name.constData(), W_OK | X_OK, 0) == 0;
}

// Reuses the root `name` of the open folder (whose path is `folder`) or makes it; a real folder of
// the user's with another mode is given 0700 (no access for others, and the user may write it).
bool ensurePrivateFolder(int at, const QByteArray& folder, const QByteArray& name, KRFolderRefusal* refusal)
{
    if (!madeFolder(at, folder, name, refusal))
        return false;
    const QByteArray root = KRTrustedPath::joined(folder, name);
    struct stat info
    {
    };
    const int entry = openEntry(at, name, &info);
    if (entry < 0) {
        *refusal = KRFolderRefusal::ofError(root, errno);
        return false;
    }
    ::close(entry);
    if (!S_ISDIR(info.st_mode)) {
        *refusal = KRFolderRefusal::ofError(root, S_ISLNK(info.st_mode) ? ELOOP : ENOTDIR);
        return false;
    }
    if (info.st_uid != ::getuid()) {
        *refusal = {QFile::decodeName(root), KRFolderRefusal::Cause::foreignOwner, 0, info.st_uid};
        return false;
    }
    if ((info.st_mode & 07777) != privateRootMode && !KROwnerRights::setMode(at, name.constData(), S_IFDIR, privateRootMode)) {
        *refusal = KRFolderRefusal::ofError(root, errno);
        return false;
    }
    if (!isPrivateFolderIn(at, name)) {
        *refusal = KRFolderRefusal::ofError(root, EACCES);
        return false;
    }
    return true;
}

// $XDG_RUNTIME_DIR/varnel; empty when it cannot serve, *refusal filled only when the runtime
// folder is the user's own (after su or sudo keeping the environment it names another user's).
QByteArray runtimeRoot(KRFolderRefusal* refusal)
{
    const QByteArray runtime = absoluteVariable("XDG_RUNTIME_DIR");
    KRFolderRefusal notUsersOwn;
    const bool made = !runtime.isEmpty() && inUsersOwnFolder(runtime, &notUsersOwn, [&](int folder) {
        return ensurePrivateFolder(folder, runtime, "varnel", refusal);
    });
    return made ? KRTrustedPath::joined(runtime, "varnel") : QByteArray();
}

// <cache>/Varnel/tmp; empty, with *refusal the folder that did not pass, when it cannot serve (or,
// without a refusal, when neither XDG_CACHE_HOME nor HOME names an absolute path). A missing cache
// folder is made only inside a folder of the user's own (a root run keeping the user's HOME makes
// nothing in it).
QByteArray cacheRoot(KRFolderRefusal* refusal)
{
    QByteArray cache = absoluteVariable("XDG_CACHE_HOME");
    if (cache.isEmpty()) {
        // A relative HOME or none names no cache (with none, the toolkit's home is "/").
        const QByteArray home = absoluteVariable("HOME");
        if (home.isEmpty())
            return {};
        cache = KRTrustedPath::joined(home, ".cache");
    }
    struct stat info
    {
    };
    if (::lstat(cache.constData(), &info) != 0 && errno == ENOENT
        && !inUsersOwnFolder(KRTrustedPath::parentOf(cache), refusal, [&](int parent) {
               return madeFolder(parent, KRTrustedPath::parentOf(cache), lastComponentOf(cache), refusal);
           }))
        return {};
    const QByteArray varnel = KRTrustedPath::joined(cache, "Varnel");
    const QByteArray root = KRTrustedPath::joined(varnel, "tmp");
    const bool made = inUsersOwnFolder(cache, refusal, [&](int folder) { return madeFolder(folder, cache, "Varnel", refusal); })
        && inUsersOwnFolder(varnel, refusal, [&](int folder) { return ensurePrivateFolder(folder, varnel, "tmp", refusal); });
    return made ? root : QByteArray();
}

// The names in the open folder that start with the prefix and have six characters more, sorted.
QList<QByteArray> candidateNames(int folder, const QByteArray& prefix)
{
    QList<QByteArray> names;
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* listing = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (listing == nullptr) {
        if (listed >= 0)
            ::close(listed);
        return names;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (name.startsWith(prefix) && name.size() == prefix.size() + uniqueNameLength)
            names << name;
    }
    ::closedir(listing);
    std::sort(names.begin(), names.end());
    return names;
}

// A fresh folder prefix + random letters or digits, mode 0700, in the open folder at `base`.
QByteArray freshPrivateFolder(int folder, const QByteArray& base, const QByteArray& prefix, KRFolderRefusal* refusal)
{
    static const QByteArray letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr int attempts = 100;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        QByteArray name = prefix;
        for (qsizetype i = 0; i < uniqueNameLength; ++i)
            name += letters.at(QRandomGenerator::global()->bounded(int(letters.size())));
        if (::mkdirat(folder, name.constData(), privateRootMode) == 0)
            return KRTrustedPath::joined(base, name);
        if (errno != EEXIST)
            break;
    }
    *refusal = KRFolderRefusal::ofError(base, errno);
    return {};
}

// The user's private folder in the temporary folder: the one this process chose while it still
// passes, else one the user has there, else a fresh one. Empty, with *refusal filled, when none can
// be made.
QByteArray temporaryFolderRoot(KRFolderRefusal* refusal)
{
    static std::mutex mutex;
    static QByteArray chosen;
    QByteArray base = absoluteVariable("TMPDIR");
    if (base.isEmpty())
        base = "/tmp";
    const int folder = KRTrustedPath::openFolder(base, refusal);
    if (folder < 0)
        return {};
    const QByteArray prefix = "varnel-" + QByteArray::number(::getuid()) + '.';
    const std::lock_guard lock(mutex);
    QByteArray root;
    if (chosen.startsWith(KRTrustedPath::joined(base, prefix)) && isPrivateFolderIn(folder, lastComponentOf(chosen))) {
        root = chosen;
    } else {
        const QList<QByteArray> names = candidateNames(folder, prefix);
        const auto found = std::find_if(names.cbegin(), names.cend(),
                                        [&](const QByteArray& name) { return isPrivateFolderIn(folder, name); });
        if (found != names.cend())
            root = KRTrustedPath::joined(base, *found);
    }
    if (root.isEmpty())
        root = freshPrivateFolder(folder, base, prefix, refusal);
    ::close(folder);
    return chosen = root;
}

QString causeOf(const KRFolderRefusal& refusal)
{
    switch (refusal.cause) {
    case KRFolderRefusal::Cause::none: return QString();
    case KRFolderRefusal::Cause::error: return qt_error_string(refusal.error);
    case KRFolderRefusal::Cause::foreignOwner:
        return KRLocalizedString(QStringLiteral("temporary_folder_cause_owner")).arg(KRUsersFolder::userName(refusal.owner));
    case KRFolderRefusal::Cause::writableByOthers: return KRLocalizedString(QStringLiteral("temporary_folder_cause_writable"));
    }
    return QString();
}

}  // namespace

KRPrivateTemporaryRoot KRPrivateTemporaryRoot::choose()
{
    KRPrivateTemporaryRoot chosen;
    QByteArray root = runtimeRoot(&chosen.passedOver);
    if (root.isEmpty()) {
        KRFolderRefusal cacheRefusal;
        root = cacheRoot(&cacheRefusal);
        if (chosen.passedOver.folder.isEmpty())
            chosen.passedOver = cacheRefusal;
    }
    if (root.isEmpty())
        root = temporaryFolderRoot(&chosen.lastRefusal);
    chosen.path = QFile::decodeName(root);
    return chosen;
}

QString KRPrivateTemporaryRoot::failureReason() const
{
    QString reason = KRLocalizedString(QStringLiteral("temporary_folder_refused"))
                         .arg(QDir::toNativeSeparators(lastRefusal.folder), causeOf(lastRefusal));
    if (!passedOver.folder.isEmpty() && passedOver.folder != lastRefusal.folder)
        reason += u' '
            + KRLocalizedString(QStringLiteral("temporary_folder_passed_over"))
                  .arg(QDir::toNativeSeparators(passedOver.folder), causeOf(passedOver));
    return reason;
}
