#pragma once

#include <QString>

// The choice of the private per-user root of every temporary folder, shared by both programs.
//
// Every folder the program makes or reuses on the way to the root must be a folder of the user's
// own that no one else may write (a link to one followed), and the root itself a real folder of
// the user's (never a link) with mode 0700. The first root that passes serves:
//   1. $XDG_RUNTIME_DIR/varnel, when that folder is named by an absolute path and is the user's own
//      (after su or sudo keeping the environment it names another user's);
//   2. <cache>/Varnel/tmp, the cache being $XDG_CACHE_HOME when absolute, else ~/.cache;
//   3. a private folder "varnel-<uid>.XXXXXX" in the user's temporary folder ($TMPDIR when
//      absolute, else /tmp): the user's one that is there already (so that both programs and later
//      runs share it), else a fresh one.
// A root passed over is left as it is. Safe from any thread; each call checks anew.
struct KRPrivateTemporaryRoot
{
    QString path;           // the root, made; empty when none can be
    QString refusedFolder;  // the first folder passed over on the way; empty when none was

    static KRPrivateTemporaryRoot choose();

    // What the user is told when no root can be made: that the temporary folder cannot be made,
    // naming the folder passed over and its owner.
    QString failureReason() const;
};
