#include "KRSafeFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <optional>

namespace {

bool isSingleComponent(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(u'/')
        && !name.contains(QChar(0));
}

// The path with every existing leading part resolved through its links; the part that does not
// exist yet is appended as it stands.
QString resolvedPath(const QString& path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    QString existing = clean;
    QString rest;
    while (!QFileInfo::exists(existing) && !QFileInfo(existing).isSymLink()) {
        const qsizetype slash = existing.lastIndexOf(u'/');
        if (slash <= 0)
            return clean;
        rest = existing.mid(slash) + rest;
        existing = existing.left(slash);
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    if (canonical.isEmpty())
        return QString();  // a dangling link: nothing can be said about where it leads
    if (canonical == QLatin1String("/") && !rest.isEmpty())
        return rest;
    return canonical + rest;
}

// The kind of what the path names itself (S_IFREG, S_IFLNK, ...; a link is not followed); none when
// nothing is there.
std::optional<mode_t> ownType(const QString& path)
{
    struct stat info
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return info.st_mode & S_IFMT;
}

bool isInside(const QString& path, const QString& folder)
{
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    return path.startsWith(prefix) && path.size() > prefix.size();
}

}  // namespace

KRSafeFolder::KRSafeFolder(const QString& folder)
    : mBase(folder.isEmpty() ? QString() : resolvedPath(folder))
{
}

QString KRSafeFolder::joined(const QString& name) const
{
    if (mBase.isEmpty() || !isSingleComponent(name))
        return QString();
    return mBase.endsWith(u'/') ? mBase + name : mBase + u'/' + name;
}

QString KRSafeFolder::resolvedInside(const QString& path) const
{
    const QString child = resolvedPath(path);
    return child.isEmpty() || !isInside(child, mBase) ? QString() : child;
}

QString KRSafeFolder::childPath(const QString& name) const
{
    const QString path = joined(name);
    if (path.isEmpty())
        return QString();
    // An existing child that is no link is canonical already: the folder is, and the name is one
    // plain component.
    const std::optional<mode_t> type = ownType(path);
    return type && *type != S_IFLNK ? path : resolvedInside(path);
}

QString KRSafeFolder::filePath(const QString& name) const
{
    const QString path = joined(name);
    const std::optional<mode_t> type = path.isEmpty() ? std::nullopt : ownType(path);
    if (!type)
        return QString();
    if (*type != S_IFLNK)
        return *type == S_IFREG ? path : QString();
    const QString child = resolvedInside(path);
    return !child.isEmpty() && QFileInfo(child).isFile() ? child : QString();
}
