#include "WNProcessManager.h"

#include "WNDebugObject.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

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

// How the lock is opened to be held: made when missing.
constexpr int kHoldFlags = O_RDWR | O_CREAT;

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
    const int fd = ::open(path.constData(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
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

}  // namespace

QString WNProcessManager::lockPath(const QString& identifier)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]*$"));
    if (!plainName.match(identifier).hasMatch())
        return {};
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(identifier + QStringLiteral(".instance.lock"));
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

bool WNProcessManager::holdInstanceLock(const QString& identifier)
{
    std::lock_guard lock(heldMutex);
    if (heldLocks().contains(identifier))
        return true;
    const QString path = lockPath(identifier);
    if (path.isEmpty())
        return false;
    const int fd = openLock(path, kHoldFlags).fd;
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    heldLocks().insert(identifier, fd);
    return true;
}

std::optional<WNInstanceLockFault> WNProcessManager::instanceLockFault(const QString& identifier)
{
    if (isHeldHere(identifier))
        return std::nullopt;
    const QString path = lockPath(identifier);
    if (path.isEmpty())
        return std::nullopt;
    const OpenedLock opened = openLock(path, kHoldFlags);
    if (opened.fd >= 0)
        ::close(opened.fd);  // no lock was taken through it
    return opened.fault;
}
