#include "WNProcessManager.h"

#include "WNDebugObject.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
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
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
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
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    heldLocks().insert(identifier, fd);
    return true;
}
