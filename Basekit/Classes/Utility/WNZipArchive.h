#pragma once

#include "NSTaskExtension.h"

#include <QString>

#include <optional>

// Zip archives handled in-process, for the cases where a password must not appear on a command line
// (any local user can read another process's arguments). The zip module does the work over libzip;
// the first call loads it, and while it does not load no archive opens or is written.
class WNZipArchive
{
public:
    // The most an archive may unpack to, in bytes, far above any project or template.
    static constexpr quint64 kMaxUnpackedBytes = quint64(4) << 30;
    // Past this many unpacked bytes, an archive may unpack to at most kMaxCompressionRatio times its
    // own size: photos barely compress, and text compresses well below this ratio.
    static constexpr quint64 kRatioFreeBytes = quint64(64) << 20;
    static constexpr quint64 kMaxCompressionRatio = 100;
    // The most entries an archive may hold; projects and templates hold a few hundred.
    static constexpr quint64 kMaxEntries = 10000;
    // The longest the zip and unzip tools may run for one archive.
    static constexpr std::chrono::milliseconds kToolTimeLimit = std::chrono::minutes(10);

    // What an archive's listing declares it unpacks to.
    struct DeclaredSizes
    {
        quint64 totalBytes = 0;
        quint64 largestEntryBytes = 0;
        quint64 entryCount = 0;
    };
    // The declared sizes when the archive opens and they (and its entry count) keep within the caps
    // above; none otherwise.
    static std::optional<DeclaredSizes> acceptableDeclaredSizes(const QString& zipPath);
    // What the unzip tool may write for an archive of these sizes, counted in bytes it actually
    // writes (an entry may inflate past the size it declares): no file past the largest entry, in all
    // the declared total and room for the tool's messages; and no longer than kToolTimeLimit.
    static NSTaskExtension::WriteLimits unzipToolLimits(const DeclaredSizes& sizes);

    // The declared sizes when the archive opens, they keep within the caps above, and none of its
    // entries is a link or special file (for any host system) or has a name that is absolute,
    // contains a ".." component or a backslash, so unpacking it cannot leave its folder; none
    // otherwise.
    static std::optional<DeclaredSizes> sizesIfSafeToExtract(const QString& zipPath);

    // Unpacks every entry below destination (made when missing), overwriting existing files and
    // decrypting with password (traditional or AES). False on an unsafe archive, a wrong password, a
    // damaged entry, a symbolic link met inside destination, or a file that cannot be written.
    static bool extract(const QString& zipPath, const QString& destination, const QString& password);

    // Adds the file under its bare name to the archive (created when missing, updated otherwise),
    // encrypted with traditional PKWARE encryption when password is not empty.
    static bool addFile(const QString& filePath, const QString& zipPath, const QString& password);

    // Adds every file and folder below directory, named relative to it, the same way. Symbolic
    // links to files are stored as the file's content; links to folders are skipped.
    static bool addDirectory(const QString& directory, const QString& zipPath, const QString& password);
};
