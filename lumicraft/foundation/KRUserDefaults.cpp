#include "KRUserDefaults.h"

#include "KRFileReplacement.h"
#include "WNLog.h"
#include "WNPropertyListSerialization.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutexLocker>
#include <QStandardPaths>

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

}  // namespace

KRUserDefaults::KRUserDefaults(const QString& filePath)
    : mPath(filePath)
{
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
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<KRUserDefaults>> suites;
    const QString path = pathForSuite(suiteName);
    QMutexLocker locker(&mutex);
    auto& suite = suites[path];
    if (!suite)
        suite = std::make_shared<KRUserDefaults>(path);
    return suite;
}

QVariant KRUserDefaults::objectForKey(const QString& key) const
{
    const QVariantMap stored = storedValues();
    if (const auto found = stored.constFind(key); found != stored.constEnd())
        return *found;
    QMutexLocker locker(&mMutex);
    return mRegistered.value(key);
}

bool KRUserDefaults::hasStoredValueForKey(const QString& key) const
{
    return storedValues().contains(key);
}

bool KRUserDefaults::setObject(const QVariant& value, const QString& key)
{
    // A value the file already holds is not written again (no lock, no rename, no sync).
    const QVariantMap stored = storedValues();
    if (value.isValid() ? stored.contains(key) && stored.value(key) == value : !stored.contains(key))
        return true;
    if (value.isValid()
        && WNPropertyListSerialization::dataWithPropertyList(QVariantMap{{key, value}},
                                                             WNPropertyListSerialization::Format::Xml)
               .isEmpty())
        return false;
    return writeLocked([&](QVariantMap& values) {
        if (value.isValid())
            values.insert(key, value);
        else
            values.remove(key);
        return true;
    });
}

bool KRUserDefaults::update(const QString& key, const std::function<QVariant(const QVariant& current)>& change)
{
    return writeLocked([&](QVariantMap& values) {
        QVariant current = values.value(key);
        if (!values.contains(key)) {
            QMutexLocker locker(&mMutex);
            current = mRegistered.value(key);
        }
        const QVariant changed = change(current);
        if (changed.isValid())
            values.insert(key, changed);
        else
            values.remove(key);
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
            moveCorruptFileAside();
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
    if (readOk && (!S_ISREG(info.st_mode) || info.st_size > kMaxFileBytes)) {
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

bool KRUserDefaults::writeLocked(const std::function<bool(QVariantMap& values)>& change)
{
    if (!ensureFolder())
        return false;
    FileLock lock(mPath + QStringLiteral(".lock"));
    if (!lock.isLocked())
        return false;
    // Every writer holds the lock: a hidden file of a replace now is what a killed writer left.
    KRFileReplacement::removeLeftovers(mPath);
    QVariantMap values;
    FileIdentity identity;
    switch (readFile(&values, &identity)) {
    case ReadResult::Unreadable: return false;  // never replace a file that could not be read
    case ReadResult::Corrupt:
        moveCorruptFileAside();
        values.clear();
        break;
    case ReadResult::Read:
    case ReadResult::Missing: break;
    }
    if (!change(values))
        return false;
    if (!writeFile(values))
        return false;
    QMutexLocker locker(&mMutex);
    mHasCache = false;
    return true;
}

bool KRUserDefaults::ensureFolder() const
{
    const QString folder = QFileInfo(mPath).absolutePath();
    const QByteArray native = QFile::encodeName(folder);
    if (!QFileInfo(folder).isDir()) {
        QDir().mkpath(QFileInfo(folder).absolutePath());
        if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return QFileInfo(folder).isDir();
}

bool KRUserDefaults::writeFile(const QVariantMap& values) const
{
    const QByteArray data = WNPropertyListSerialization::dataWithPropertyList(values, WNPropertyListSerialization::Format::Xml);
    if (data.isEmpty())
        return false;
    // What the reader would refuse is never written: that would lose every key at the next read.
    if (data.size() > kMaxFileBytes) {
        WNLog::sharedObject().writeLog(QStringLiteral("E:The settings file %1 would grow to %2 bytes, past the %3 it may hold; "
                                                      "the change was not stored.")
                                           .arg(mPath)
                                           .arg(data.size())
                                           .arg(kMaxFileBytes));
        return false;
    }
    return KRFileReplacement::replace(mPath, mode_t(0600),
                                      [&](int fd) { return KRFileReplacement::writeAll(fd, data.constData(), data.size()); });
}

void KRUserDefaults::moveCorruptFileAside() const
{
    const QString aside
        = mPath + QStringLiteral(".corrupt-") + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    ::rename(QFile::encodeName(mPath).constData(), QFile::encodeName(aside).constData());
}
