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

// What stands at the path or, when nothing does, the nearest folder above it that exists (an
// absolute path); empty when nothing on the way can be seen.
QString nearestExistingPath(const QString& path);

// The path of what belongsToAnotherUser() looks at (what stands at the path, else the nearest folder
// above it that exists) when that belongs to another user; empty when it is the running user's or
// nothing on the way can be seen.
QString anotherUsersItem(const QString& path);

// The name of the user owning what stands at the path or, when nothing does, the nearest folder
// above it that exists; a user without a name by number; empty when nothing on the way can be seen.
QString ownerName(const QString& path);

// The name of the user with that number; the number itself for a user without a name.
QString userName(uid_t uid);

}  // namespace KRUsersFolder
