#pragma once

#include <QString>

// The running-instance test. Each program holds a lock named after its bundle identifier in the
// user's private runtime folder for as long as it runs; the lock is released by the system when the
// process ends, however it ends. Locks of other users are never seen, so no one can keep another
// user's program from starting.
class WNProcessManager
{
public:
    // True when another process holds this program's lock (identifier from
    // WNDebugObject::bundleIdentifier()). Always false while this process holds it itself.
    static bool isAppRunning();

    // True when some process, this one included, holds the lock of that identifier; false for an
    // empty identifier or one that is not a plain name.
    static bool isAppRunningWithIdentifier(const QString& identifier);

    // Takes the lock of the identifier for the rest of the process. True when this process holds
    // it (now or already); false when another process does, or the lock cannot be made.
    static bool holdInstanceLock(const QString& identifier);

    // The lock file of an identifier; empty when the identifier is not a plain name.
    static QString lockPath(const QString& identifier);

    // True when something that is not a regular file of this user's (a pipe, a device, a folder, a
    // link, another user's file) stands at the identifier's lock path. It is never opened as the
    // lock, so whether another copy runs cannot be known: the program does not start.
    static bool isLockPathRefused(const QString& identifier);
};
