/*
 * Zips and unzips through the command-line tools, or through WNZipArchive when the password holds
 * text, and reads a version out of os-release text. Either way the work comes down to one bool,
 * which finish() turns into the block call. The tool path is judged by both the way the process
 * ended and its status.
 */
#include "WNTaskController.h"

#include "NSTaskExtension.h"
#include "WNZipArchive.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

const QString kUnzip = QStringLiteral("/usr/bin/unzip");
const QString kZip = QStringLiteral("/usr/bin/zip");

bool hasText(const std::optional<QString>& value)
{
    return value && !value->isEmpty();
}

// A block may be empty: it is then skipped, because calling an empty std::function throws. A
// success without a success block stays silent and does not fall through to failure.
void finish(bool succeeded, const WNTaskController::SuccessBlock& success, const WNTaskController::FailureBlock& failure)
{
    if (succeeded) {
        if (success)
            success();
    } else if (failure) {
        failure(WNTaskError());
    }
}

// Runs a tool with both outputs discarded, within the archive tools' time limit; true when it
// exited by itself with status 0.
bool runTool(const QString& tool, const QString& workingDirectory, const QStringList& arguments)
{
    // Starts at -1 so that a run which never sets the status cannot pass for a success.
    int status = -1;
    // A bound of 0 means none, so this run is limited by time alone.
    const NSTaskExtension::WriteLimits limits{0, 0, WNZipArchive::kToolTimeLimit};
    const int result
        = NSTaskExtension::taskWithLaunchPath(tool, workingDirectory, arguments, nullptr, nullptr, limits, &status);
    return result == NSTaskExtension::kTaskExited && status == 0;
}

QString unquoted(const QString& value)
{
    // Only a matching pair is taken off: "22.04" in quotes gives 22.04, while a value that opens
    // with one kind of quote and ends with the other stays whole. The size test keeps a lone
    // quote, which would match itself, from being read as a pair.
    if (value.size() >= 2 && (value.startsWith(u'"') || value.startsWith(u'\'')) && value.endsWith(value.front()))
        return value.mid(1, value.size() - 2);
    return value;
}

}  // namespace

void WNTaskController::unzipFileWithPath(const QString& zipPath, const SuccessBlock& success, const FailureBlock& failure)
{
    unzipFileWithPath(zipPath, std::nullopt, std::nullopt, success, failure);
}

void WNTaskController::unzipFileWithPath(const QString& zipPath, const std::optional<QString>& destPath,
                                         const std::optional<QString>& password, const SuccessBlock& success,
                                         const FailureBlock& failure)
{
    const QString destination = hasText(destPath) ? *destPath : QFileInfo(zipPath).path();
    if (hasText(password)) {
        finish(WNZipArchive::extract(zipPath, destination, *password), success, failure);
        return;
    }
    // The check comes first and the && chain stops on none, so the tool is not started for a
    // refused archive and *sizes is read only when it exists.
    const auto sizes = WNZipArchive::sizesIfSafeToExtract(zipPath);
    int status = -1;
    const bool succeeded = sizes
        && NSTaskExtension::taskWithLaunchPath(kUnzip, QString(),
                                               QStringList{QStringLiteral("-o"), QStringLiteral("-d"), destination, zipPath},
                                               nullptr, nullptr, WNZipArchive::unzipToolLimits(*sizes), &status)
            == NSTaskExtension::kTaskExited
        && status == 0;
    finish(succeeded, success, failure);
}

void WNTaskController::zipWithFilePath(const QString& filePath, const QString& savePath, const std::optional<QString>& password,
                                       const SuccessBlock& success, const FailureBlock& failure)
{
    if (hasText(password)) {
        finish(WNZipArchive::addFile(filePath, savePath, *password), success, failure);
        return;
    }
    // The tool runs in the file's folder, so the archive path is made absolute here; left
    // relative, it would be looked up beside the file.
    const QFileInfo file(filePath);
    finish(runTool(kZip, file.path(), {QFileInfo(savePath).absoluteFilePath(), file.fileName()}), success, failure);
}

void WNTaskController::zipWithDirectory(const QString& directory, const QString& savePath,
                                        const std::optional<QString>& password, const SuccessBlock& success,
                                        const FailureBlock& failure)
{
    if (hasText(password)) {
        finish(WNZipArchive::addDirectory(directory, savePath, *password), success, failure);
        return;
    }
    // The pattern goes to zip as it is; with -R zip itself matches it against the names below its
    // working directory.
    finish(runTool(kZip, directory, {QStringLiteral("-R"), QFileInfo(savePath).absoluteFilePath(), QStringLiteral("*")}),
           success, failure);
}

std::optional<QString> WNTaskController::getProductVersionBySwVers()
{
    // The second file is also read when the first one exists but gives no version.
    if (std::optional<QString> version = versionIdOfOsRelease(QStringLiteral("/etc/os-release")))
        return version;
    return versionIdOfOsRelease(QStringLiteral("/usr/lib/os-release"));
}

std::optional<QString> WNTaskController::versionIdOfOsRelease(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    // At most 64 KiB are read, so a VERSION_ID line past that is not found.
    const QStringList lines = QString::fromUtf8(file.read(64 * 1024)).split(u'\n');
    for (const QString& line : lines) {
        if (!line.startsWith(QLatin1String("VERSION_ID=")))
            continue;
        // 11 is the length of "VERSION_ID=". Blanks go before the quotes, or a trailing one would
        // hide the closing quote. The first such line decides, even when its value is empty.
        const QString value = unquoted(line.mid(11).trimmed());
        if (value.isEmpty())
            return std::nullopt;
        return value;
    }
    return std::nullopt;
}
