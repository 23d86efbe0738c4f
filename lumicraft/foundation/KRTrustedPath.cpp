/*
 * Walks an absolute path from "/" with one open descriptor for the folder reached and a list of
 * names still to visit. Each name is opened relative to that descriptor, examined through its own
 * descriptor and then either entered, expanded if it is a link, or refused. The first refusal is
 * recorded for the caller and ends the walk. isUsersOwn() is a separate, stricter check for a
 * folder that is already open.
 */
#include "KRTrustedPath.h"

#include <QFile>
#include <QList>

#include <cerrno>
#include <climits>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int maxLinksFollowed = 40;  // as the system's own path resolution allows
// O_PATH gives a descriptor that fstat() and openat() accept without read permission on the
// folder. Together with O_NOFOLLOW it opens a link itself instead of failing, so the walk can
// examine and expand it.
constexpr int stepFlags = O_PATH | O_NOFOLLOW | O_CLOEXEC;
constexpr mode_t writableByOthersBits = S_IWGRP | S_IWOTH;

bool isTrustedOwner(uid_t owner)
{
    return owner == ::getuid() || owner == 0;
}

// Fills *refusal when the folder, or link, may not be on the way to a private folder.
bool isTrustedStep(const struct stat& info, const QByteArray& path, KRFolderRefusal* refusal)
{
    if (!isTrustedOwner(info.st_uid)) {
        *refusal = {QFile::decodeName(path), KRFolderRefusal::Cause::foreignOwner, 0, info.st_uid};
        return false;
    }
    // Mode 1777 passes because of the sticky bit, while 0777 is refused. Only folders are tested,
    // since the mode bits of a link say nothing about who may change it.
    if (S_ISDIR(info.st_mode) && (info.st_mode & writableByOthersBits) != 0 && (info.st_mode & S_ISVTX) == 0) {
        *refusal = {QFile::decodeName(path), KRFolderRefusal::Cause::writableByOthers, 0, info.st_uid};
        return false;
    }
    return true;
}

QList<QByteArray> componentsOf(const QByteArray& path)
{
    // Empty parts are dropped, so "//a/b/" yields "a" and "b".
    QList<QByteArray> components = path.split('/');
    components.removeAll(QByteArray());
    return components;
}

// What the link open at fd (O_PATH) points to; empty when it cannot be read.
QByteArray linkTarget(int link)
{
    QByteArray target(PATH_MAX, '\0');
    const ssize_t length = ::readlinkat(link, "", target.data(), size_t(target.size()));
    // A result that fills the whole buffer may have been cut off, so it counts as unreadable.
    return length > 0 && length < target.size() ? target.left(length) : QByteArray();
}

int openSystemRoot(KRFolderRefusal* refusal)
{
    const int root = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat info
    {
    };
    if (root < 0 || ::fstat(root, &info) != 0) {
        *refusal = KRFolderRefusal::ofError("/", errno);
    } else if (isTrustedStep(info, "/", refusal)) {
        return root;
    }
    if (root >= 0)
        ::close(root);
    return -1;
}

}  // namespace

QByteArray KRTrustedPath::joined(const QByteArray& folder, const QByteArray& name)
{
    // The root already ends in a slash; without this case the result would be "//name".
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

QByteArray KRTrustedPath::parentOf(const QByteArray& path)
{
    // A slash at index 0, as in "/usr", gives "/" instead of an empty path.
    const qsizetype slash = path.lastIndexOf('/');
    return slash > 0 ? path.left(slash) : QByteArray("/");
}

KRFolderRefusal KRFolderRefusal::ofError(const QByteArray& folder, int error)
{
    return {QFile::decodeName(folder), Cause::error, error, 0};
}

int KRTrustedPath::openFolder(const QByteArray& path, KRFolderRefusal* refusal)
{
    if (!path.startsWith('/')) {
        *refusal = KRFolderRefusal::ofError(path, EINVAL);
        return -1;
    }
    int at = openSystemRoot(refusal);
    QByteArray reached = "/";  // the path of `at`, links resolved
    QList<QByteArray> pending = componentsOf(path);
    int linksFollowed = 0;
    while (at >= 0 && !pending.isEmpty()) {
        const QByteArray name = pending.takeFirst();
        if (name == ".")
            continue;
        // This text serves for messages and for `reached`; the opening itself uses the descriptor
        // and the bare name. Cutting the last part off for ".." is right because `reached`
        // contains no links.
        const QByteArray stepPath = name == ".." ? parentOf(reached) : joined(reached, name);
        int step = ::openat(at, name.constData(), stepFlags);
        struct stat info
        {
        };
        bool goesOn = false;
        if (step < 0 || ::fstat(step, &info) != 0) {
            *refusal = KRFolderRefusal::ofError(stepPath, errno);
        } else if (S_ISLNK(info.st_mode)) {
            // The link lies in a folder only this user or root can change; its target is walked in turn.
            const QByteArray target = linkTarget(step);
            // The count covers the whole walk, so links that point at each other end in ELOOP
            // instead of looping forever.
            if (target.isEmpty() || ++linksFollowed > maxLinksFollowed) {
                *refusal = KRFolderRefusal::ofError(stepPath, ELOOP);
            } else if (isTrustedStep(info, stepPath, refusal)) {
                // The target's names go before the rest: if "a" in "/a/b" links to "/x/y", the
                // walk goes on with x, y, b. A relative target continues from the folder holding
                // the link, which is still open in `at`.
                pending = componentsOf(target) + pending;
                if (target.startsWith('/')) {
                    ::close(at);
                    at = openSystemRoot(refusal);
                    reached = "/";
                }
                goesOn = at >= 0;
            }
        } else if (!S_ISDIR(info.st_mode)) {
            *refusal = KRFolderRefusal::ofError(stepPath, ENOTDIR);
        } else if (isTrustedStep(info, stepPath, refusal)) {
            ::close(at);
            // Ownership of the descriptor moves to `at`; the -1 left in `step` keeps the common
            // close below from closing it.
            at = std::exchange(step, -1);
            reached = stepPath;
            goesOn = true;
        }
        if (step >= 0)
            ::close(step);
        // Any refusal closes the folder reached so far, which ends the loop and makes the answer
        // -1.
        if (!goesOn && at >= 0) {
            ::close(at);
            at = -1;
        }
    }
    return at;
}

bool KRTrustedPath::isUsersOwn(int folder, const QByteArray& path, KRFolderRefusal* refusal)
{
    struct stat info
    {
    };
    if (::fstat(folder, &info) != 0) {
        *refusal = KRFolderRefusal::ofError(path, errno);
        return false;
    }
    // Unlike on the walk, root's ownership is not enough here, and the sticky bit does not excuse
    // group or other write permission.
    if (info.st_uid != ::getuid()) {
        *refusal = {QFile::decodeName(path), KRFolderRefusal::Cause::foreignOwner, 0, info.st_uid};
        return false;
    }
    if ((info.st_mode & writableByOthersBits) != 0) {
        *refusal = {QFile::decodeName(path), KRFolderRefusal::Cause::writableByOthers, 0, info.st_uid};
        return false;
    }
    return true;
}
