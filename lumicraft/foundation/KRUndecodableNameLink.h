#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

// A file whose name is not valid UTF-8 cannot be named by a QString path that leads back to it.
// Such a file is reached through a link of a readable name in the private temporary root, so that
// every reader that opens files by QString path can open it, and a writer that replaces the file
// through the link writes the file of the original bytes.
//
// Each run of the program keeps its links in a folder of its own,
// "FileNames.<process id>.<random>/<slot>/<readable name>": the readable name shows undecodable
// bytes as U+FFFD and is cut (its extension kept) to fit one file-name component; the slot is the
// first folder ("1", "2", ...) where that name is free, so the folders number as many as the most
// files of one readable name, whatever the number of links. A link is made once per file and reused
// while the run lasts. removeLinksOfThisProcess() at a normal end marks the folder as ended and
// removes what it can in a bounded time; KRPath::removeStaleTemporaryFolders() (start-up and every
// project save, off the interface thread) takes the rest, and the folder of a run that ended
// however it ended.
namespace KRUndecodableNameLink {

// True when the bytes decode as UTF-8 and encode back to the same bytes.
bool isDecodable(const QByteArray& name);
// The path to hand to readers for the file at the local path (bytes): the path itself when it
// decodes, else the link to it, whose readable name is made from name; empty when the link cannot
// be made.
QString readablePath(const QByteArray& localPath, const QByteArray& name);
// The program's arguments (after the toolkit took its own), each as text: a local path that does
// not decode becomes the link to it (a relative one taken from the current folder); the others are
// decoded as they are.
QStringList readableArguments(int argc, char** argv);
// The readable path of a local file URL (as an open panel answers), from the bytes its path encodes:
// a URL made from a name that is not UTF-8 keeps that name's bytes percent-encoded.
QString readableLocalFile(const QUrl& url);
// The path of the file at path with every link resolved, as text; empty when nothing is there or
// when that path does not decode (as for the file a readable link leads to: read it through the link).
QString canonicalTextPath(const QString& path);
// A readable link another run made (a second start that handed its files to this run and ended)
// becomes this run's own link to the same file, which lasts as long as this run; any other path is
// answered as it is.
QString adoptedPath(const QString& path);
// Removes the links of this run, for at most about a second (the rest is swept later); for the end
// of the program, once nothing reads through them.
void removeLinksOfThisProcess();

}  // namespace KRUndecodableNameLink
