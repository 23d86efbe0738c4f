#include "KRUndecodableNameLink.h"

#include "KRPath.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

namespace KRUndecodableNameLink {

namespace {

const QString linkFolderPrefix = QStringLiteral("FileNames");
constexpr qsizetype maximumNameBytes = NAME_MAX;  // of one file-name component
const QString cutMark = QStringLiteral("\u2026");

// This run's folder of links, made on first use, and again when the private root changed (as tests
// change it) or the folder went; one per process, so a forked child makes its own.
struct RunFolder
{
    QMutex mutex;
    QString root;
    qint64 processId = 0;
    QString path;
};

RunFolder& runFolder()
{
    static RunFolder folder;
    return folder;
}

QString ownLinkFolder()
{
    const QString root = KRPath::privateTemporaryRoot();
    if (root.isEmpty())
        return QString();
    RunFolder& folder = runFolder();
    const QMutexLocker lock(&folder.mutex);
    const qint64 processId = QCoreApplication::applicationPid();
    if (folder.root != root || folder.processId != processId || !QFileInfo(folder.path).isDir()) {
        folder.path = KRPath::makeUniqueTemporaryFolder(linkFolderPrefix);
        folder.root = root;
        folder.processId = processId;
    }
    return folder.path;
}

// The bytes a link names; none when path is no link.
std::optional<QByteArray> linkTarget(const QByteArray& path)
{
    QByteArray target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.constData(), target.data(), size_t(target.size()));
    if (length <= 0 || length >= target.size())
        return std::nullopt;
    target.truncate(length);
    return target;
}

qsizetype utf8Bytes(const QString& text)
{
    return QFile::encodeName(text).size();
}

// The text cut at a character boundary to at most that many bytes of UTF-8.
QString cutToBytes(const QString& text, qsizetype bytes)
{
    qsizetype used = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const bool isPair = text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate();
        const char16_t unit = text.at(end).unicode();
        const qsizetype size = isPair ? 4 : unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
        if (used + size > bytes)
            break;
        used += size;
        end += isPair ? 2 : 1;
    }
    return text.left(end);
}

// The link's name for the file name (bytes): what decodes, undecodable bytes as U+FFFD, never a
// separator or a leading dot; a name too long for one component loses the end of its stem (a mark
// shows the cut), keeping an extension of ordinary length.
QString shownName(const QByteArray& name)
{
    QString shown = QString::fromUtf8(name);
    shown.replace(u'/', u'_');
    if (shown.isEmpty() || shown.startsWith(u'.'))
        shown.prepend(u'_');
    if (utf8Bytes(shown) <= maximumNameBytes)
        return shown;
    const qsizetype dot = shown.lastIndexOf(u'.');
    QString extension = dot > 0 ? shown.mid(dot) : QString();
    if (utf8Bytes(extension) > maximumNameBytes / 4)
        extension.clear();
    const QString stem = shown.left(shown.size() - extension.size());
    return cutToBytes(stem, maximumNameBytes - utf8Bytes(cutMark + extension)) + cutMark + extension;
}

}  // namespace

bool isDecodable(const QByteArray& name)
{
    return QFile::encodeName(QFile::decodeName(name)) == name;
}

QString readablePath(const QByteArray& localPath, const QByteArray& name)
{
    if (isDecodable(localPath))
        return QFile::decodeName(localPath);
    const QString links = ownLinkFolder();
    if (links.isEmpty())
        return QString();
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(localPath, QCryptographicHash::Sha1).toHex().left(16));
    const QString folder = links + u'/' + digest;
    if (!QDir().mkpath(folder))
        return QString();
    const QString link = folder + u'/' + shownName(name);
    const QByteArray linkBytes = QFile::encodeName(link);
    if (::symlink(localPath.constData(), linkBytes.constData()) == 0)
        return link;
    // Made before for this file: reused.
    return errno == EEXIST && linkTarget(linkBytes) == localPath ? link : QString();
}

QStringList readableArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int index = 0; index < argc; ++index) {
        QByteArray argument(argv[index]);
        if (index == 0 || isDecodable(argument)) {
            arguments.append(QFile::decodeName(argument));
            continue;
        }
        char folder[PATH_MAX];
        if (!argument.startsWith('/') && ::getcwd(folder, sizeof folder) != nullptr)
            argument.prepend(QByteArray(folder) + '/');
        const QString readable = readablePath(argument, argument.mid(argument.lastIndexOf('/') + 1));
        arguments.append(readable.isEmpty() ? QFile::decodeName(argument) : readable);
    }
    return arguments;
}

QString readableLocalFile(const QUrl& url)
{
    if (!url.isLocalFile())
        return QString();
    const QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    return readablePath(path, path.mid(path.lastIndexOf('/') + 1));
}

QString canonicalTextPath(const QString& path)
{
    char* resolved = ::realpath(QFile::encodeName(path).constData(), nullptr);
    if (resolved == nullptr)
        return QString();
    const QByteArray bytes(resolved);
    std::free(resolved);
    return isDecodable(bytes) ? QFile::decodeName(bytes) : QString();
}

QString adoptedPath(const QString& path)
{
    // <root>/FileNames.<process id>.<random>/<digest>/<name>
    const QString root = KRPath::privateTemporaryRoot();
    const QFileInfo link(path);
    const QFileInfo madeBy(QFileInfo(link.absolutePath()).absolutePath());
    if (root.isEmpty() || !link.isSymLink() || madeBy.absolutePath() != root
        || !madeBy.fileName().startsWith(linkFolderPrefix + u'.') || madeBy.absoluteFilePath() == ownLinkFolder())
        return path;
    const std::optional<QByteArray> target = linkTarget(QFile::encodeName(link.absoluteFilePath()));
    if (!target)
        return path;
    const QString own = readablePath(*target, target->mid(target->lastIndexOf('/') + 1));
    return own.isEmpty() ? path : own;
}

void removeLinksOfThisProcess()
{
    RunFolder& folder = runFolder();
    const QMutexLocker lock(&folder.mutex);
    if (folder.processId == QCoreApplication::applicationPid() && !folder.path.isEmpty())
        KRPath::removeDirectoryWithPath(folder.path);
    folder.path.clear();
}

}  // namespace KRUndecodableNameLink
