#include "WNSystemNetworkEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <net/if.h>

// The answer agrees with the kernel's interface table: administratively up, not loopback, and
// operationally up ("unknown" is what drivers without carrier reporting show while running).
TEST(WNSystemNetworkEnvironment, agreesWithTheKernelsInterfaceFlags)
{
    bool expected = false;
    const QDir interfaces(QStringLiteral("/sys/class/net"));
    for (const QString& name : interfaces.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        QFile flagsFile(interfaces.filePath(name + QStringLiteral("/flags")));
        QFile stateFile(interfaces.filePath(name + QStringLiteral("/operstate")));
        if (!flagsFile.open(QIODevice::ReadOnly) || !stateFile.open(QIODevice::ReadOnly))
            continue;
        const unsigned flags = flagsFile.readAll().trimmed().toUInt(nullptr, 16);
        const QByteArray state = stateFile.readAll().trimmed();
        expected = expected || ((flags & IFF_UP) && !(flags & IFF_LOOPBACK) && (state == "up" || state == "unknown"));
    }
    EXPECT_EQ(WNSystemNetworkEnvironment::isNetworkAvailable(), expected);
}
