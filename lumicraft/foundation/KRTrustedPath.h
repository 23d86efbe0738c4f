#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// Why a folder could not serve on the way to a private folder.
struct KRFolderRefusal
{
    enum class Cause { none, error, foreignOwner, writableByOthers };
    QString folder;  // the folder (or link) refused; empty when nothing was
    Cause cause = Cause::none;
    int error = 0;    // the errno that stopped its use, for Cause::error
    uid_t owner = 0;  // its owner, for Cause::foreignOwner

    static KRFolderRefusal ofError(const QByteArray& folder, int error);
};

// Opens folders by walking their paths from "/" one folder at a time, each step opened by
// descriptor relative to the one before, so that nothing checked on the way can be swapped before
// it is used. Every folder on the way must belong to this user or to the system (root) and be
// writable by no one else, unless it only lets each user remove their own entries (sticky, as
// /tmp). A link on the way, this user's or root's, is followed by the walk itself, its target
// checked step by step in turn.
class KRTrustedPath
{
public:
    KRTrustedPath() = delete;

    // The folder at the absolute path, opened O_PATH (owned by the caller); -1 with *refusal naming
    // the first step that failed the rules or could not be opened.
    static int openFolder(const QByteArray& path, KRFolderRefusal* refusal);
    // True when the folder open at fd is this user's own and no one else may write it; else
    // *refusal names the path and why.
    static bool isUsersOwn(int folder, const QByteArray& path, KRFolderRefusal* refusal);

    // The paths the walk names: a folder joined with a name, and the folder a path lies in.
    static QByteArray joined(const QByteArray& folder, const QByteArray& name);
    static QByteArray parentOf(const QByteArray& path);
};
