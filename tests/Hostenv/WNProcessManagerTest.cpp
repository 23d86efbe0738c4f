#include "WNProcessManager.h"

#include "EnvironmentScope.h"
#include "LongPathFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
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
    EXPECT_TRUE(WNProcessManager::holdInstanceLock(identifier).isHeldElsewhere());

    other.kill();
    other.waitForFinished();
    ASSERT_TRUE(waitUntil([&] { return !WNProcessManager::isAppRunningWithIdentifier(identifier); }));
    EXPECT_TRUE(WNProcessManager::holdInstanceLock(identifier).held);
    EXPECT_FALSE(WNProcessManager::isAppRunning());
    EXPECT_TRUE(WNProcessManager::isAppRunningWithIdentifier(identifier));
}

// Other starts look at the lock (a shared lock for an instant) again and again while this one takes
// it: the look is no copy holding it, and the start holds its lock.
TEST(WNProcessManager, looksAtTheLockByOtherStartsDoNotKeepAStartFromHoldingIt)
{
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString identifier = QStringLiteral("com.varnel.LookProbe");
    const QString path = WNProcessManager::lockPath(identifier);
    ASSERT_TRUE(QFile(path).open(QIODevice::WriteOnly));
    QProcess looks;
    looks.start(QStringLiteral("sh"),
                {QStringLiteral("-c"), QStringLiteral("echo looking; while :; do flock -s -n \"$0\" sleep 0.005; done"), path});
    ASSERT_TRUE(looks.waitForReadyRead(10000)) << "the looks did not start";
    QThread::msleep(50);  // the looks under way
    const WNInstanceLockHold hold = WNProcessManager::holdInstanceLock(identifier);
    looks.kill();
    looks.waitForFinished();
    EXPECT_TRUE(hold.held);
    EXPECT_FALSE(hold.fault.has_value());
}

TEST(WNProcessManager, identifiersThatAreNotPlainNamesAreRefused)
{
    for (const char* identifier : {"", "../x", "a/b", ".hidden"}) {
        EXPECT_TRUE(WNProcessManager::lockPath(QString::fromLatin1(identifier)).isEmpty()) << identifier;
        const WNInstanceLockHold hold = WNProcessManager::holdInstanceLock(QString::fromLatin1(identifier));
        EXPECT_FALSE(hold.held) << identifier;
        ASSERT_TRUE(hold.fault.has_value()) << identifier;
        EXPECT_EQ(hold.fault->error, EINVAL) << identifier;
        EXPECT_FALSE(WNProcessManager::isAppRunningWithIdentifier(QString::fromLatin1(identifier))) << identifier;
    }
}

// Whatever keeps a start from holding its lock is told as what it is: something that is no lock
// file, a lock of another user's (perhaps held), a lock that does not open. Rows that need another
// user's file come last: a run that is not root skips them.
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
        bool needsRoot = false;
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
         Kind::anotherUsersLock, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.needsRoot && ::geteuid() != 0)
            GTEST_SKIP() << "\"" << row.what << "\" and what follows need a file of another user's, which only root can make";
        ASSERT_EQ(row.make(), 0);
        const WNInstanceLockHold hold = WNProcessManager::holdInstanceLock(identifier);
        ASSERT_TRUE(hold.fault.has_value());
        EXPECT_FALSE(hold.held);
        EXPECT_EQ(hold.fault->kind, row.kind);
        EXPECT_EQ(hold.fault->path, QFile::decodeName(path));
        if (row.kind == Kind::anotherUsersLock) {
            EXPECT_EQ(hold.fault->owner, otherUser);
        }
        EXPECT_FALSE(WNProcessManager::isAppRunningWithIdentifier(identifier));
        ASSERT_EQ(::remove(path.constData()), 0);
    }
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

    const auto fault = WNProcessManager::holdInstanceLock(identifier).fault;
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->kind, WNInstanceLockFault::Kind::cannotBeOpened);
    EXPECT_EQ(fault->error, ENAMETOOLONG);
}

// Without a runtime folder of the user's and with none to be made below the temporary folder,
// there is no place for a lock: the fault names the last folder tried and why it cannot serve.
TEST(WNProcessManager, noFolderForTheLockIsToldWithTheFolderAndTheCause)
{
    QTemporaryDir base;
    const QString file = base.filePath(QStringLiteral("file"));
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    const QString userName = QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name);
    const struct
    {
        const char* what;
        QByteArray runtime;  // XDG_RUNTIME_DIR; null: unset
        QString folder;      // the folder told
        int error;
    } rows[] = {
        {"no runtime folder, the temporary folder a file", {}, file + "/runtime-" + userName, ENOTDIR},
        {"a runtime folder open to others, the temporary folder a file", QFile::encodeName(base.path()),
         file + "/runtime-" + userName, ENOTDIR},
    };
    ASSERT_EQ(::chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const EnvironmentScope environment({{"TMPDIR", QFile::encodeName(file)}, {"XDG_RUNTIME_DIR", row.runtime}});
        const QString identifier = QStringLiteral("com.varnel.FolderProbe");
        EXPECT_TRUE(WNProcessManager::lockPath(identifier).isEmpty());
        const WNInstanceLockHold hold = WNProcessManager::holdInstanceLock(identifier);
        ASSERT_TRUE(hold.fault.has_value());
        EXPECT_EQ(hold.fault->kind, WNInstanceLockFault::Kind::noLockFolder);
        EXPECT_EQ(hold.fault->path, row.folder);
        EXPECT_EQ(hold.fault->error, row.error);
    }
}
