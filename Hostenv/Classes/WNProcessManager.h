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
        cannotBeOpened,    // the user's own lock (or the place of a new one) cannot be opened or locked
        noLockFolder,      // no private runtime folder can be had: path is the folder tried last
    };

    Kind kind;
    QString path;     // the lock file (noLockFolder: the folder)
    uid_t owner = 0;  // anotherUsersLock: whose file it is
    int error = 0;    // cannotBeOpened, noLockFolder: the errno of the failure
};

// What a start's attempt to hold its lock came to: held by this process, held by another one, or
// unusable (fault says why).
struct WNInstanceLockHold
{
    bool held = false;
    std::optional<WNInstanceLockFault> fault;

    bool isHeldElsewhere() const { return !held && !fault; }
};

// The running-instance test. Each program holds a lock named after its bundle identifier in the
// user's private runtime folder for as long as it runs; the lock is released by the system when the
// process ends, however it ends. What is held is decided on the one descriptor opened: a lock of
// another user's found there (left by a run as root with the user's environment), or anything else
// put in the lock's place, is never used and refuses the start (holdInstanceLock()).
class WNProcessManager
{
public:
    // True when another process holds this program's lock (identifier from
    // WNDebugObject::bundleIdentifier()). Always false while this process holds it itself.
    static bool isAppRunning();

    // True when some process, this one included, holds the lock of that identifier; false for an
    // empty identifier or one that is not a plain name, and for a lock that cannot be opened.
    static bool isAppRunningWithIdentifier(const QString& identifier);

    // Takes the lock of the identifier for the rest of the process: held when this process holds it
    // (now or already); held elsewhere when another process does; else the fault, from the opened
    // file itself, so nothing put in its place between a look and the open goes unnoticed. The lock
    // is made when missing, never followed through a link, never waited for. An identifier that is
    // not a plain name is a fault (EINVAL).
    static WNInstanceLockHold holdInstanceLock(const QString& identifier);

    // The lock file of an identifier; empty when the identifier is not a plain name or when no
    // private runtime folder can be had.
    static QString lockPath(const QString& identifier);
};
