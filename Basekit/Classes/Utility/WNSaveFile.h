#pragma once

#include <QString>

class QSaveFile;

// Ends the write of every file written whole through QSaveFile. QSaveFile::commit() of Qt 6.4
// answers true although the flush of bytes still in its buffer failed (a full disk), and then puts
// an empty or cut file in place of the old one: the buffer is flushed here first, and the file is
// committed only when every write and the flush succeeded.
namespace WNSaveFile {

// Flushes and commits the open file. False, with the write cancelled (the old file stays whole,
// the new one goes) and *failure (O, optional) the cause as the system names it ("No space left on
// device"), when a write, the flush or the commit failed, or the file is not open.
bool commit(QSaveFile& file, QString* failure = nullptr);

}  // namespace WNSaveFile
