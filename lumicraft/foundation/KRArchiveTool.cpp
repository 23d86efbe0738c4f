#include "KRArchiveTool.h"

#include "KRFileReplacement.h"
#include "KROwnerRights.h"
#include "KRPath.h"
#include "KRWidenedFolder.h"

#include "NSTaskExtension.h"
#include "WNZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

struct ToolRun
{
    bool finished = false;  // started and exited by itself (no signal)
    int exitCode = -1;
    std::optional<QString> standardOutput;  // none when the tool wrote something that is not UTF-8
    std::optional<QString> standardError;

    bool wroteNoError() const { return standardError && standardError->isEmpty(); }
};

// Bounds a tool by its running time only.
NSTaskExtension::WriteLimits timeOnly(std::chrono::milliseconds limit)
{
    return {0, 0, limit};
}

ToolRun runTool(const QString& program, const QStringList& arguments, const QString& workingDirectory,
                const NSTaskExtension::WriteLimits& limits)
{
    ToolRun run;
    const int result = NSTaskExtension::taskWithLaunchPath(program, workingDirectory, arguments, &run.standardOutput,
                                                           &run.standardError, limits, &run.exitCode);
    run.finished = result == NSTaskExtension::kTaskExited;
    return run;
}

// An entry name that stays inside the folder it is unpacked into.
bool isContainedName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.startsWith(u'\\') || name.contains(QChar(0)))
        return false;
    int depth = 0;
    for (const QString& part : name.split(QRegularExpression(QStringLiteral("[/\\\\]")), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            --depth;
        else if (part != QLatin1String("."))
            ++depth;
        if (depth < 0)
            return false;
    }
    return true;
}

constexpr mode_t ownerReadWrite = S_IRUSR | S_IWUSR;

// Makes what the tool unpacked in the folder open at fd (which it closes) the program's own copy,
// whatever modes the archive stored: folders are widened to let the owner read, write and search
// them, files to let the owner read and write them. True when every item below is a plain file or
// folder and their sizes, added to total, stay at most maxBytes.
bool openUpUnpacked(int folder, quint64 maxBytes, quint64& total)
{
    DIR* listing = ::fdopendir(folder);
    if (listing == nullptr) {
        ::close(folder);
        return false;
    }
    const int at = ::dirfd(listing);
    bool ownCopy = true;
    while (ownCopy) {
        errno = 0;
        const dirent* entry = ::readdir(listing);
        if (entry == nullptr) {
            ownCopy = errno == 0;
            break;
        }
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        struct stat info
        {
        };
        if (::fstatat(at, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            ownCopy = false;
        } else if (S_ISDIR(info.st_mode)) {
            const int child = KRWidenedFolder::open(at, name);
            ownCopy = child >= 0 && openUpUnpacked(child, maxBytes, total);
        } else if (S_ISREG(info.st_mode)) {
            total += quint64(info.st_size);
            ownCopy = total <= maxBytes
                && ((info.st_mode & ownerReadWrite) == ownerReadWrite
                    || KROwnerRights::grant(at, name, S_IFREG, ownerReadWrite));
        } else {
            ownCopy = false;
        }
    }
    ::closedir(listing);
    return ownCopy;
}

bool openUpUnpacked(const QString& folder, quint64 maxBytes)
{
    const int opened = KRWidenedFolder::open(AT_FDCWD, QFile::encodeName(folder).constData());
    quint64 total = 0;
    return opened >= 0 && openUpUnpacked(opened, maxBytes, total);
}

// Moves the staged items into the destination: files replace files, folders merge into folders.
bool moveInto(const QString& staged, const QString& destination)
{
    const QFileInfoList entries
        = QDir(staged).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString target = destination + u'/' + entry.fileName();
        const QFileInfo existing(target);
        if (entry.isDir() && existing.isDir() && !existing.isSymLink()) {
            if (!moveInto(entry.filePath(), target))
                return false;
            continue;
        }
        if ((existing.exists() || existing.isSymLink()) && !KRPath::removeDirectoryWithPath(target))
            return false;
        if (!QDir().rename(entry.filePath(), target))
            return false;
    }
    return true;
}

// Already-compressed pictures are stored as they are: compressing them again costs time and gains
// nothing. The tool compares suffixes as written, so both cases are listed.
const QString storedSuffixes = QStringLiteral(".jpg:.jpeg:.png:.JPG:.JPEG:.PNG");

// Copies all of source into the open file; false on a read or write error.
bool copyInto(int fd, const QString& source)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(buffer.data(), buffer.size());
        if (got <= 0)
            return got == 0;
        if (!KRFileReplacement::writeAll(fd, buffer.constData(), got))
            return false;
    }
}

}  // namespace

KRArchiveTool::KRArchiveTool(const QString& unzipToolPath, const QString& zipToolPath, std::chrono::milliseconds timeLimit)
    : mUnzipToolPath(unzipToolPath)
    , mZipToolPath(zipToolPath)
    , mTimeLimit(timeLimit)
{
}

bool KRArchiveTool::unzip(const QString& archivePath, const QString& destination) const
{
    if (archivePath.isEmpty() || destination.isEmpty())
        return false;
    const QString archive = QFileInfo(archivePath).absoluteFilePath();
    const QString target = QDir::cleanPath(QDir(destination).absolutePath());
    if (!QFileInfo(archive).isFile() || !KRPath::createDirectoryWithPath(target) || !QFileInfo(target).isDir())
        return false;

    // Sizes and names first: an archive that would unpack past the size caps, or that names anything
    // outside the destination, is refused before anything is written; an entry inflating past its
    // declared size stops the tool.
    const auto sizes = WNZipArchive::acceptableDeclaredSizes(archive);
    if (!sizes)
        return false;
    const ToolRun listing = runTool(mUnzipToolPath, {QStringLiteral("-Z1"), archive}, QString(), timeOnly(mTimeLimit));
    if (!listing.finished || listing.exitCode != 0 || !listing.standardOutput)
        return false;
    for (const QString& line : listing.standardOutput->split(u'\n', Qt::SkipEmptyParts)) {
        if (!isContainedName(line))
            return false;
    }

    QByteArray stagingPattern = QFile::encodeName(target + QStringLiteral("/.unpacking-XXXXXX"));
    if (::mkdtemp(stagingPattern.data()) == nullptr)
        return false;
    const QString staging = QFile::decodeName(stagingPattern);
    NSTaskExtension::WriteLimits limits = WNZipArchive::unzipToolLimits(*sizes);
    limits.maxRunTime = mTimeLimit;
    // "-^" keeps the control characters of names (a newline among them): names come back byte for byte.
    const ToolRun run
        = runTool(mUnzipToolPath, {QStringLiteral("-o"), QStringLiteral("-^"), archive, QStringLiteral("-d"), staging},
                  QString(), limits);
    const bool unpacked = run.finished && run.exitCode <= 1 && run.wroteNoError() && openUpUnpacked(staging, sizes->totalBytes);
    const bool placed = unpacked && moveInto(staging, target);
    KRPath::removeTreeUntil(staging, QDeadlineTimer(QDeadlineTimer::Forever));
    return placed;
}

bool KRArchiveTool::zip(const QString& archivePath, const QString& folder) const
{
    if (archivePath.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    const QString archive = QDir::cleanPath(QDir(folder).absoluteFilePath(archivePath));
    // The tool writes its archive, and its own temporary file, in a private folder: a save cut short
    // leaves nothing beside the user's file.
    const QString staging = KRPath::makeUniqueTemporaryFolder(QStringLiteral("zip-"));
    if (staging.isEmpty())
        return false;
    const QString packed = staging + QStringLiteral("/archive.zip");
    const ToolRun run = runTool(mZipToolPath,
                                {QStringLiteral("-R"), QStringLiteral("-n"), storedSuffixes, QStringLiteral("-b"), staging,
                                 packed, QStringLiteral("*")},
                                folder, timeOnly(mTimeLimit));
    const bool written = run.finished && run.exitCode == 0 && run.wroteNoError() && run.standardOutput
        && !run.standardOutput->contains(QLatin1String("zip I/O error"), Qt::CaseInsensitive) && QFileInfo(packed).isFile();
    // The staged archive goes once it is copied, before the copy is synced: the sync then has no
    // staged bytes of it to write out as well.
    const bool placed = written && KRFileReplacement::replace(archive, std::nullopt, [&](int fd) {
        return copyInto(fd, packed) && QFile::remove(packed);
    });
    KRPath::removeDirectoryWithPath(staging);
    return placed;
}
