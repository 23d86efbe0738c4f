#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Reading a file that comes from outside the program (a user's pick, another program's store, an
// installed software's files): the file is opened without blocking, refused unless the opened file
// is a regular file, and read up to a stated size, so that a pipe, a device or a link to one
// neither hangs the reader nor feeds it without end.
namespace WNOutsideFile {

enum class Refusal {
    missing,     // no such file
    notRegular,  // a folder, pipe, device or socket
    tooLarge,    // more bytes than the reader accepts
    unreadable,  // no access, or a read failed
};

struct Content
{
    std::optional<QByteArray> bytes;  // none when refused
    Refusal refusal = Refusal::unreadable;  // why, when there are no bytes
};

// The whole content of the file at path when it is a regular file of at most maximumBytes.
Content read(const QString& path, qint64 maximumBytes);

// The content alone; none for any refusal.
std::optional<QByteArray> readBytes(const QString& path, qint64 maximumBytes);

// Up to maximumBytes of the regular file at path from offset, opened as read() opens it; a negative
// offset counts from the file's end (-n: its last n bytes, all of a shorter file). For a look at a
// file's first or last bytes without reading it whole.
Content readSlice(const QString& path, qint64 offset, qint64 maximumBytes);

// Why the file at path would be refused, told by its type alone, without opening it (a link is
// followed to what it names): missing, notRegular (a folder, pipe, device or socket) or unreadable
// (its type cannot be learnt); none for a regular file. For a list of files, where opening each
// would block on a pipe; read() still checks the file it opens.
std::optional<Refusal> typeRefusal(const QString& path);

// True when path names a regular file, a link followed for its type: what a reader that opens the
// file by path (an image or metadata library) asks before it opens anything. Opens nothing.
bool isRegularFile(const QString& path);

}  // namespace WNOutsideFile
