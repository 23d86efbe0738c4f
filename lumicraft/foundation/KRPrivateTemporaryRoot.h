#pragma once

#include "KRTrustedPath.h"

#include <QString>

// The choice of the private per-user root of every temporary folder, shared by both programs.
//
// Every folder on the way to the root belongs to the user or to the system and no one else may
// write it unless it is sticky (KRTrustedPath, which walks it by descriptors, links followed by
// the same rules); the folder the root is made in is the user's own, and the root itself a real
// folder of the user's (never a link) with mode 0700. The first root that passes serves:
//   1. $XDG_RUNTIME_DIR/varnel, when that folder is named by an absolute path and is the user's own
//      (after su or sudo keeping the environment it names another user's);
//   2. <cache>/Varnel/tmp, the cache being $XDG_CACHE_HOME when absolute, else $HOME/.cache when
//      HOME is absolute;
//   3. a private folder "varnel-<uid>.XXXXXX" in the user's temporary folder ($TMPDIR when
//      absolute, else /tmp): the user's one that is there already (so that both programs and later
//      runs share it), else a fresh one.
// A root passed over is left as it is. Safe from any thread; each call checks anew.
struct KRPrivateTemporaryRoot
{
    QString path;                 // the root, made; empty when none can be
    KRFolderRefusal passedOver;   // the first folder passed over on the way, and why
    KRFolderRefusal lastRefusal;  // when no root can be made: what stopped the last one, in the temporary folder

    static KRPrivateTemporaryRoot choose();

    // What the user is told when no root can be made: the folder that stopped the last root and
    // why, then the first one passed over and why.
    QString failureReason() const;
};
