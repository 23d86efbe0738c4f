#pragma once

#include <QByteArray>
#include <QString>

// A file whose name is not valid UTF-8 cannot be named by a QString path that leads back to it.
// Such a file is reached through a link of a readable name in the private temporary root
// ("PhotoNames/<digest of the original path>/<name, undecodable bytes shown as U+FFFD>"), made once
// and reused, so that every reader that opens files by QString path can open it.
namespace KRUndecodableNameLink {

// True when the bytes decode as UTF-8 and encode back to the same bytes.
bool isDecodable(const QByteArray& name);
// The path to hand to readers for the file at the local path (bytes): the path itself when it
// decodes, else the link to it; empty when the link cannot be made.
QString readablePath(const QByteArray& localPath, const QByteArray& name);

}  // namespace KRUndecodableNameLink
