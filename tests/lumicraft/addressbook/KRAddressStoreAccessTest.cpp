// The store file when something else has a say: another program holding its write lock, a folder or
// file that cannot be written (with rows still in its write-ahead log), a file SQLite finds damaged,
// and access modes left wide by an earlier version or a copy.

#include "EventLoopTurns.h"
#include "KRAddressDataManager.h"
#include "KRAddressStore.h"
#include "StoreWriteLockHolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Outcome = KRAddressDataManager::WriteOutcome;

QList<KRAddressDataInfo> addresses(const QStringList& names)
{
    QList<KRAddressDataInfo> list;
    for (const QString& name : names) {
        KRAddressDataInfo info;
        info.nameSet().givenName().setFamilyName(name);
        info.nameSet().setNameKana(name);
        list.append(info);
    }
    return list;
}

// A book in a fresh folder holding the two addresses "a" and "b", its connection closed again.
struct StoredBook
{
    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("Database"));
    QString file = folder + QStringLiteral("/") + KRAddressStore::storeFileName;

    StoredBook()
    {
        KRAddressDataManager book(QUrl::fromLocalFile(folder));
        EXPECT_TRUE(book.registerAddressDataWithAddressInfoList(addresses({"a", "b"})));
    }
};

// Runs the write in the background and waits for its outcome on this thread's event loop,
// measuring the longest time the loop went without turning.
struct BackgroundWrite
{
    std::optional<Outcome> outcome;
    qint64 elapsedMs = 0;
    qint64 longestStallMs = 0;

    BackgroundWrite(KRAddressDataManager& book, const QList<KRAddressDataInfo>& list)
    {
        QElapsedTimer clock, sinceTurn;
        clock.start();
        sinceTurn.start();
        book.registerAddressDataInBackground(list, [this](Outcome o) { outcome = o; });
        while (!outcome && clock.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            longestStallMs = qMax(longestStallMs, sinceTurn.restart());
        }
        elapsedMs = clock.elapsed();
    }
};

// Sets or clears the immutable flag: the file system then refuses every change, to the superuser too.
bool setImmutable(const QString& path, bool immutable)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// Makes paths unchangeable for the guard's lifetime.
struct Unchangeable
{
    QStringList paths;
    bool active = true;

    explicit Unchangeable(const QStringList& list)
    {
        for (const QString& path : list) {
            if (!setImmutable(path, true)) {
                active = false;
                break;
            }
            paths << path;
        }
    }
    ~Unchangeable()
    {
        for (const QString& path : paths)
            setImmutable(path, false);
    }
};

// How long the longest turn of this thread's event loop took while the work ran from it, measured as
// the print run's test does.
qint64 longestEventLoopTurnDuring(const std::function<void()>& work)
{
    QEventLoop loop;
    EventLoopTurns turns;
    QTimer::singleShot(0, &loop, [&] {
        work();
        loop.quit();
    });
    loop.exec();
    turns.stop();
    return turns.longestMilliseconds();
}

// Another program adds addresses to the store and ends without copying its write-ahead log into the
// file, as a killed one would: the rows are committed, but only in the log.
bool addRowsLeftInTheLog(const QString& storeFile, const QStringList& names)
{
    QProcess python;
    python.start(QStringLiteral("python3"),
                 QStringList{QStringLiteral("-c"),
                             QStringLiteral(
                                 "import os, sqlite3, sys\n"
                                 "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                                 "c.execute('PRAGMA wal_autocheckpoint = 0')\n"
                                 "for name in sys.argv[2:]:\n"
                                 "    c.execute('INSERT INTO AddressData (familyName, namekana) VALUES (?, ?)', (name, name))\n"
                                 "os._exit(0)\n"),
                             storeFile}
                     + names);
    return python.waitForFinished(60000) && python.exitCode() == 0;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Overwrites part of the file with bytes no SQLite page holds.
void spoil(const QString& path, qint64 offset, qint64 length)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(offset));
    ASSERT_EQ(file.write(QByteArray(length, '\x5a')), length);
}

QStringList sortedFamilyNames(const QList<KRAddressDataInfo>& list)
{
    QStringList names;
    for (const KRAddressDataInfo& info : list)
        names << info.nameSet().givenName().familyName();
    names.sort();
    return names;
}

mode_t modeOf(const QString& path)
{
    struct stat info
    {
    };
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

}  // namespace

TEST(KRAddressStoreAccess, aStoreLockedByAnotherProgramIsReportedBusyWithoutStoppingTheInterface)
{
    StoredBook stored;
    // Another program takes the write lock and keeps it until its input closes.
    StoreWriteLockHolder holder(stored.file);
    ASSERT_TRUE(holder.holds());

    KRAddressDataManager book(QUrl::fromLocalFile(stored.folder));
    ASSERT_EQ(book.registeredAddressList().size(), 2);
    const BackgroundWrite busy(book, addresses({"c"}));
    EXPECT_EQ(busy.outcome, Outcome::Busy);
    EXPECT_LE(busy.elapsedMs, KRAddressStore::busyTimeoutMilliseconds + 3000);
    // Waiting for the store on the calling thread would stall it for the whole busy wait.
    EXPECT_LT(busy.longestStallMs, KRAddressStore::busyTimeoutMilliseconds / 4);
    EXPECT_EQ(book.registeredAddressList().size(), 2);

    ASSERT_TRUE(holder.release());
    const BackgroundWrite free(book, addresses({"c"}));
    EXPECT_EQ(free.outcome, Outcome::Stored);
    EXPECT_EQ(book.registeredAddressList().size(), 3);
}

TEST(KRAddressStoreAccess, editsOfAStoreLockedByAnotherProgramFailAtOnceAsBusyAndGoThroughOnceItIsFree)
{
    StoredBook stored;
    StoreWriteLockHolder holder(stored.file);
    ASSERT_TRUE(holder.holds());
    KRAddressDataManager book(QUrl::fromLocalFile(stored.folder));
    ASSERT_EQ(book.registeredAddressList().size(), 2);

    struct Write
    {
        const char* name;
        std::function<bool()> run;
    };
    const auto renamedFirst = [&book] {
        KRAddressDataInfo first = book.registeredAddressList().first();
        first.nameSet().givenName().setFamilyName(QStringLiteral("renamed"));
        return first;
    };
    const Write writes[] = {
        {"edit", [&] { return book.editAddressDataWithAddressInfo(renamedFirst()); }},
        {"edit of a list", [&] { return book.editAddressDataWithAddressInfoList({renamedFirst()}); }},
        {"delete", [&] { return book.deleteAddresDataAtIndexes({1}); }},
        {"new address",
         [&] {
             KRAddressDataInfo added = addresses({"c"}).first();
             return book.registerAddressDataWithAddressInfo(added);
         }},
        {"sender", [&] { return book.registerSenderDataWithSenderDataInfo(KRSenderDataInfo()); }},
        {"font", [&] { return book.registerAddressFontDataWithFontDataInfo(KRFontDataInfo()); }},
    };
    for (const Write& write : writes) {
        SCOPED_TRACE(write.name);
        bool written = true;
        const qint64 longestTurn = longestEventLoopTurnDuring([&] { written = write.run(); });
        EXPECT_FALSE(written);
        EXPECT_EQ(book.lastWriteOutcome(), Outcome::Busy);
        // The interface thread's connection gives up after its short wait; one that waited as long as a
        // worker's would hold the window still for seconds. A busy machine stretches a turn, never that far.
        EXPECT_LT(longestTurn, KRAddressStore::busyTimeoutMilliseconds / 4);
        EXPECT_EQ(sortedFamilyNames(book.registeredAddressList()), (QStringList{"a", "b"}));
    }

    ASSERT_TRUE(holder.release());
    for (const Write& write : writes) {
        SCOPED_TRACE(write.name);
        EXPECT_TRUE(write.run());
        EXPECT_EQ(book.lastWriteOutcome(), Outcome::Stored);
    }
    EXPECT_EQ(sortedFamilyNames(book.registeredAddressList()), (QStringList{"c", "renamed"}));
}

TEST(KRAddressStoreAccess, aStoreThatCannotBeWrittenOpensReadOnlyWithItsRows)
{
    struct Case
    {
        const char* name;
        bool folderLocked;
        bool fileLocked;
    };
    for (const Case c : {Case{"folder and file", true, true}, Case{"folder", true, false}, Case{"file", false, true}}) {
        SCOPED_TRACE(c.name);
        StoredBook stored;
        QStringList locked;
        if (c.fileLocked)
            locked << stored.file;
        if (c.folderLocked)
            locked << stored.folder;
        const Unchangeable guard(locked);
        if (!guard.active)
            GTEST_SKIP() << "this file system or user cannot make files unchangeable";

        KRAddressDataManager book(QUrl::fromLocalFile(stored.folder));
        EXPECT_TRUE(book.isOnReadOnlyLocation());
        EXPECT_EQ(book.registeredAddressList().size(), 2);
        EXPECT_FALSE(book.registerAddressDataWithAddressInfoList(addresses({"c"})));
        EXPECT_EQ(BackgroundWrite(book, addresses({"c"})).outcome, Outcome::ReadOnly);
        book.closeStore();
        EXPECT_EQ(QDir(stored.folder).entryList(QDir::Files), QStringList{KRAddressStore::storeFileName});
    }

    // A folder that cannot be written and holds no store yet: an empty book that says so.
    QTemporaryDir dir;
    const Unchangeable guard({dir.path()});
    if (!guard.active)
        GTEST_SKIP() << "this file system or user cannot make files unchangeable";
    KRAddressDataManager book(QUrl::fromLocalFile(dir.path()));
    EXPECT_TRUE(book.hasStore());
    EXPECT_TRUE(book.isOnReadOnlyLocation());
    EXPECT_TRUE(book.registeredAddressList().isEmpty());
}

TEST(KRAddressStoreAccess, aReadOnlyStoreShowsTheRowsLeftInItsWriteAheadLogAndStaysAsItWas)
{
    StoredBook stored;
    ASSERT_TRUE(addRowsLeftInTheLog(stored.file, {"c", "d"}));
    const QString log = stored.file + QStringLiteral("-wal");
    ASSERT_GT(QFileInfo(log).size(), 0);
    const QByteArray file = contentOf(stored.file);
    const QByteArray logged = contentOf(log);
    const QStringList entries = QDir(stored.folder).entryList(QDir::Files);

    QStringList locked{stored.file, log, stored.folder};
    if (QFileInfo::exists(stored.file + QStringLiteral("-shm")))
        locked << stored.file + QStringLiteral("-shm");
    const Unchangeable guard(locked);
    if (!guard.active)
        GTEST_SKIP() << "this file system or user cannot make files unchangeable";
    KRAddressDataManager book(QUrl::fromLocalFile(stored.folder));
    EXPECT_TRUE(book.isOnReadOnlyLocation());
    EXPECT_FALSE(book.isDamaged());
    EXPECT_EQ(sortedFamilyNames(book.registeredAddressList()), (QStringList{"a", "b", "c", "d"}));
    EXPECT_FALSE(book.registerAddressDataWithAddressInfoList(addresses({"e"})));
    EXPECT_EQ(book.lastWriteOutcome(), Outcome::ReadOnly);
    book.closeStore();
    EXPECT_EQ(contentOf(stored.file), file);
    EXPECT_EQ(contentOf(log), logged);
    EXPECT_EQ(QDir(stored.folder).entryList(QDir::Files), entries);
}

TEST(KRAddressStoreAccess, aDamagedStoreSaysSoReadsEmptyAndIsNeverWritten)
{
    struct Case
    {
        const char* name;
        qint64 offset;  // where the damage starts, in bytes
    };
    // The first page holds the file's header and the table list; the rows lie in later pages.
    const qint64 pageSize = 4096;
    for (const Case c : {Case{"header", 0}, Case{"rows", pageSize}}) {
        SCOPED_TRACE(c.name);
        StoredBook stored;
        spoil(stored.file, c.offset, QFileInfo(stored.file).size() - c.offset);
        const QByteArray damaged = contentOf(stored.file);

        KRAddressDataManager book(QUrl::fromLocalFile(stored.folder));
        EXPECT_TRUE(book.hasStore());
        EXPECT_TRUE(book.registeredAddressList().isEmpty());
        EXPECT_TRUE(book.isDamaged());
        EXPECT_FALSE(book.registerAddressDataWithAddressInfoList(addresses({"c"})));
        EXPECT_EQ(book.lastWriteOutcome(), Outcome::ReadOnly);
        EXPECT_FALSE(book.registerSenderDataWithSenderDataInfo(KRSenderDataInfo()));
        EXPECT_EQ(BackgroundWrite(book, addresses({"c"})).outcome, Outcome::ReadOnly);
        book.closeStore();
        EXPECT_EQ(contentOf(stored.file), damaged);
    }
}

TEST(KRAddressStoreAccess, wideModesOfTheUsersOwnStoreAreNarrowed)
{
    struct Case
    {
        const char* name;
        bool otherOwner;
        mode_t folderAfter;
        mode_t fileAfter;
    };
    const Case cases[] = {
        {"own", false, 0700, 0600},
        {"another user's", true, 0755, 0644},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoredBook stored;
        ASSERT_EQ(::chmod(QFile::encodeName(stored.folder).constData(), 0755), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(stored.file).constData(), 0644), 0);
        if (c.otherOwner) {
            if (::geteuid() != 0)
                continue;  // only the superuser can give a file away
            ASSERT_EQ(::chown(QFile::encodeName(stored.folder).constData(), 65534, 65534), 0);
            ASSERT_EQ(::chown(QFile::encodeName(stored.file).constData(), 65534, 65534), 0);
        }
        KRAddressDataManager book(QUrl::fromLocalFile(stored.folder));
        EXPECT_TRUE(book.hasStore());
        EXPECT_EQ(modeOf(stored.folder), c.folderAfter);
        EXPECT_EQ(modeOf(stored.file), c.fileAfter);
    }
}

// A book its owner made read-only (folder 555, file 444) stays read-only: opened by its owner it says
// so and takes nothing, and only the access of others is taken away. The superuser writes whatever
// the modes say, so there the owner is another user, whose run of the helper program opens the book.
TEST(KRAddressStoreAccess, aBookItsOwnerMadeReadOnlyStaysReadOnly)
{
    StoredBook stored;
    const QByteArray folder = QFile::encodeName(stored.folder);
    const QByteArray file = QFile::encodeName(stored.file);
    ASSERT_EQ(::chmod(file.constData(), 0444), 0);
    ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
    if (::geteuid() == 0) {
        constexpr uid_t owner = 65534;
        ASSERT_EQ(::chmod(QFile::encodeName(stored.dir.path()).constData(), 0755), 0);
        ASSERT_EQ(::chown(folder.constData(), owner, owner), 0);
        ASSERT_EQ(::chown(file.constData(), owner, owner), 0);
        QProcess child;
        child.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(owner) != 0 || ::setuid(owner) != 0)
                ::_exit(3);
        });
        child.start(QStringLiteral(ADDRESSBOOK_CHILD), {QStringLiteral("add"), stored.folder});
        ASSERT_TRUE(child.waitForFinished(-1));
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        EXPECT_EQ(child.readAllStandardOutput().toStdString(), "read-only\nrefused\n");
    } else {
        KRAddressDataManager book(QUrl::fromLocalFile(stored.folder));
        EXPECT_TRUE(book.isOnReadOnlyLocation());
        EXPECT_FALSE(book.registerAddressDataWithAddressInfoList(addresses({"c"})));
    }
    EXPECT_EQ(modeOf(stored.folder), mode_t(0500));
    EXPECT_EQ(modeOf(stored.file), mode_t(0400));
    EXPECT_EQ(QDir(stored.folder).entryList(QDir::Files), QStringList{KRAddressStore::storeFileName});
    ::chmod(folder.constData(), 0700);
}

// A run as root keeping a user's HOME makes no store folder in that home: its book is empty and
// read-only. A folder for the store an earlier such run left there is the user's to meet: the user's
// book opens read-only and says whose folder it is.
TEST(KRAddressStoreAccess, aRunKeepingAnotherUsersHomeMakesNoStoreThereAndTheUserIsToldWhose)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a home of another user is made by root";
    constexpr uid_t user = 65534;
    QTemporaryDir home;
    const QByteArray homeName = QFile::encodeName(home.path());
    ASSERT_EQ(::chown(homeName.constData(), user, user), 0);
    ASSERT_EQ(::chmod(homeName.constData(), 0755), 0);
    const QString folder = home.filePath(QStringLiteral(".local/share/Varnel/Lumicraft/Database"));

    KRAddressDataManager book(QUrl::fromLocalFile(folder));
    EXPECT_TRUE(book.isOnReadOnlyLocation());
    EXPECT_TRUE(book.registeredAddressList().isEmpty());
    book.closeStore();
    EXPECT_TRUE(QDir(home.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
    QProcess child;
    child.setChildProcessModifier([] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0)
            ::_exit(3);
    });
    child.start(QStringLiteral(ADDRESSBOOK_CHILD), {QStringLiteral("add"), folder});
    ASSERT_TRUE(child.waitForFinished(-1));
    const QString told = QString::fromUtf8(child.readAllStandardError());
    EXPECT_EQ(child.exitCode(), 0) << told.toStdString();
    EXPECT_EQ(child.readAllStandardOutput().toStdString(), "read-only\nrefused\n");
    EXPECT_TRUE(told.contains(QStringLiteral("%1 belongs to root").arg(folder))) << told.toStdString();
}
