#include "WNLog.h"

#include "WNDebugObject.h"
#include "WNOutsideFile.h"
#include "WNPropertyListSerialization.h"
#include "WNSaveFile.h"
#include "WNWriteTarget.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// The largest log file that still takes lines; every line rewrites the whole file.
constexpr qint64 kMaxLogFileBytes = qint64(1) << 30;

struct LevelledMessage
{
    unsigned long long level;
    QString text;
};

LevelledMessage splitLevel(const QString& message)
{
    static const struct
    {
        QLatin1StringView prefix;
        unsigned long long level;
    } prefixes[] = {
        {QLatin1StringView("D:"), 1}, {QLatin1StringView("I:"), 4}, {QLatin1StringView("N:"), 4},
        {QLatin1StringView("W:"), 4}, {QLatin1StringView("E:"), 5},
    };
    for (const auto& entry : prefixes) {
        if (message.startsWith(entry.prefix))
            return {entry.level, message.mid(entry.prefix.size())};
    }
    return {1, message};
}

unsigned long long unsignedValue(const QVariant& number)
{
    switch (number.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return static_cast<unsigned long long>(static_cast<long long>(number.toDouble()));
    case QMetaType::Bool: return number.toBool() ? 1 : 0;
    default: return static_cast<unsigned long long>(number.toLongLong());
    }
}

// Writes text to path atomically, keeping the file readable by the user only.
bool writeAtomically(const QString& path, const QString& text)
{
    const std::optional<QString> target = WNWriteTarget::saveFilePath(path);
    if (!target)
        return false;
    QSaveFile file(*target);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(kOwnerOnly);
    file.write(text.toUtf8());
    return WNSaveFile::commit(file);
}

// Makes this run's log file, empty and readable by the user only, without following a link at its
// name: the names are predictable, and in a folder others may write (a shared sticky folder such as
// /tmp) anyone may put a link there to a file of the user's. A file of the user's own that stands
// there under no other name (an earlier run's of the same second) is emptied; anything else is
// refused.
bool createLogFile(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) {
        fd = ::open(native.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat info
        {
        };
        const bool own = fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::getuid()
            && info.st_nlink == 1 && ::ftruncate(fd, 0) == 0;
        if (fd >= 0 && !own) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

void writeToConsole(const QString& text)
{
    const QString stamp = QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    const QByteArray line
        = QStringLiteral("%1 %2[%3] %4\n").arg(stamp, WNLog::processName(), QString::number(::getpid()), text).toUtf8();
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}

}  // namespace

WNLog::WNLog(const QString& settingsPath)
{
    const std::optional<QVariantMap> settings = WNDebugObject::loadSettings(settingsPath);
    if (!settings)
        return;
    const QVariant level = settings->value(QStringLiteral("logLevel"));
    if (!WNPropertyListSerialization::isNumber(level))
        return;
    mLogLevel = unsignedValue(level);

    const QVariant folder = settings->value(QStringLiteral("logPath"));
    if (folder.typeId() != QMetaType::QString || !QFileInfo::exists(folder.toString()))
        return;
    const QString created = QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("yyyy-MM-dd-HHmmss"));
    const QString path = QStringLiteral("%1/log_%2").arg(folder.toString(), created);
    if (createLogFile(path))
        mLogPath = path;
}

WNLog& WNLog::sharedObject()
{
    static WNLog shared(WNDebugObject::settingsPath());
    return shared;
}

void WNLog::writeLog(const QString& message)
{
    std::lock_guard lock(mMutex);
    if (mLogLevel == 0)
        return;
    const LevelledMessage levelled = splitLevel(message);
    if (levelled.level < mLogLevel)
        return;
    writeToConsole(levelled.text);
    if (mLogPath)
        appendToFile(*mLogPath, levelled.text);
}

void WNLog::appendToFile(const QString& path, const QString& text)
{
    // Opened without blocking: a pipe or a device put at the path (or a link to one) drops the line
    // instead of holding the writer, often the interface thread, until someone writes to it.
    const std::optional<QByteArray> bytes = WNOutsideFile::readBytes(path, kMaxLogFileBytes);
    if (!bytes)
        return;
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString content = decoder.decode(*bytes);
    if (decoder.hasError())
        return;
    const QString time = QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("MMM d HH':'mm':'ss"));
    content += QStringLiteral("%1 : %2\n").arg(time, text);
    writeAtomically(path, content);
}

unsigned long long WNLog::logLevel() const
{
    std::lock_guard lock(mMutex);
    return mLogLevel;
}

void WNLog::setLogLevel(unsigned long long level)
{
    std::lock_guard lock(mMutex);
    mLogLevel = level;
}

std::optional<QString> WNLog::logPath() const
{
    std::lock_guard lock(mMutex);
    return mLogPath;
}

void WNLog::setLogPath(const std::optional<QString>& path)
{
    std::lock_guard lock(mMutex);
    mLogPath = path;
}

QString WNLog::processName()
{
    return QString::fromLocal8Bit(program_invocation_short_name);
}
