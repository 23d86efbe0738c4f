/*
 * Finds the file a write would replace by following symbolic links one at a time with lstat and
 * readlink. destination() makes the walk and gives either a target or an obstacle with its
 * message; refusal() and saveFilePath() both build on it. Paths are kept as bytes during the walk,
 * and saveFilePath() turns the result into text only at the end. The answer holds for the disk as
 * it was during the call.
 */
#include "WNWriteTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace WNWriteTarget {

namespace {

// As many links as the system follows while it resolves one path.
constexpr int kMaxLinks = 40;

// "/a/b" gives "/a"; "/a" has its only slash at 0 and gives "/", not an empty name.
QByteArray folderOf(const QByteArray& absolute)
{
    const qsizetype slash = absolute.lastIndexOf('/');
    return slash > 0 ? absolute.left(slash) : QByteArray("/");
}

// The first of the folders above the absolute path's last name, from the root down, that is not a
// folder (a link followed); the path's own folder when none is found (it changed meanwhile).
QByteArray firstNonFolderAbove(const QByteArray& absolute)
{
    const QByteArray folder = folderOf(absolute);
    // For "/a/b/c" the prefixes tried are "/a" and "/a/b". The search starts at 1 to pass the
    // root's slash, and a slash of -1 marks the last prefix, the whole folder.
    for (qsizetype slash = folder.indexOf('/', 1);; slash = folder.indexOf('/', slash + 1)) {
        const QByteArray prefix = slash < 0 ? folder : folder.left(slash);
        struct stat info
        {
        };
        // A prefix that stat cannot read is passed over; only one that exists and is no folder is
        // the culprit.
        if (::stat(prefix.constData(), &info) == 0 && !S_ISDIR(info.st_mode))
            return prefix;
        if (slash < 0)
            return folder;
    }
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString loopMessage(const QString& path)
{
    return QStringLiteral("\"%1\" could not be written: its links lead round in a loop, or through more links than can "
                          "be followed, so nothing was written and the links were left as they are.")
        .arg(shown(path));
}

QString fileAsFolderMessage(const QString& path, const QByteArray& file)
{
    return QStringLiteral("\"%1\" could not be written: \"%2\" is a file, not a folder.")
        .arg(shown(path), shown(QFile::decodeName(file)));
}

QString unreachableFolderMessage(const QString& path, int errorNumber)
{
    return QStringLiteral("\"%1\" could not be written: its folder cannot be reached (%2).")
        .arg(shown(path), qt_error_string(errorNumber));
}

QString undecodableNameMessage(const QString& path, const QByteArray& file)
{
    return QStringLiteral("\"%1\" could not be written: it leads to \"%2\", a name that is not UTF-8 text, so "
                          "nothing was written and the file was left as it is.")
        .arg(shown(path), shown(QFile::decodeName(file)));
}

}  // namespace

Destination destination(const QString& path)
{
    const QByteArray given = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    const auto refused = [&](Obstacle obstacle, const QString& message) { return Destination{given, obstacle, message}; };
    QByteArray current = given;
    // links counts the links already followed: 40 are followed, and a 41st is refused. This also
    // ends a loop, since each lstat sees just one link of it.
    for (int links = 0;; ++links) {
        struct stat info
        {
        };
        // lstat reports a link at the last name itself, where stat would report what it leads to.
        // Links among the folders above are still followed by the system.
        if (::lstat(current.constData(), &info) != 0) {
            switch (errno) {
            case ENOTDIR: return refused(Obstacle::fileAsFolder, fileAsFolderMessage(path, firstNonFolderAbove(current)));
            case ELOOP: return refused(Obstacle::linkLoop, loopMessage(path));
            // A link whose end does not exist arrives here with current already naming that end,
            // so the write creates the file there and the link stays.
            default: return Destination{current, Obstacle::none, QString()};  // nothing there yet, or for the write to meet
            }
        }
        if (S_ISLNK(info.st_mode)) {
            if (links == kMaxLinks)
                return refused(Obstacle::linkLoop, loopMessage(path));
            QByteArray linked(PATH_MAX, '\0');
            const ssize_t length = ::readlink(current.constData(), linked.data(), size_t(linked.size()));
            if (length <= 0)
                return refused(Obstacle::notRegular, refusalMessage(path));
            // readlink writes no closing zero; its return value is the only mark of where the name
            // ends.
            linked.truncate(length);
            // A relative link counts from the folder that holds it: "/a/b/link" leading to "../c"
            // becomes "/a/b/../c". The ".." is left for the system to resolve, because cutting it
            // out as text goes wrong when "b" is itself a link.
            current = linked.startsWith('/') ? linked : folderOf(current) + '/' + linked;
            continue;
        }
        if (!S_ISREG(info.st_mode))
            return refused(Obstacle::notRegular, refusalMessage(path));
        return Destination{current, Obstacle::none, QString()};
    }
}

std::optional<QString> refusal(const QString& path)
{
    Destination target = destination(path);
    if (target.obstacle == Obstacle::none)
        return std::nullopt;
    return std::move(target.refusal);
}

QString refusalMessage(const QString& path)
{
    return QStringLiteral("\"%1\" is a folder or another item that is not a file, so nothing was written there; "
                          "it was left as it is.")
        .arg(shown(path));
}

std::optional<QString> saveFilePath(const QString& path, QString* failure)
{
    const auto failed = [failure](QString message) -> std::optional<QString> {
        if (failure != nullptr)
            *failure = std::move(message);
        return std::nullopt;
    };
    const Destination target = destination(path);
    if (target.obstacle != Obstacle::none)
        return failed(target.refusal);
    // Only the folder is resolved, since realpath fails on a file that does not exist yet. Given a
    // null buffer it allocates the result with malloc, hence the std::free deleter.
    const std::unique_ptr<char, decltype(&std::free)> folder(::realpath(folderOf(target.nativePath).constData(), nullptr),
                                                             &std::free);
    if (!folder)
        return failed(unreachableFolderMessage(path, errno));
    QByteArray resolved(folder.get());
    // The root comes back as "/" and already ends in a slash; other folders do not.
    if (!resolved.endsWith('/'))
        resolved += '/';
    resolved += target.nativePath.mid(target.nativePath.lastIndexOf('/') + 1);
    QString named = QFile::decodeName(resolved);
    // Decoding replaces bytes that are not UTF-8, so such a name encodes back to different bytes.
    // Without this comparison the write would go to another file with a similar name.
    if (QFile::encodeName(named) != resolved)
        return failed(undecodableNameMessage(path, resolved));
    return named;
}

}  // namespace WNWriteTarget
