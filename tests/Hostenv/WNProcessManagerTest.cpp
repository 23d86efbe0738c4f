#include "WNProcessManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace {

bool waitUntil(const std::function<bool()>& condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > 10000)
            return false;
        QThread::msleep(20);
    }
    return true;
}

}  // namespace

TEST(WNProcessManager, anotherProcessHoldingTheLockCountsAsRunning)
{
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QCoreApplication::setOrganizationDomain(QStringLiteral("varnel.com"));
    QCoreApplication::setApplicationName(QStringLiteral("LockProbe"));
    const QString identifier = QStringLiteral("com.varnel.LockProbe");
    const QString path = WNProcessManager::lockPath(identifier);
    ASSERT_TRUE(path.startsWith(runtime.path()));

    EXPECT_FALSE(WNProcessManager::isAppRunning());
    EXPECT_FALSE(WNProcessManager::isAppRunningWithIdentifier(identifier));

    QProcess other;  // another instance: holds the same lock until it ends
    other.start(QStringLiteral("flock"), {QStringLiteral("-o"), path, QStringLiteral("sleep"), QStringLiteral("60")});
    ASSERT_TRUE(other.waitForStarted());
    ASSERT_TRUE(waitUntil([&] { return WNProcessManager::isAppRunningWithIdentifier(identifier); }));
    EXPECT_TRUE(WNProcessManager::isAppRunning());
    EXPECT_FALSE(WNProcessManager::holdInstanceLock(identifier));

    other.kill();
    other.waitForFinished();
    ASSERT_TRUE(waitUntil([&] { return !WNProcessManager::isAppRunningWithIdentifier(identifier); }));
    EXPECT_TRUE(WNProcessManager::holdInstanceLock(identifier));
    EXPECT_FALSE(WNProcessManager::isAppRunning());
    EXPECT_TRUE(WNProcessManager::isAppRunningWithIdentifier(identifier));
}

TEST(WNProcessManager, identifiersThatAreNotPlainNamesAreRefused)
{
    for (const char* identifier : {"", "../x", "a/b", ".hidden"}) {
        EXPECT_TRUE(WNProcessManager::lockPath(QString::fromLatin1(identifier)).isEmpty()) << identifier;
        EXPECT_FALSE(WNProcessManager::holdInstanceLock(QString::fromLatin1(identifier))) << identifier;
        EXPECT_FALSE(WNProcessManager::isAppRunningWithIdentifier(QString::fromLatin1(identifier))) << identifier;
    }
}

TEST(WNProcessManager, aLockPathTakenByAnythingButARegularFileOfTheUsersIsRefusedWithoutWaiting)
{
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString identifier = QStringLiteral("com.varnel.PipeProbe");
    const QByteArray path = QFile::encodeName(WNProcessManager::lockPath(identifier));
    const QByteArray file = QFile::encodeName(runtime.filePath(QStringLiteral("file")));
    ASSERT_TRUE(QFile(QString::fromLocal8Bit(file)).open(QIODevice::WriteOnly));
    const struct
    {
        const char* what;
        std::function<int()> make;
    } rows[] = {
        {"a pipe only the user reads", [&] { return ::mkfifo(path.constData(), 0400); }},
        {"a pipe", [&] { return ::mkfifo(path.constData(), 0600); }},
        {"a folder", [&] { return ::mkdir(path.constData(), 0700); }},
        {"a link to a file of the user's", [&] { return ::symlink(file.constData(), path.constData()); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_EQ(row.make(), 0);
        EXPECT_TRUE(WNProcessManager::isLockPathRefused(identifier));
        EXPECT_FALSE(WNProcessManager::isAppRunningWithIdentifier(identifier));
        EXPECT_FALSE(WNProcessManager::holdInstanceLock(identifier));
        ASSERT_EQ(::remove(path.constData()), 0);
    }
    EXPECT_FALSE(WNProcessManager::isLockPathRefused(identifier)) << "nothing there";
    ASSERT_EQ(::rename(file.constData(), path.constData()), 0);
    EXPECT_FALSE(WNProcessManager::isLockPathRefused(identifier)) << "a regular file of the user's";
}
