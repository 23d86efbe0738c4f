#pragma once

#include "WNZipArchive.h"

#include <QString>

#include <chrono>

// Runs the unzip and zip tools with checked results.
//
// Unpacking goes into a fresh staging folder beside the destination; an archive holding a link, a
// device, a pipe or a name that leads outside the destination, declaring sizes or more entries than
// the caps, or inflating past the sizes it declares is refused and nothing of it stays. Names come
// back byte for byte, control characters included, and the unpacked copy is the user's own whatever
// modes the archive stores: its folders can be read, written and searched, its files read and written.
// Packing writes the new archive in a private temporary folder (JPEG and PNG pictures stored, not
// compressed again), then copies it into an unnamed file beside the old one and renames that over
// it, so a failed or interrupted save leaves the old archive whole and nothing else beside it. A
// link at the archive path is written through, and the old file's mode is kept. A tool that does
// not start, crashes, exits with an error status or writes to its error stream is a failure.
class KRArchiveTool
{
public:
    // A tool run longer than timeLimit is ended and counts as a failure.
    explicit KRArchiveTool(const QString& unzipToolPath = QStringLiteral("/usr/bin/unzip"),
                           const QString& zipToolPath = QStringLiteral("/usr/bin/zip"),
                           std::chrono::milliseconds timeLimit = WNZipArchive::kToolTimeLimit);

    // Unpacks the archive into the destination folder (made when missing), overwriting files of the
    // same names.
    bool unzip(const QString& archivePath, const QString& destination) const;
    // Packs every file below the folder (names relative to it) into the archive; a relative archive
    // path is taken relative to the folder.
    bool zip(const QString& archivePath, const QString& folder) const;

private:
    QString mUnzipToolPath;
    QString mZipToolPath;
    std::chrono::milliseconds mTimeLimit;
};
