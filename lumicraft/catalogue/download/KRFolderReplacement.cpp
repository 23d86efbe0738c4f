/*
 * Swaps a folder for a new copy by renames inside one root, so the copying is over before the old
 * folder is touched. The hidden names carry the state between runs: a leftover outgoing folder is
 * put back or dropped, a leftover incoming one is an unfinished copy and is discarded.
 */
#include "KRFolderReplacement.h"

#include "KRPath.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString incomingSuffix = QStringLiteral(".incoming");
// The pattern in restoreInterrupted() spells this suffix out, so the two must change together.
const QString outgoingSuffix = QStringLiteral(".outgoing");

QString hiddenPath(const QString& root, const QString& name, const QString& suffix)
{
    return root + QStringLiteral("/.") + name + suffix;
}

bool exists(const QString& path)
{
    // QFileInfo::exists() follows links; the second test catches a dangling link, which still
    // occupies the name.
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

}  // namespace

bool KRFolderReplacement::replace(const QString& root, const QString& name, const QString& source)
{
    const QString target = root + u'/' + name;
    const QString incoming = hiddenPath(root, name, incomingSuffix);
    const QString outgoing = hiddenPath(root, name, outgoingSuffix);
    // Must come first: a leftover outgoing folder would block the first rename, and it may be the
    // only copy of the target.
    restoreInterrupted(root);
    if (!KRPath::createDirectoryWithPath(root) || !KRPath::removeDirectoryWithPath(incoming))
        return false;
    if (!KRPath::copyDirectoryWithPath(source, incoming)) {
        KRPath::removeDirectoryWithPath(incoming);
        return false;
    }
    const bool hadTarget = exists(target);
    if (hadTarget && !QDir().rename(target, outgoing)) {
        KRPath::removeDirectoryWithPath(incoming);
        return false;
    }
    if (!QDir().rename(incoming, target)) {
        if (hadTarget)
            QDir().rename(outgoing, target);
        KRPath::removeDirectoryWithPath(incoming);
        return false;
    }
    KRPath::removeDirectoryWithPath(outgoing);
    return true;
}

void KRFolderReplacement::restoreInterrupted(const QString& root)
{
    static const QRegularExpression outgoingName(QStringLiteral("^\\.(.+)\\.outgoing$"));
    // Hidden entries must be asked for, since the names looked for start with a dot.
    const QStringList entries = QDir(root).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    for (const QString& entry : entries) {
        const QRegularExpressionMatch match = outgoingName.match(entry);
        if (!match.hasMatch())
            continue;
        // ".stamps.outgoing" gives "stamps": if that exists, the new copy had moved in and the old
        // one can go.
        const QString target = root + u'/' + match.captured(1);
        const QString outgoing = root + u'/' + entry;
        if (exists(target))
            KRPath::removeDirectoryWithPath(outgoing);
        else
            QDir().rename(outgoing, target);
    }
}
