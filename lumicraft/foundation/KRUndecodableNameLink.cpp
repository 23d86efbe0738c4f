#include "KRUndecodableNameLink.h"

#include "KRPath.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

namespace KRUndecodableNameLink {

namespace {

const QString linkFolderPrefix = QStringLiteral("FileNames");
constexpr qsizetype maximumNameBytes = NAME_MAX;  // of one file-name component
const QString cutMark = QStringLiteral("\u2026");

// How long the end of the program spends removing its links; the sweep takes what is left.
constexpr int removalAtEndMilliseconds = 1000;

// This run's folder of links, made on first use, and again when the private root changed (as tests
// change it) or the folder went; one per process, so a forked child makes its own. It holds the
// slot folders "1", "2", ...: a link goes into the first slot where its readable name is free, so
// there are as many slot folders as the most files of one readable name that the run has met.
struct RunFolder
{
    QMutex mutex;
    QString root;
    qint64 processId = 0;
    QString path;
    QHash<QByteArray, QString> linkOfFile;  // the original path (bytes) -> its link
    QHash<QString, int> lastSlotOfName;     // readable name -> the last slot holding a link of that name
    int slotFolders = 0;                    // made so far, numbered from 1
};

RunFolder& runFolder()
{
    static RunFolder folder;
    return folder;
}

// The folder's path, made anew when needed; empty when it cannot be made. With the mutex held.
QString currentLinkFolder(RunFolder& folder)
{
    const QString root = KRPath::privateTemporaryRoot();
    if (root.isEmpty())
        return QString();
    const qint64 processId = QCoreApplication::applicationPid();
    if (folder.root != root || folder.processId != processId || !QFileInfo(folder.path).isDir()) {
        folder.path = KRPath::makeUniqueTemporaryFolder(linkFolderPrefix);
        folder.root = root;
        folder.processId = processId;
        folder.linkOfFile.clear();
        folder.lastSlotOfName.clear();
        folder.slotFolders = 0;
    }
    return folder.path;
}

QString ownLinkFolder()
{
    RunFolder& folder = runFolder();
    const QMutexLocker lock(&folder.mutex);
    return currentLinkFolder(folder);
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
    RunFolder& folder = runFolder();
    const QMutexLocker lock(&folder.mutex);
    const QString links = currentLinkFolder(folder);
    if (links.isEmpty())
        return QString();
    // Made before for this file: reused.
    const auto known = folder.linkOfFile.constFind(localPath);
    if (known != folder.linkOfFile.cend())
        return *known;
    const QString shown = shownName(name);
    for (int slot = folder.lastSlotOfName.value(shown) + 1;; ++slot) {
        const QString slotFolder = links + u'/' + QString::number(slot);
        if (slot > folder.slotFolders) {
            if (::mkdir(QFile::encodeName(slotFolder).constData(), 0700) != 0 && errno != EEXIST)
                return QString();
            folder.slotFolders = slot;
        }
        const QString link = slotFolder + u'/' + shown;
        const QByteArray linkBytes = QFile::encodeName(link);
        const bool made = ::symlink(localPath.constData(), linkBytes.constData()) == 0;
        const int failure = errno;
        if (made || (failure == EEXIST && linkTarget(linkBytes) == localPath)) {
            folder.lastSlotOfName.insert(shown, std::max(slot, folder.lastSlotOfName.value(shown)));
            folder.linkOfFile.insert(localPath, link);
            return link;
        }
        if (failure != EEXIST)
            return QString();
    }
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
    // <root>/FileNames.<process id>.<random>/<slot>/<name>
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
    if (folder.processId == QCoreApplication::applicationPid() && !folder.path.isEmpty()) {
        // Marked as ended first, so that the sweep takes what the time here leaves, whichever
        // process comes to have this one's number.
        const QString ended = folder.path + KRPath::endedFolderMark;
        const bool marked = ::rename(QFile::encodeName(folder.path).constData(), QFile::encodeName(ended).constData()) == 0;
        KRPath::removeTreeUntil(marked ? ended : folder.path, QDeadlineTimer(removalAtEndMilliseconds));
    }
    folder.path.clear();
    folder.linkOfFile.clear();
    folder.lastSlotOfName.clear();
    folder.slotFolders = 0;
}

}  // namespace KRUndecodableNameLink
