#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The one rule of every writer that replaces the file at a path (settings, lists, JSON and
// property-list files, projects): which file the write replaces, and when it is refused.
//
// A symbolic link at the path is followed to the end of its chain, whatever the chain's length, and
// the file at the end is the one written; a chain whose end names nothing yet creates that file. The
// links themselves are never replaced. The write is refused, with a message that names the path and
// the cause, when
//   - a folder, pipe, device or socket stands at the end (it is never deleted, moved aside or
//     replaced);
//   - the links lead round in a loop (or through more links than the system follows in one path);
//   - a file stands where a folder of the path should be.
// A missing folder or one that cannot be written is left for the write itself to meet.
namespace WNWriteTarget {

enum class Obstacle {
    none,
    notRegular,    // a folder, pipe, device or socket at the end of the path
    linkLoop,      // links leading round in a loop, or too many of them
    fileAsFolder,  // a file where a folder of the path should be
};

struct Destination
{
    // The file the write replaces, absolute, as the file system names it (a link is followed by its
    // bytes, so a name that is not UTF-8 stays as it is); the path itself, made absolute, when refused.
    QByteArray nativePath;
    Obstacle obstacle = Obstacle::none;
    QString refusal;  // the message of a refused write, naming the path; empty when none
};

// Where a write to path goes, by the rule above. Looks only; changes and opens nothing.
Destination destination(const QString& path);

// The message a refused write tells the user, naming the path; none when the path may be written.
std::optional<QString> refusal(const QString& path);

// The message of a write refused because of what stands at path, whatever stands there now.
QString refusalMessage(const QString& path);

// The destination of a write to path, named as Qt's file classes (QSaveFile) must be given it to
// write there: they take a name as text and clean its ".." away without looking at the disk, so the
// destination is named with its folder's links resolved. None when the rule refuses the write, when
// the folder cannot be reached (the write would fail there too), or when the name of the file or of
// a folder on its way is not UTF-8 (no text names it); then *failure (O, optional) is the message,
// naming the path. Looks only; changes and opens nothing.
std::optional<QString> saveFilePath(const QString& path, QString* failure = nullptr);

}  // namespace WNWriteTarget
