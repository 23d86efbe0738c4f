/*
 * Builds cache paths from management IDs, refusing a malformed ID before it can become part of a
 * path and leaving the final joining to KRSafePath::childPath. An empty string means that no path
 * may be used.
 */
#include "KRImageCachePath.h"

#include "KRPath.h"
#include "KRSafePath.h"

#include <QRegularExpression>
#include <QUuid>

namespace {

const QString kOriginals = QStringLiteral("Originals");

}  // namespace

QString KRImageCachePath::newManagementID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

bool KRImageCachePath::isManagementID(const QString& managementID)
{
    // \z, unlike $, does not accept a line break after the last digit.
    static const QRegularExpression uuid(
        QStringLiteral("\\A[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\z"));
    return uuid.match(managementID).hasMatch();
}

QString KRImageCachePath::validManagementID(const QString& managementID)
{
    // Each call with a bad ID makes a different one, so the caller must keep the answer.
    return isManagementID(managementID) ? managementID : newManagementID();
}

QString KRImageCachePath::originalsDirectory()
{
    const QString cache = KRPath::imageCacheDirectory();
    // Without this check an empty cache path would yield "/Originals" at the file system's root.
    return cache.isEmpty() ? QString() : cache + u'/' + kOriginals;
}

QString KRImageCachePath::originalCopyPath(const QString& managementID, const QString& extension)
{
    if (!isManagementID(managementID))
        return QString();
    const QString name = extension.isEmpty() ? managementID : managementID + u'.' + extension;
    return KRSafePath::childPath(originalsDirectory(), name);
}

QString KRImageCachePath::managementDirectory(const QString& managementID)
{
    if (!isManagementID(managementID))
        return QString();
    return KRSafePath::childPath(KRPath::imageCacheDirectory(), managementID);
}
