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

// True when path names a regular file, a link followed for its type: what a reader that opens the
// file by path (an image or metadata library) asks before it opens anything. Opens nothing.
bool isRegularFile(const QString& path);

}  // namespace WNOutsideFile
