/*
 * Joins addresses on the content server and checks relative folders component by component.
 */
#include "KRContentsServerPaths.h"

#include "KRTemplateDirectoryInfo.h"

#include <QStringList>

QUrl KRContentsServerPaths::fileURL(const QUrl& base, const QString& relativePath)
{
    QUrl url = base;
    // Decoded here and set again in decoded mode, so a "%20" in the base does not become "%2520".
    QString path = base.path(QUrl::FullyDecoded);
    if (!path.endsWith(u'/'))
        path += u'/';
    url.setPath(path + relativePath, QUrl::DecodedMode);
    return url;
}

bool KRContentsServerPaths::isRelativeFolder(const QString& path)
{
    // An empty path gives one empty component and is refused, as are "a//b" and "a/".
    const QStringList components = path.split(u'/');
    return std::all_of(components.cbegin(), components.cend(), &KRTemplateDirectoryInfo::isPlainComponent);
}
