#pragma once

#include <QString>

#include <optional>

// What a writer that replaces the file at a path (settings, lists, JSON and property-list files)
// asks before it writes: whether something other than a regular file stands there. A folder, pipe,
// device or socket at the path (a link followed to what it names) is never deleted, moved aside or
// replaced; the write is refused with a message that names the path. Nothing at all, a regular file
// or a link naming nothing yet is writable.
namespace WNWriteTarget {

// The message a refused write tells the user, naming the path; none when the path may be written.
std::optional<QString> refusal(const QString& path);

// The message of a write refused because of what stands at path, whatever stands there now.
QString refusalMessage(const QString& path);

}  // namespace WNWriteTarget
