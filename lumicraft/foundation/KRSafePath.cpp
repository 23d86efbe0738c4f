#include "KRSafePath.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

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

bool isInside(const QString& path, const QString& folder)
{
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    return path.startsWith(prefix) && path.size() > prefix.size();
}

}  // namespace

QString KRSafePath::childPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || !isSingleComponent(name))
        return QString();
    const QString base = resolvedPath(folder);
    if (base.isEmpty())
        return QString();
    const QString child = resolvedPath(base + u'/' + name);
    if (child.isEmpty() || !isInside(child, base))
        return QString();
    return child;
}

QString KRSafePath::photoPath(const QString& folder, const QString& relativePath)
{
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    const QStringList parts = relativePath.split(u'/');
    if (parts.size() != 2 || !uuid.match(parts.at(0)).hasMatch())
        return QString();
    const QString photoFolder = childPath(folder, parts.at(0));
    return photoFolder.isEmpty() ? QString() : childPath(photoFolder, parts.at(1));
}
