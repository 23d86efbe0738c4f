#pragma once

#include "WNTaskError.h"

#include <QString>

#include <functional>
#include <optional>

// Exact runs of the zip and unzip tools, and the system's product version. Every operation runs to
// its end on the calling thread and calls exactly one of its blocks before returning. A run succeeds
// only when the tool started, exited by itself and reported status 0. Archives whose entries are
// links or could leave the destination (absolute names, "..") are refused before unpacking, and the
// unzip tool is stopped once it writes past the sizes the archive declares.
// A relative archive path is taken from the caller's working directory, not the tool's.
// A password never goes on a command line: the password forms work in-process (WNZipArchive).
class WNTaskController
{
public:
    using SuccessBlock = std::function<void()>;
    using FailureBlock = std::function<void(const WNTaskError&)>;

    WNTaskController() = delete;

    // "/usr/bin/unzip" "-o" "-d" <folder of the zip> <zip path>.
    static void unzipFileWithPath(const QString& zipPath, const SuccessBlock& success, const FailureBlock& failure);

    // "/usr/bin/unzip" "-o" "-d" <destination, or the zip's folder when none or empty> <zip path>;
    // with a non-empty password the archive is decrypted and unpacked in-process instead.
    static void unzipFileWithPath(const QString& zipPath, const std::optional<QString>& destPath,
                                  const std::optional<QString>& password, const SuccessBlock& success,
                                  const FailureBlock& failure);

    // "/usr/bin/zip" <archive path> <file name>, run in the file's folder, so the archive holds the
    // bare file name; with a non-empty password the file is added and encrypted in-process instead.
    static void zipWithFilePath(const QString& filePath, const QString& savePath, const std::optional<QString>& password,
                                const SuccessBlock& success, const FailureBlock& failure);

    // "/usr/bin/zip" "-R" <archive path> "*", run in the folder, so the archive holds every file below
    // it by its relative path; with a non-empty password the same is done and encrypted in-process.
    static void zipWithDirectory(const QString& directory, const QString& savePath, const std::optional<QString>& password,
                                 const SuccessBlock& success, const FailureBlock& failure);

    // The system's product version: VERSION_ID of /etc/os-release (or /usr/lib/os-release);
    // none when neither names one.
    static std::optional<QString> getProductVersionBySwVers();

    // VERSION_ID of the os-release file at path; none when it cannot be read or names none.
    static std::optional<QString> versionIdOfOsRelease(const QString& path);
};
