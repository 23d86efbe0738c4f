#pragma once

#include <QString>

// Replaces a folder of a root whole: a complete copy is made beside it under a hidden name, the
// old folder moves aside under another hidden name, and the copy moves into place. The catalogue
// never loads hidden names. A kill between the two moves leaves the old folder aside;
// restoreInterrupted() puts it back (and drops the aside copy of a replacement that had finished).
namespace KRFolderReplacement {

// Replaces root/name with a copy of source; on failure root/name is as it was.
bool replace(const QString& root, const QString& name, const QString& source);
// Puts back every folder of the root that a killed replacement left aside.
void restoreInterrupted(const QString& root);

}  // namespace KRFolderReplacement
