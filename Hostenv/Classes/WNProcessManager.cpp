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

// Whether something other than a regular file of this user's stands at the path.
bool isRefused(const QByteArray& path)
{
    struct stat status = {};
    return ::lstat(path.constData(), &status) == 0 && !isUsersRegularFile(status);
}

// The lock file opened with flags: without waiting (a pipe in its place would hold the open for
// ever) and only when it is a regular file of this user's; -1 otherwise.
int openLock(const QString& lockPath, int flags)
{
    const QByteArray path = QFile::encodeName(lockPath);
    if (isRefused(path))
        return -1;
    const int fd = ::open(path.constData(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0)
        return -1;
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !isUsersRegularFile(status)) {
        ::close(fd);  // put in place of the file since the look above
        return -1;
    }
    return fd;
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
    const int fd = openLock(path, O_RDONLY);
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
    const int fd = openLock(path, O_RDWR | O_CREAT);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    heldLocks().insert(identifier, fd);
    return true;
}

bool WNProcessManager::isLockPathRefused(const QString& identifier)
{
    const QString path = lockPath(identifier);
    return !path.isEmpty() && isRefused(QFile::encodeName(path));
}
