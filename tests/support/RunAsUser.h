#pragma once

#include <QProcess>

#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

// Makes the process's child run as the user, in the user's group alone (the test runs as root). A
// child that cannot change user ends at once with status 127.
inline void runAsUser(QProcess& process, uid_t user)
{
    process.setChildProcessModifier([user] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0)
            ::_exit(127);
    });
}
