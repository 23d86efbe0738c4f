#pragma once

#include "RunAsUser.h"

#include <QProcess>
#include <QString>

#include <memory>
#include <optional>

// A session bus of the test's own: a dbus-daemon started before the program's first use of the
// bus, whose address becomes DBUS_SESSION_BUS_ADDRESS; stopped when the object ends. A bus of
// another user (the test runs as root) takes that user's programs alone.
class PrivateSessionBus
{
public:
    explicit PrivateSessionBus(std::optional<uid_t> user = std::nullopt)
    {
        if (user)
            runAsUser(mDaemon, *user);
        mDaemon.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--config-file=/usr/share/dbus-1/session.conf"), QStringLiteral("--nofork"),
                       QStringLiteral("--print-address=1")});
        if (mDaemon.waitForStarted() && mDaemon.waitForReadyRead(10000))
            address = QString::fromUtf8(mDaemon.readLine()).trimmed();
        if (!address.isEmpty())
            qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    }
    ~PrivateSessionBus()
    {
        mDaemon.kill();
        mDaemon.waitForFinished();
    }
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    QString address;

private:
    QProcess mDaemon;
};

// The bus of the running test suite: made in the suite's set-up, ended in its tear-down (while the
// application still exists).
inline std::unique_ptr<PrivateSessionBus>& suiteSessionBus()
{
    static std::unique_ptr<PrivateSessionBus> bus;
    return bus;
}
