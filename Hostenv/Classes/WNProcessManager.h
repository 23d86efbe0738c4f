#pragma once

#include <QString>

#include <sys/types.h>

#include <optional>

// Why a start cannot use the lock of its identifier. Whether another copy runs cannot be known
// then, so the program does not start; the fault names what to tell the user.
struct WNInstanceLockFault
{
    enum class Kind {
        notALockFile,      // a pipe, a device, a folder or a link stands at the path
        anotherUsersLock,  // a regular file of another user's: the lock of a copy that user started,
                           // which may still hold it
        cannotBeOpened,    // the user's own lock (or the place of a new one) cannot be opened
    };

    Kind kind;
    QString path;     // the lock file
    uid_t owner = 0;  // anotherUsersLock: whose file it is
    int error = 0;    // cannotBeOpened: the errno of the open
};

// The running-instance test. Each program holds a lock named after its bundle identifier in the
// user's private runtime folder for as long as it runs; the lock is released by the system when the
// process ends, however it ends. A lock of another user's found there (left by a run as root with
// the user's environment) is never opened: it refuses the start (instanceLockFault()).
class WNProcessManager
{
public:
    // True when another process holds this program's lock (identifier from
    // WNDebugObject::bundleIdentifier()). Always false while this process holds it itself.
    static bool isAppRunning();

    // True when some process, this one included, holds the lock of that identifier; false for an
    // empty identifier or one that is not a plain name, and for a lock that cannot be opened
    // (instanceLockFault() says why).
    static bool isAppRunningWithIdentifier(const QString& identifier);

    // Takes the lock of the identifier for the rest of the process. True when this process holds
    // it (now or already); false when another process does, or the lock cannot be made.
    static bool holdInstanceLock(const QString& identifier);

    // The lock file of an identifier; empty when the identifier is not a plain name.
    static QString lockPath(const QString& identifier);

    // Why the identifier's lock cannot be used, as holdInstanceLock() would open it (made when
    // missing, never followed through a link, never waited for); none when it can be, when this
    // process holds it, and when the identifier has no lock path.
    static std::optional<WNInstanceLockFault> instanceLockFault(const QString& identifier);
};
