#include "WNLog.h"

#include "WNDebugObject.h"
#include "WNLogFile.h"
#include "WNPropertyListSerialization.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

#include <cstdio>
#include <unistd.h>

namespace {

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
    QString path;
    mFile = WNLogFile::create(QStringLiteral("%1/log_%2").arg(folder.toString(), created), &path);
    if (mFile)
        mLogPath = path;
}

WNLog::~WNLog() = default;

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
        appendToFile(levelled.text);
}

void WNLog::appendToFile(const QString& text)
{
    if (!mFile)
        mFile = WNLogFile::open(*mLogPath);
    if (!mFile)
        return;
    const QString time = QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("MMM d HH':'mm':'ss"));
    QString lines = QStringLiteral("%1 : %2\n").arg(time, text);
    if (mUnwrittenNotice)
        lines.prepend(QStringLiteral("%1 : %2\n").arg(time, *mUnwrittenNotice));
    QString failure;
    switch (mFile->append(lines.toUtf8(), &failure)) {
    case WNLogFile::Outcome::written: mUnwrittenNotice.reset(); break;
    case WNLogFile::Outcome::removed: break;
    case WNLogFile::Outcome::failed:
        if (!mUnwrittenNotice) {
            mUnwrittenNotice = QStringLiteral("The log file %1 could not be written (%2); until it can be, lines go to "
                                              "standard error only.")
                                   .arg(*mLogPath, failure);
            writeToConsole(*mUnwrittenNotice);
        }
        break;
    }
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
    if (path == mLogPath)
        return;
    mLogPath = path;
    mFile.reset();
    mUnwrittenNotice.reset();
}

QString WNLog::processName()
{
    return QString::fromLocal8Bit(program_invocation_short_name);
}
