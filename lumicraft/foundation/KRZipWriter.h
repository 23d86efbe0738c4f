#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <sys/types.h>

// Writes a zip archive straight onto an open file, one entry after the other: folders, files read
// from disk and bytes held in memory. JPEG and PNG pictures are stored as they are (compressing them
// again gains nothing); everything else is deflated. Names are stored as UTF-8 and every entry
// carries its Unix mode, so the unzip tool recreates the files and folders as they were.
//
// Usage: make the writer on a file open for writing at its start, add the entries, then finish().
// The archive is whole only once finish() answers true; after any false the file is of no use and
// the caller discards it. Archives past the classic format's limits (4 GiB, 65,535 entries) are
// refused rather than written in the extended format.
class KRZipWriter
{
public:
    // fd (I): lent; written from its current position, which must be the file's start.
    explicit KRZipWriter(int fd);

    // A folder entry "name/"; name is the folder's path inside the archive, without the final "/".
    bool addFolder(const QString& name);
    // The contents of the regular file at sourcePath (links followed) under name, with the file's
    // mode and modification time. False when it is no regular file or cannot be read to its end.
    bool addFile(const QString& name, const QString& sourcePath);
    // The bytes under name, mode 0644, dated now.
    bool addData(const QString& name, const QByteArray& data);
    // Writes the archive's directory; nothing may be added afterwards.
    bool finish();
    // The errno of a write onto the archive's file that failed (ENOSPC on a full disk); 0 while none
    // has, also when only a source could not be read.
    int outputError() const { return mOutputError; }

private:
    struct Entry
    {
        QByteArray name;  // UTF-8
        quint16 method = 0;
        quint32 dosTime = 0;  // date in the high half, time in the low half
        quint32 crc = 0;
        quint64 compressedSize = 0;
        quint64 size = 0;
        quint32 externalAttributes = 0;
        quint64 offset = 0;  // of the entry's local header
    };
    class Body;

    // Writes the local header of a new entry whose sizes and CRC are patched in by endEntry().
    bool beginEntry(Entry& entry, const QString& name, quint16 method, mode_t mode, const QDateTime& modified);
    bool endEntry(Entry& entry);
    bool write(const char* data, qint64 size);
    // Marks the archive as failed; always false.
    bool fail();

    int mFd;
    quint64 mOffset = 0;
    QByteArray mDirectory;  // the central directory records written so far
    quint32 mEntryCount = 0;
    bool mFailed = false;
    int mOutputError = 0;
};
