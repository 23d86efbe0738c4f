#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

// A file whose name is not valid UTF-8 cannot be named by a QString path that leads back to it.
// Such a file is reached through a link of a readable name in the private temporary root
// ("FileNames/<digest of the original path>/<name, undecodable bytes shown as U+FFFD>"), made once
// and reused, so that every reader that opens files by QString path can open it, and a writer that
// replaces the file through the link writes the file of the original bytes.
namespace KRUndecodableNameLink {

// True when the bytes decode as UTF-8 and encode back to the same bytes.
bool isDecodable(const QByteArray& name);
// The path to hand to readers for the file at the local path (bytes): the path itself when it
// decodes, else the link to it; empty when the link cannot be made.
QString readablePath(const QByteArray& localPath, const QByteArray& name);
// The program's arguments (after the toolkit took its own), each as text: a local path that does
// not decode becomes the link to it (a relative one taken from the current folder); the others are
// decoded as they are.
QStringList readableArguments(int argc, char** argv);
// The readable path of a local file URL (as an open panel answers), from the bytes its path encodes:
// a URL made from a name that is not UTF-8 keeps that name's bytes percent-encoded.
QString readableLocalFile(const QUrl& url);

}  // namespace KRUndecodableNameLink
