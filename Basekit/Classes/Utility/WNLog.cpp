/*
 * Turns each message into one stamped line for standard error and, while a path is set, for the
 * log file. The constructor reads level and folder from the settings; without a numeric level the
 * logger stays at level 0. writeLog strips the prefix, compares levels, writes to the console
 * first and then calls appendToFile, which opens the file if need be and keeps the notice owed
 * after a failed write. One mutex guards level, path, file and notice, and appendToFile expects it
 * to be held.
 */
#include "WNLog.h"

#include "WNDebugObject.h"
#include "WNLogFile.h"
#include "WNPropertyListSerialization.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

struct LevelledMessage
{
    unsigned long long level;
    QString text;
};

// The prefix counts only at the very start and in capitals, and a blank after it stays in the
// text: "E:disk full" gives level 5 and "disk full", while "e:disk full" is kept whole at level 1.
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
    // Going through the signed type drops the fraction (4.9 gives 4) and lets a negative number
    // wrap to a huge level that no message reaches; converting it straight to unsigned would be
    // undefined.
    case QMetaType::Float: return static_cast<unsigned long long>(static_cast<long long>(number.toDouble()));
    case QMetaType::Bool: return number.toBool() ? 1 : 0;
    default: return static_cast<unsigned long long>(number.toLongLong());
    }
}

// Whether the character would break a line of the log or hide what follows it: the control
// characters and the line and paragraph separators.
bool breaksLine(char16_t code)
{
    return code < 0x20 || (code >= 0x7f && code <= 0x9f) || code == 0x2028 || code == 0x2029;
}

// The text as one line of the log: a message may carry outside values (a path, a variable, a
// server's answer), and a newline among them must not end the line and start one that looks like
// the log's own. Each such character is written as a backslash escape: a newline as backslash and
// "n" (likewise "r", "t"), others as "x" and two hex digits, the separators as "u2028", "u2029".
QString oneLine(const QString& text)
{
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return breaksLine(c.unicode()); }))
        return text;
    QString line;
    line.reserve(text.size() + 8);
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (!breaksLine(code))
            line += c;
        else if (code == u'\n')
            line += QLatin1StringView("\\n");
        else if (code == u'\r')
            line += QLatin1StringView("\\r");
        else if (code == u'\t')
            line += QLatin1StringView("\\t");
        else if (code <= 0xff)
            line += QStringLiteral("\\x%1").arg(uint(code), 2, 16, QLatin1Char('0'));
        else
            line += QStringLiteral("\\u%1").arg(uint(code), 4, 16, QLatin1Char('0'));
    }
    return line;
}

void writeToConsole(const QString& text)
{
    const QString stamp = QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // The arguments are put in by a single arg call, so a "%1" inside the message is left as text
    // and not taken for a place to fill.
    const QByteArray line = QStringLiteral("%1 %2[%3] %4\n")
                                .arg(stamp, WNLog::processName(), QString::number(::getpid()), oneLine(text))
                                .toUtf8();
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
    QString failure;
    // mLogPath is set only once the file exists, so after a failure writeLog does not try the file
    // at all. The file is made even at level 0, ready for a later setLogLevel.
    mFile = WNLogFile::create(QStringLiteral("%1/log_%2").arg(folder.toString(), created), &path, &failure);
    if (mFile)
        mLogPath = path;
    else if (mLogLevel != 0)
        writeToConsole(QStringLiteral("No log file could be made in %1 (%2); lines go to standard error only.")
                           .arg(folder.toString(), failure));
}

// Defined here because the header only declares WNLogFile, and unique_ptr needs the complete type
// to delete it.
WNLog::~WNLog() = default;

WNLog& WNLog::sharedObject()
{
    // Initialisation is thread-safe, but nothing the constructor calls may come back to
    // sharedObject() while it runs.
    static WNLog shared(WNDebugObject::settingsPath());
    return shared;
}

void WNLog::writeLog(const QString& message)
{
    // Held through both writes, so lines from several threads keep the same order on the console
    // and in the file. The mutex is not recursive: nothing called from here may use the public
    // members that lock it.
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
    // After setLogPath there is no open file yet. Each line tries again until a regular file is
    // found at the path; until then lines go to the console only.
    if (!mFile)
        mFile = WNLogFile::open(*mLogPath);
    if (!mFile)
        return;
    const QString time = QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("MMM d HH':'mm':'ss"));
    QString lines = QStringLiteral("%1 : %2\n").arg(time, oneLine(text));
    // The notice and the new line go out in one append, so the file gets both or neither. The
    // notice carries the time of this line, not that of the failure.
    if (mUnwrittenNotice)
        lines.prepend(QStringLiteral("%1 : %2\n").arg(time, oneLine(*mUnwrittenNotice)));
    QString failure;
    // After "removed" mFile stays set, so later lines do not reopen whatever now has that name. A
    // failure is announced only when no notice is pending, so a full disk does not repeat it for
    // every line.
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
    // Setting the same path again keeps the open descriptor; dropping it would make the next line
    // look the file up by name.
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
