/*
 * Finds the program's debug settings file, reads it under strict checks and answers lookups in the
 * dictionary it holds. The path comes from the Qt application's domain and name, the bytes are
 * read through one descriptor, and the parsed map is kept in mDebugPlist. No step reports an
 * error: a failure on the way leaves mDebugPlist without a value, and the queries then give empty
 * results.
 */
#include "WNDebugObject.h"

#include "WNPropertyListSerialization.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A settings file larger than this is not a settings file.
constexpr off_t kMaxSettingsSize = 4 * 1024 * 1024;

QString userConfigFolder()
{
    // A relative XDG_CONFIG_HOME is passed over like an unset one, since it would make the path
    // depend on the working directory.
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QStringLiteral("/.config");
}

// The content of the file at path when it is a regular file of the user's own that neither group
// nor others can write; none otherwise. The file is checked on the opened descriptor, so it cannot
// be swapped between the check and the read, and a symbolic link is never followed.
std::optional<QByteArray> readOwnedFile(const QString& path)
{
    // O_NONBLOCK keeps the open from hanging on a FIFO without a writer; the regular-file test
    // below then turns it away.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat info
    {
    };
    std::optional<QByteArray> content;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()
        && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0 && info.st_size <= kMaxSettingsSize) {
        QByteArray bytes;
        char buffer[8192];
        ssize_t got = 0;
        // The file can grow after fstat, so the loop counts the bytes too. Stopping over the limit
        // leaves got > 0 and a read error leaves got < 0; the bytes are handed over just at end of
        // file, when got is 0.
        while ((got = ::read(fd, buffer, sizeof buffer)) > 0 && bytes.size() <= kMaxSettingsSize)
            bytes.append(buffer, got);
        if (got == 0)
            content = bytes;
    }
    ::close(fd);
    return content;
}

}  // namespace

WNDebugObject::WNDebugObject(const QString& settingsPath)
    : mDebugPlist(loadSettings(settingsPath))
{
}

WNDebugObject& WNDebugObject::sharedObject()
{
    // Built on the first call and kept, so the application object, domain and name must be set
    // before it; otherwise the path is empty and the process stays without settings.
    static WNDebugObject shared(settingsPath());
    return shared;
}

QString WNDebugObject::bundleIdentifier()
{
    if (!QCoreApplication::instance())
        return {};
    const QString domain = QCoreApplication::organizationDomain();
    const QString name = QCoreApplication::applicationName();
    if (domain.isEmpty() || name.isEmpty())
        return {};
    // Empty parts are dropped so that a stray dot, as in "varnel.com.", leaves no empty label.
    QStringList labels = domain.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    std::reverse(labels.begin(), labels.end());
    labels.append(name);
    return labels.join(QLatin1Char('.'));
}

QString WNDebugObject::settingsPath()
{
    const QString identifier = bundleIdentifier();
    if (identifier.isEmpty())
        return {};
    return userConfigFolder() + QStringLiteral("/Varnel/") + identifier + QStringLiteral(".debug.plist");
}

std::optional<QVariantMap> WNDebugObject::loadSettings(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    const std::optional<QByteArray> bytes = readOwnedFile(path);
    if (!bytes)
        return std::nullopt;
    const QVariant content = WNPropertyListSerialization::propertyListWithData(*bytes);
    if (content.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return content.toMap();
}

QVariant WNDebugObject::objectForKey(const QString& key) const
{
    return mDebugPlist ? mDebugPlist->value(key) : QVariant();
}

// The keys come in ascending order and allValues follows the same order, so equal indexes belong
// together.
QStringList WNDebugObject::allKeys() const
{
    return mDebugPlist ? mDebugPlist->keys() : QStringList();
}

QVariantList WNDebugObject::allValues() const
{
    return mDebugPlist ? mDebugPlist->values() : QVariantList();
}

qsizetype WNDebugObject::count() const
{
    return mDebugPlist ? mDebugPlist->size() : 0;
}

QString WNDebugObject::description() const
{
    if (!mDebugPlist)
        return QStringLiteral("-- no longer runs in debug mode --");
    return WNPropertyListSerialization::describe(*mDebugPlist);
}
