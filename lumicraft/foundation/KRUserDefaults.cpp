#include "KRUserDefaults.h"

#include "KRFileReplacement.h"
#include "KRLocalization.h"
#include "KRUsersFolder.h"
#include "WNLog.h"
#include "WNPropertyListSerialization.h"
#include "WNWriteTarget.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QThreadPool>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Holds an exclusive lock on the suite's lock file for its lifetime.
class FileLock
{
public:
    explicit FileLock(const QString& path)
    {
        mFd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (mFd < 0)
            return;
        int result = 0;
        do {
            result = ::flock(mFd, LOCK_EX);
        } while (result != 0 && errno == EINTR);
        if (result != 0) {
            ::close(mFd);
            mFd = -1;
        }
    }
    ~FileLock()
    {
        if (mFd >= 0) {
            ::flock(mFd, LOCK_UN);
            ::close(mFd);
        }
    }
    bool isLocked() const { return mFd >= 0; }

private:
    int mFd = -1;
};

void putValue(QVariantMap& values, const QString& key, const QVariant& value)
{
    if (value.isValid())
        values.insert(key, value);
    else
        values.remove(key);
}

// An invalid value (a removal) always has one.
bool hasPropertyListForm(const QVariant& value, const QString& key)
{
    return !value.isValid()
        || !WNPropertyListSerialization::dataWithPropertyList(QVariantMap{{key, value}}, WNPropertyListSerialization::Format::Xml)
                .isEmpty();
}

// The shared objects of suiteNamed(), by file path; they live as long as the process.
struct Suites
{
    QMutex mutex;
    QHash<QString, std::shared_ptr<KRUserDefaults>> byPath;
};

Suites& suites()
{
    static Suites shared;
    return shared;
}

// The one thread that writes values set in the background, in the order they were set.
QThreadPool& writerThread()
{
    static QThreadPool pool;
    static const bool oneThread = [] {
        pool.setMaxThreadCount(1);
        return true;
    }();
    Q_UNUSED(oneThread);
    return pool;
}

// Whether the running user may make entries in the folder or, while there is none, in the nearest
// folder above it that exists (where the missing ones would be made).
bool canWriteIn(const QString& folder)
{
    QString existing = QDir::cleanPath(folder);
    while (!QFileInfo::exists(existing) && existing != QStringLiteral("/"))
        existing = QFileInfo(existing).path();
    return ::access(QFile::encodeName(existing).constData(), W_OK | X_OK) == 0;
}

// Whether the running user may open the file with `mode` (access(2) bits), or nothing stands there.
bool canOpenOrIsMissing(const QString& path, int mode)
{
    return ::access(QFile::encodeName(path).constData(), mode) == 0 || errno == ENOENT;
}

}  // namespace

KRUserDefaults::KRUserDefaults(const QString& filePath)
    : mPath(filePath)
{
}

KRUserDefaults::~KRUserDefaults()
{
    waitForPendingWrites();
}

QString KRUserDefaults::pathForSuite(const QString& suiteName)
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(config) + QStringLiteral("/Varnel/") + suiteName + QStringLiteral(".plist");
}

std::shared_ptr<KRUserDefaults> KRUserDefaults::suiteNamed(const QString& suiteName)
{
    Suites& shared = suites();
    const QString path = pathForSuite(suiteName);
    QMutexLocker locker(&shared.mutex);
    auto& suite = shared.byPath[path];
    if (!suite)
        suite = std::make_shared<KRUserDefaults>(path);
    return suite;
}

QVariant KRUserDefaults::objectForKey(const QString& key) const
{
    const QVariantMap stored = storedValues();
    QMutexLocker locker(&mMutex);
    if (const auto pending = mPending.constFind(key); pending != mPending.constEnd() && pending->value.isValid())
        return pending->value;
    if (const auto found = stored.constFind(key); found != stored.constEnd() && !mPending.contains(key))
        return *found;
    return mRegistered.value(key);
}

bool KRUserDefaults::hasStoredValueForKey(const QString& key) const
{
    const QVariantMap stored = storedValues();
    QMutexLocker locker(&mMutex);
    if (const auto pending = mPending.constFind(key); pending != mPending.constEnd())
        return pending->value.isValid();
    return stored.contains(key);
}

bool KRUserDefaults::answersValue(const QVariant& value, const QString& key) const
{
    const QVariantMap stored = storedValues();
    QMutexLocker locker(&mMutex);
    const auto pending = mPending.constFind(key);
    const bool present = pending != mPending.constEnd() ? pending->value.isValid() : stored.contains(key);
    if (!value.isValid() || !present)
        return value.isValid() == present;
    return (pending != mPending.constEnd() ? pending->value : stored.value(key)) == value;
}

bool KRUserDefaults::setObject(const QVariant& value, const QString& key, WNError* error)
{
    // A value reads already answer is not written again (no lock, no rename, no sync).
    if (answersValue(value, key))
        return true;
    if (!hasPropertyListForm(value, key))
        return WNError::fail(error, 1, QStringLiteral("The value of \"%1\" cannot be stored in the settings.").arg(key));
    return writeLocked(
        [&](QVariantMap& values) {
            putValue(values, key, value);
            return true;
        },
        error);
}

bool KRUserDefaults::setObjectInBackground(const QVariant& value, const QString& key)
{
    if (answersValue(value, key))
        return true;
    if (!hasPropertyListForm(value, key))
        return false;
    {
        QMutexLocker locker(&mMutex);
        mPending.insert(key, PendingValue{value, ++mPendingGeneration});
        if (mWriterRunning)
            return true;  // the running writer takes it along
        mWriterRunning = true;
    }
    // What is pending when the program ends is written before the application object goes.
    static const bool flushedAtExit = [] {
        qAddPostRoutine(&KRUserDefaults::waitForAllPendingWrites);
        return true;
    }();
    Q_UNUSED(flushedAtExit);
    writerThread().start([this] { writePendingValues(); });
    return true;
}

void KRUserDefaults::writePendingValues()
{
    for (;;) {
        {
            QMutexLocker locker(&mMutex);
            if (mPending.isEmpty()) {
                mWriterRunning = false;
                mWriterEnded.wakeAll();
                return;
            }
        }
        if (!writeLocked([](QVariantMap&) { return true; })) {
            // Retrying could not end; reads go back to what the file holds.
            QMutexLocker locker(&mMutex);
            const QStringList keys = mPending.keys();
            mPending.clear();
            locker.unlock();
            WNLog::sharedObject().writeLog(
                QStringLiteral("E:The settings file %1 could not be written; the keys %2 were not stored.")
                    .arg(mPath, keys.join(QStringLiteral(", "))));
        }
    }
}

void KRUserDefaults::waitForPendingWrites()
{
    QMutexLocker locker(&mMutex);
    while (mWriterRunning)
        mWriterEnded.wait(&mMutex);
}

void KRUserDefaults::waitForAllPendingWrites()
{
    Suites& shared = suites();
    QList<std::shared_ptr<KRUserDefaults>> all;
    {
        QMutexLocker locker(&shared.mutex);
        all = shared.byPath.values();
    }
    for (const std::shared_ptr<KRUserDefaults>& suite : all)
        suite->waitForPendingWrites();
}

bool KRUserDefaults::update(const QString& key, const std::function<QVariant(const QVariant& current)>& change)
{
    return writeLocked([&](QVariantMap& values) {
        QVariant current = values.value(key);
        if (!values.contains(key)) {
            QMutexLocker locker(&mMutex);
            current = mRegistered.value(key);
        }
        putValue(values, key, change(current));
        return true;
    });
}

void KRUserDefaults::registerDefaults(const QVariantMap& defaults)
{
    QMutexLocker locker(&mMutex);
    mRegistered.insert(defaults);
}

QVariantMap KRUserDefaults::storedValues() const
{
    struct stat info
    {
    };
    const bool exists = ::stat(QFile::encodeName(mPath).constData(), &info) == 0;
    const FileIdentity current{exists ? quint64(info.st_dev) : 0, exists ? quint64(info.st_ino) : 0,
                               exists ? qint64(info.st_size) : -1,
                               exists ? qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec : 0};
    {
        QMutexLocker locker(&mMutex);
        if (mHasCache && mCachedIdentity == current)
            return mCachedValues;
    }
    QVariantMap values;
    FileIdentity identity;
    if (readFile(&values, &identity) == ReadResult::Corrupt) {
        // Only under the lock can a corrupt file be told apart from one being replaced.
        FileLock lock(mPath + QStringLiteral(".lock"));
        if (readFile(&values, &identity) == ReadResult::Corrupt) {
            moveCorruptFileAside(mPath);
            values.clear();
            identity = FileIdentity{};
        }
    }
    QMutexLocker locker(&mMutex);
    mCachedValues = values;
    mCachedIdentity = identity;
    mHasCache = true;
    return values;
}

KRUserDefaults::ReadResult KRUserDefaults::readFile(QVariantMap* values, FileIdentity* identity) const
{
    const QByteArray native = QFile::encodeName(mPath);
    values->clear();
    *identity = FileIdentity{};
    // Not blocking on a pipe; anything but a regular file of a settings file's size is no settings file.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Unreadable;
    struct stat info
    {
    };
    QByteArray data;
    bool readOk = ::fstat(fd, &info) == 0;
    if (readOk && !S_ISREG(info.st_mode)) {
        ::close(fd);
        return ReadResult::NotRegular;
    }
    if (readOk && info.st_size > kMaxFileBytes) {
        ::close(fd);
        return ReadResult::Corrupt;
    }
    if (readOk) {
        char buffer[65536];
        while (data.size() <= kMaxFileBytes) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                readOk = false;
            if (n <= 0)
                break;
            data.append(buffer, n);
        }
    }
    ::close(fd);
    if (!readOk)
        return ReadResult::Unreadable;
    if (data.size() > kMaxFileBytes)
        return ReadResult::Corrupt;
    *identity = FileIdentity{quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
                             qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
    const QVariant parsed = WNPropertyListSerialization::propertyListWithData(data);
    if (parsed.userType() != QMetaType::QVariantMap)
        return ReadResult::Corrupt;
    *values = parsed.toMap();
    return ReadResult::Read;
}

bool KRUserDefaults::writeLocked(const std::function<bool(QVariantMap& values)>& change, WNError* error)
{
    if (!ensureFolder())
        return failWrite(error, QStringLiteral("\"%1\" could not be written: its folder cannot be made.").arg(mPath));
    FileLock lock(mPath + QStringLiteral(".lock"));
    if (!lock.isLocked())
        return failWrite(error, QStringLiteral("\"%1\" could not be written: its lock file cannot be made.").arg(mPath));
    // Every writer holds the lock: a hidden file of a replace now is what a killed writer left.
    KRFileReplacement::removeLeftovers(mPath);
    QVariantMap values;
    FileIdentity identity;
    const ReadResult read = readFile(&values, &identity);
    switch (read) {
    case ReadResult::Unreadable:  // never replace a file that could not be read
        return failWrite(error, QStringLiteral("\"%1\" cannot be read, so it was not written over.").arg(mPath));
    case ReadResult::NotRegular: return failWrite(error, WNWriteTarget::refusalMessage(mPath));
    case ReadResult::Corrupt:
        moveCorruptFileAside(mPath);
        values.clear();
        break;
    case ReadResult::Read:
    case ReadResult::Missing: break;
    }
    // Every value still pending goes along, and the change comes after them.
    QHash<QString, PendingValue> pending;
    {
        QMutexLocker locker(&mMutex);
        pending = mPending;
    }
    const QVariantMap inFile = values;
    for (auto entry = pending.cbegin(); entry != pending.cend(); ++entry)
        putValue(values, entry.key(), entry->value);
    if (!change(values))
        return false;
    // A file that already holds every value is left as it is (no rename, no sync).
    if ((read != ReadResult::Read || values != inFile) && !writeFile(values, error))
        return false;
    QMutexLocker locker(&mMutex);
    for (auto entry = pending.cbegin(); entry != pending.cend(); ++entry) {
        const auto now = mPending.constFind(entry.key());
        if (now != mPending.constEnd() && now->generation == entry->generation)
            mPending.erase(now);
    }
    mHasCache = false;
    return true;
}

bool KRUserDefaults::ensureFolder() const
{
    const QString folder = QFileInfo(mPath).absolutePath();
    const QByteArray native = QFile::encodeName(folder);
    if (!QFileInfo(folder).isDir()) {
        // Made only inside a folder of the user's own (KRUsersFolder), the settings folder 0700.
        if (KRUsersFolder::belongsToAnotherUser(folder) || !KRUsersFolder::make(QFileInfo(folder).absolutePath()))
            return false;
        if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return QFileInfo(folder).isDir();
}

bool KRUserDefaults::writeFile(const QVariantMap& values, WNError* error) const
{
    const QByteArray data = WNPropertyListSerialization::dataWithPropertyList(values, WNPropertyListSerialization::Format::Xml);
    if (data.isEmpty())
        return failWrite(error, QStringLiteral("\"%1\" could not be written: the values have no settings form.").arg(mPath));
    // What the reader would refuse is never written: that would lose every key at the next read.
    if (data.size() > kMaxFileBytes)
        return failWrite(error,
                         QStringLiteral("The settings file %1 would grow to %2 bytes, past the %3 it may hold; "
                                        "the change was not stored.")
                             .arg(mPath)
                             .arg(data.size())
                             .arg(kMaxFileBytes));
    int errorNumber = 0;
    if (KRFileReplacement::replace(
            mPath, mode_t(0600), [&](int fd) { return KRFileReplacement::writeAll(fd, data.constData(), data.size()); },
            &errorNumber))
        return true;
    return failWrite(error,
                     QStringLiteral("\"%1\" could not be written: %2")
                         .arg(mPath,
                              errorNumber == 0 ? QStringLiteral("its content could not be written.")
                                               : KRFileReplacement::failureReason(errorNumber, mPath)));
}

bool KRUserDefaults::failWrite(WNError* error, const QString& cause) const
{
    // What stands at the file or in its path (a folder, a pipe, a loop of links, a file taken for a
    // folder) is named first: it is what the user can put right.
    const std::optional<AnotherUsersItem> anotherUsers = anotherUsersItem();
    const QString message = WNWriteTarget::refusal(mPath).value_or(anotherUsers ? describe(*anotherUsers) : cause);
    WNLog::sharedObject().writeLog(QStringLiteral("E:") + message);
    return WNError::fail(error, 1, message);
}

std::optional<KRUserDefaults::AnotherUsersItem> KRUserDefaults::anotherUsersItem() const
{
    const QString folder = QFileInfo(mPath).absolutePath();
    const QString lock = mPath + QStringLiteral(".lock");
    const bool readable = canOpenOrIsMissing(mPath, R_OK);
    const bool writable = readable && canWriteIn(folder) && canOpenOrIsMissing(lock, R_OK | W_OK);
    if (writable)
        return std::nullopt;
    for (const QString& item : {folder, mPath, lock}) {
        const QString foreign = KRUsersFolder::anotherUsersItem(item);
        if (!foreign.isEmpty())
            return AnotherUsersItem{foreign, KRUsersFolder::ownerName(foreign), !readable};
    }
    return std::nullopt;
}

QString KRUserDefaults::describe(const AnotherUsersItem& item)
{
    // What the user can do: rename it where its folder is the user's, else ask an administrator.
    const QString folder = KRUsersFolder::renamingFolder(item.path);
    const QString advice = folder.isEmpty()
        ? KRLocalizedString(QStringLiteral("settings_of_other_user_administrator"))
        : KRLocalizedString(QStringLiteral("settings_of_other_user_rename")).arg(QDir::toNativeSeparators(folder));
    return KRLocalizedString(item.storedValuesUnread ? QStringLiteral("settings_of_other_user_unread")
                                                     : QStringLiteral("settings_of_other_user_unkept"))
        .arg(QDir::toNativeSeparators(item.path), item.owner, advice);
}

void KRUserDefaults::moveCorruptFileAside(const QString& path)
{
    const QString aside
        = path + QStringLiteral(".corrupt-") + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    ::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData());
}
