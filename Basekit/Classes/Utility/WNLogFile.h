#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// The log file of one run, held open from its making to the end of the run. Lines are added
// through the descriptor it was opened with, never through its name again: in a folder others may
// write, anyone may rename the file and put a link to another file in its place, and that file
// must never get a line.
class WNLogFile
{
public:
    enum class Outcome {
        written,
        removed,  // the file was deleted: it takes nothing and is never made again
        failed,   // the line could not be written; the file is as it was before
    };

    // Makes a new file, empty and readable by the user only, at path or, when an entry of that name
    // exists (the file of another run started in the same second, or anything else), at the first
    // free name of path followed by "-2", "-3" ... up to "-100"; *madePath (O) is the one made. An
    // entry that exists is never opened, emptied or followed: the names are predictable, and in a
    // shared sticky folder (such as /tmp) anyone may put a link there to a file of the user's. Null
    // when no such name is free or the folder refuses the file; *failure (O) then says which.
    static std::unique_ptr<WNLogFile> create(const QString& path, QString* madePath, QString* failure);
    // Opens the regular file at path (a link followed) to add lines, without blocking on a pipe or
    // device put there; null when there is no such file.
    static std::unique_ptr<WNLogFile> open(const QString& path);

    ~WNLogFile();
    WNLogFile(const WNLogFile&) = delete;
    WNLogFile& operator=(const WNLogFile&) = delete;

    // Adds the lines whole, or nothing (a write cut short by a full disk is taken back); on failure
    // *failure (O) is the cause as the system names it ("No space left on device").
    Outcome append(const QByteArray& lines, QString* failure);

private:
    explicit WNLogFile(int fd);

    int mFd;
};
