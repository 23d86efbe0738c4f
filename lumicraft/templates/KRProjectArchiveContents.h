#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// What a project file will hold, gathered before anything is written: folders, files named by the
// path they are read from, and bytes made by the save, each under its path inside the archive
// ("/"-separated, relative to the archive's root). write() then puts them all onto the project file
// in one pass, reading each source file once.
class KRProjectArchiveContents
{
public:
    // The path inside the archive of name within the folder at parent (empty: the root); empty when
    // name is not one path component (empty, ".", "..", or holding "/" or NUL).
    static QString childPath(const QString& parent, const QString& name);

    bool contains(const QString& path) const { return mIndex.contains(path); }
    // The file a file entry is read from; empty for folders, made bytes and paths not held.
    QString sourceOf(const QString& path) const;

    // Each add answers false, adding nothing, when the path is taken.
    bool addFolder(const QString& path);
    bool addFile(const QString& path, const QString& source);
    bool addData(const QString& path, const QByteArray& bytes);
    // The folder at path with everything below sourceFolder, links followed as the files and folders
    // they lead to; false when something there is neither (a dangling link, a pipe, a device).
    bool addTree(const QString& path, const QString& sourceFolder);

    // Writes the archive onto fd (I, lent, open for writing at the file's start); false on any failure
    // to read a source or to write, and then *outputError (O, optional) is the errno of the write onto
    // fd that failed, or 0 when a source could not be read.
    bool write(int fd, int* outputError = nullptr) const;

private:
    struct Entry
    {
        QString path;
        QString source;  // a file entry's file; empty otherwise
        QByteArray data;  // made bytes
        bool isFolder = false;
    };
    bool add(Entry entry);

    QList<Entry> mEntries;  // in the order they were added
    QHash<QString, qsizetype> mIndex;  // path -> index in mEntries
};
