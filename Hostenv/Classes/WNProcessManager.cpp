#include "WNProcessManager.h"

#include "WNDebugObject.h"

#include <QDir>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <vector>

namespace {

std::mutex heldMutex;

// Identifier -> descriptor of the locks this process holds, open until the process ends.
QHash<QString, int>& heldLocks()
{
    static QHash<QString, int> held;
    return held;
}

bool isHeldHere(const QString& identifier)
{
    std::lock_guard lock(heldMutex);
    return heldLocks().contains(identifier);
}

bool isUsersRegularFile(const struct stat& status)
{
    return S_ISREG(status.st_mode) && status.st_uid == ::geteuid();
}

// What stands at the lock's path in place of a regular file of the user's.
WNInstanceLockFault strangerAt(const QString& lockPath, const struct stat& status)
{
    using Kind = WNInstanceLockFault::Kind;
    return {S_ISREG(status.st_mode) ? Kind::anotherUsersLock : Kind::notALockFile, lockPath, status.st_uid, 0};
}

WNInstanceLockFault openFailed(const QString& lockPath, int error)
{
    return {WNInstanceLockFault::Kind::cannotBeOpened, lockPath, 0, error};
}

// The lock file opened, or why it was not.
struct OpenedLock
{
    int fd = -1;
    std::optional<WNInstanceLockFault> fault;
};

// The lock file opened with flags: without waiting (a pipe in its place would hold the open for
// ever) and only when it is a regular file of this user's.
OpenedLock openLock(const QString& lockPath, int flags)
{
    const QByteArray path = QFile::encodeName(lockPath);
    struct stat status = {};
    if (::lstat(path.constData(), &status) == 0 && !isUsersRegularFile(status))
        return {-1, strangerAt(lockPath, status)};
    const int fd = ::open(path.constData(), flags | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        const int error = errno;
        // What was put in place of the file since the look above is told as what it is.
        if (::lstat(path.constData(), &status) == 0 && !isUsersRegularFile(status))
            return {-1, strangerAt(lockPath, status)};
        return {-1, openFailed(lockPath, error)};
    }
    OpenedLock opened{fd, std::nullopt};
    if (::fstat(fd, &status) != 0)
        opened.fault = openFailed(lockPath, errno);
    else if (!isUsersRegularFile(status))
        opened.fault = strangerAt(lockPath, status);  // put in place of the file since the look above
    if (opened.fault) {
        ::close(fd);
        opened.fd = -1;
    }
    return opened;
}

// The name of the user the process runs as; empty when the system knows none.
QString userName()
{
    std::vector<char> buffer(16384);
    passwd entry = {};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return {};
    return QFile::decodeName(found->pw_name);
}

// Why no private runtime folder can be had, once the toolkit has refused the user's and the one it
// makes below the temporary folder as its last resort: that folder, made as it makes it, and the
// cause. A folder that appears only now is left for the next start.
WNInstanceLockFault noLockFolder()
{
    const QString folder = QDir::tempPath() + QStringLiteral("/runtime-") + userName();
    const QByteArray path = QFile::encodeName(folder);
    WNInstanceLockFault fault{WNInstanceLockFault::Kind::noLockFolder, folder, 0, EAGAIN};
    struct stat status = {};
    if (::mkdir(path.constData(), 0700) == 0)
        return fault;
    fault.error = errno;
    if (fault.error != EEXIST)
        return fault;
    if (::lstat(path.constData(), &status) != 0)
        fault.error = errno;
    else if (!S_ISDIR(status.st_mode))
        fault.error = ENOTDIR;  // a file or a link
    else if (status.st_uid != ::geteuid())
        fault.error = EACCES;  // another user's folder
    else
        fault.error = EPERM;  // the user's own, open to others
    return fault;
}

// Takes the exclusive lock of the opened file without waiting for a copy that holds it; 0, or the
// errno (EWOULDBLOCK: a copy holds it). Another start's look (isAppRunningWithIdentifier()) holds a
// shared lock for an instant, which refuses the exclusive one as a copy would: while nothing but
// such shared locks stands in the way, it tries again after a short pause (of a random length, so
// that two starts taking it at once do not meet again).
int lockExclusively(int fd)
{
    constexpr int kAttempts = 200;
    for (int attempt = 1;; ++attempt) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return 0;
        if (errno != EWOULDBLOCK)
            return errno;
        if (::flock(fd, LOCK_SH | LOCK_NB) != 0)
            return errno;  // EWOULDBLOCK: an exclusive lock, a copy's
        ::flock(fd, LOCK_UN);
        if (attempt == kAttempts)
            return EWOULDBLOCK;
        QThread::usleep(500 + QRandomGenerator::global()->bounded(1500));
    }
}

bool isPlainName(const QString& identifier)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]*$"));
    return plainName.match(identifier).hasMatch();
}

// The user's private runtime folder; empty when none can be had.
QString runtimeFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString lockPathIn(const QString& folder, const QString& identifier)
{
    return QDir(folder).filePath(identifier + QStringLiteral(".instance.lock"));
}

}  // namespace

QString WNProcessManager::lockPath(const QString& identifier)
{
    if (!isPlainName(identifier))
        return {};
    const QString folder = runtimeFolder();
    return folder.isEmpty() ? QString() : lockPathIn(folder, identifier);
}

bool WNProcessManager::isAppRunning()
{
    const QString identifier = WNDebugObject::bundleIdentifier();
    return !isHeldHere(identifier) && isAppRunningWithIdentifier(identifier);
}

bool WNProcessManager::isAppRunningWithIdentifier(const QString& identifier)
{
    if (isHeldHere(identifier))
        return true;
    const QString path = lockPath(identifier);
    if (path.isEmpty())
        return false;
    const int fd = openLock(path, O_RDONLY).fd;
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);  // also releases the probe's own shared lock
    return held;
}

WNInstanceLockHold WNProcessManager::holdInstanceLock(const QString& identifier)
{
    std::lock_guard lock(heldMutex);
    if (heldLocks().contains(identifier))
        return {true, std::nullopt};
    if (!isPlainName(identifier))
        return {false, openFailed(identifier, EINVAL)};
    const QString folder = runtimeFolder();
    if (folder.isEmpty())
        return {false, noLockFolder()};
    const QString path = lockPathIn(folder, identifier);
    const OpenedLock opened = openLock(path, O_RDWR | O_CREAT);  // made when missing
    if (opened.fault)
        return {false, opened.fault};
    if (const int error = lockExclusively(opened.fd)) {
        ::close(opened.fd);
        if (error == EWOULDBLOCK)
            return {false, std::nullopt};
        return {false, openFailed(path, error)};
    }
    heldLocks().insert(identifier, opened.fd);
    return {true, std::nullopt};
}
