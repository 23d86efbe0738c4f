/*
 * Turns names into paths that stay inside a folder once links are resolved, or an empty string,
 * through a KRSafeFolder made per call.
 */
#include "KRSafePath.h"

#include "KRSafeFolder.h"

#include <QRegularExpression>

QString KRSafePath::childPath(const QString& folder, const QString& name)
{
    return KRSafeFolder(folder).childPath(name);
}

QString KRSafePath::photoPath(const QString& folder, const QString& relativePath)
{
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    const QStringList parts = relativePath.split(u'/');
    if (parts.size() != 2 || !uuid.match(parts.at(0)).hasMatch())
        return QString();
    // The file must lie inside its own UUID folder: a link to a sibling photo's folder gives an
    // empty path.
    const QString photoFolder = childPath(folder, parts.at(0));
    return photoFolder.isEmpty() ? QString() : childPath(photoFolder, parts.at(1));
}
