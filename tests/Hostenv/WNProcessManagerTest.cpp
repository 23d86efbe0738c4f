#include "WNProcessManager.h"

#include "LongPathFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

// Whatever keeps a start from using its lock is told as what it is: something that is no lock
// file, a lock of another user's (perhaps held), a lock that does not open.
TEST(WNProcessManager, aLockThatCannotBeUsedIsToldAsWhatItIsWithoutWaiting)
{
    using Kind = WNInstanceLockFault::Kind;
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString identifier = QStringLiteral("com.varnel.PipeProbe");
    const QByteArray path = QFile::encodeName(WNProcessManager::lockPath(identifier));
    const QByteArray file = QFile::encodeName(runtime.filePath(QStringLiteral("file")));
    ASSERT_TRUE(QFile(QString::fromLocal8Bit(file)).open(QIODevice::WriteOnly));
    constexpr uid_t otherUser = 65534;
    const struct
    {
        const char* what;
        std::function<int()> make;
        Kind kind;
    } rows[] = {
        {"a pipe only the user reads", [&] { return ::mkfifo(path.constData(), 0400); }, Kind::notALockFile},
        {"a pipe", [&] { return ::mkfifo(path.constData(), 0600); }, Kind::notALockFile},
        {"a folder", [&] { return ::mkdir(path.constData(), 0700); }, Kind::notALockFile},
        {"a link to a file of the user's", [&] { return ::symlink(file.constData(), path.constData()); }, Kind::notALockFile},
        {"another user's lock",
         [&] {
             ::close(::open(path.constData(), O_CREAT | O_WRONLY, 0600));
             return ::chown(path.constData(), otherUser, otherUser);
         },
         Kind::anotherUsersLock},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_EQ(row.make(), 0);
        const auto fault = WNProcessManager::instanceLockFault(identifier);
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->kind, row.kind);
        EXPECT_EQ(fault->path, QFile::decodeName(path));
        if (row.kind == Kind::anotherUsersLock) {
            EXPECT_EQ(fault->owner, otherUser);
        }
        EXPECT_FALSE(WNProcessManager::isAppRunningWithIdentifier(identifier));
        EXPECT_FALSE(WNProcessManager::holdInstanceLock(identifier));
        ASSERT_EQ(::remove(path.constData()), 0);
    }
    EXPECT_FALSE(WNProcessManager::instanceLockFault(identifier)) << "nothing there";
    ASSERT_EQ(::rename(file.constData(), path.constData()), 0);
    EXPECT_FALSE(WNProcessManager::instanceLockFault(identifier)) << "a regular file of the user's";
}

// A runtime folder whose lock's path is longer than the system takes: the lock does not open, and
// the fault says why.
TEST(WNProcessManager, aLockPathPastTheLongestPathIsToldAsNotOpening)
{
    QTemporaryDir base;
    const QString identifier = QStringLiteral("com.varnel.LongProbe");
    const QString folder = makeFolderPastTheLongestPath(base.path(), (identifier + QStringLiteral(".instance.lock")).size());
    ASSERT_FALSE(folder.isEmpty());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    ASSERT_TRUE(WNProcessManager::lockPath(identifier).startsWith(folder));

    const auto fault = WNProcessManager::instanceLockFault(identifier);
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->kind, WNInstanceLockFault::Kind::cannotBeOpened);
    EXPECT_EQ(fault->error, ENAMETOOLONG);
    EXPECT_FALSE(WNProcessManager::holdInstanceLock(identifier));
}
