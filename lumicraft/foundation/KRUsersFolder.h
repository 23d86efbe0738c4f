#pragma once

#include <QString>

#include <sys/types.h>

// Folders made for the user running the program at places the environment names (HOME and the XDG
// folders): the documents folder for projects, the address store, the program's data. A run that
// keeps another user's environment (root after su or sudo) must leave that user's home as it is, or
// the user later meets folders of root's there that the user cannot write: a folder is made only
// inside a folder of the running user's own.
namespace KRUsersFolder {

// Makes the folder, and the missing folders on its way, when the nearest folder that exists on the
// way belongs to the running user. True when a folder stands at the path afterwards (made now, or
// there before whoever's it is). A relative path names no place of the user's: nothing is made for
// it (a relative HOME would else put folders in whatever folder the program was started from).
bool make(const QString& path);

// True when what stands at the path or, when nothing does, the nearest folder above it that exists
// belongs to another user than the one running the program.
bool belongsToAnotherUser(const QString& path);

// How a folder the environment names (HOME, an XDG folder) would serve the running user, judged by
// what every open of the path reaches: links followed and ".." taken from where they lead, never by
// the path's text. What stands at the path or, while nothing does, the nearest folder above it on
// that way is judged.
struct Judgement
{
    enum class Verdict {
        usersOwn,      // a folder of the user's, or one can be made there
        anotherUsers,  // it (or the folder it would be made in) belongs to another user
        notAFolder,    // a file, a device or another item stands there or on the way
        unreachable,   // nothing on the way can be reached (a path past the longest the system takes)
    };
    Verdict verdict = Verdict::usersOwn;
    QString item;     // what was judged; the path itself when unreachable
    uid_t owner = 0;  // the item's owner
    int error = 0;    // why it cannot be reached, when unreachable
};
Judgement judgeFolder(const QString& path);

// What stands at the path or, when nothing does, the nearest folder above it that exists (an
// absolute path); empty when nothing on the way can be seen.
QString nearestExistingPath(const QString& path);

// The path of what belongsToAnotherUser() looks at (what stands at the path, else the nearest folder
// above it that exists) when that belongs to another user; empty when it is the running user's or
// nothing on the way can be seen.
QString anotherUsersItem(const QString& path);

// The folder that holds what stands at the path (a link followed) when the running user may give
// it another name there though it may be another user's: a folder of the user's own that the user
// can write. Moving a folder out of it needs more (the right to write the folder moved), and
// neither making another user's item one's own nor emptying another user's folder is open to the
// user. Empty when there is no such folder.
QString renamingFolder(const QString& path);

// The name of the user owning what stands at the path or, when nothing does, the nearest folder
// above it that exists; a user without a name by number; empty when nothing on the way can be seen.
QString ownerName(const QString& path);

// The name of the user with that number; the number itself for a user without a name.
QString userName(uid_t uid);

}  // namespace KRUsersFolder
