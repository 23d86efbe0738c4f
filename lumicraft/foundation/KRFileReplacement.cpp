#include "KRFileReplacement.h"

#include "KRLocalization.h"
#include "KRUsersFolder.h"
#include "WNWriteTarget.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool KRFileReplacement::writeAll(int fd, const char* data, qint64 size)
{
    for (qint64 written = 0; written < size;) {
        const ssize_t n = ::write(fd, data + written, size_t(size - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

namespace {

// The folder of an absolute path and the hidden name prefix a replace gives its new file there:
// ".<name>.", followed by a UUID.
struct Placement
{
    QByteArray folder;
    QByteArray hiddenPrefix;
};
Placement placementOf(const QByteArray& destination)
{
    const qsizetype slash = destination.lastIndexOf('/');
    return {slash > 0 ? destination.left(slash) : QByteArray("/"), "." + destination.mid(slash + 1) + "."};
}

// What replace answers for a target the write rule refuses.
int errorNumberOf(WNWriteTarget::Obstacle obstacle)
{
    switch (obstacle) {
    case WNWriteTarget::Obstacle::linkLoop: return ELOOP;
    case WNWriteTarget::Obstacle::fileAsFolder: return ENOTDIR;
    case WNWriteTarget::Obstacle::notRegular:
    case WNWriteTarget::Obstacle::none: break;
    }
    return KRFileReplacement::notRegularTarget;
}

// Whether the errno a failed write left can only come from writing the new file out (a full disk, a
// quota, a failing device), and so names the cause; what else a write meets (a source it could not
// read, say) is its own to tell.
bool isOutputFailure(int errorNumber)
{
    return errorNumber == ENOSPC || errorNumber == EDQUOT || errorNumber == EFBIG || errorNumber == EIO || errorNumber == EROFS;
}

// Whether a name is one a replace gives its new file: the hidden prefix, then a UUID.
bool isReplacementName(QStringView name, QStringView hiddenPrefix)
{
    return name.startsWith(hiddenPrefix) && !QUuid::fromString(name.mid(hiddenPrefix.size())).isNull();
}

// The folder a replace of the target writes in (links at the target followed).
QString folderOf(const QString& target)
{
    return QFileInfo(QFile::decodeName(WNWriteTarget::destination(target).nativePath)).absolutePath();
}

// Why the folder a replace of the target writes in took nothing: a read-only file system, a folder of
// another user's (named), or no permission; the folder named as the user knows it.
QString folderNotWritableReason(int errorNumber, const QString& target)
{
    const QString folder = folderOf(target);
    const QString shown = QDir::toNativeSeparators(folder);
    if (errorNumber == EROFS)
        return KRLocalizedString(QStringLiteral("save_failed_read_only_file_system")).arg(shown);
    if (KRUsersFolder::belongsToAnotherUser(folder))
        return KRLocalizedString(QStringLiteral("save_failed_folder_of_other_user"))
            .arg(shown, KRUsersFolder::ownerName(folder));
    return KRLocalizedString(QStringLiteral("save_failed_folder_not_writable")).arg(shown);
}

// How a file made without a name in a folder can be given one there.
enum class Naming {
    byDescriptor,  // linkat of the descriptor itself (AT_EMPTY_PATH)
    throughProc,   // linkat of the descriptor's name in /proc
    none,          // neither: the kernel allows the first only with CAP_DAC_READ_SEARCH, and /proc is not mounted
};

QByteArray procNameOf(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}

// How the unnamed file open at fd can be given a name in its folder, asked before anything is
// written into it. The kernel is asked without making anything: "." of the folder is there already,
// so where this process may link by descriptor the answer is EEXIST, and where it may not, ENOENT
// (the permission is checked before the new name is looked at).
Naming namingOf(int fd, const QByteArray& folder)
{
    const QByteArray dot = folder + "/.";
    if (::linkat(fd, "", AT_FDCWD, dot.constData(), AT_EMPTY_PATH) != 0 && errno == EEXIST)
        return Naming::byDescriptor;
    return ::access(procNameOf(fd).constData(), F_OK) == 0 ? Naming::throughProc : Naming::none;
}

// Gives the unnamed file open at fd the name (a path in its folder); false with errno set when it
// could not.
bool giveName(int fd, Naming naming, const QByteArray& name)
{
    if (naming == Naming::byDescriptor)
        return ::linkat(fd, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH) == 0;
    return ::linkat(AT_FDCWD, procNameOf(fd).constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0;
}

}  // namespace

void KRFileReplacement::removeLeftovers(const QString& target)
{
    const Placement placement = placementOf(WNWriteTarget::destination(target).nativePath);
    const QString prefix = QFile::decodeName(placement.hiddenPrefix);
    const QDir folder(QFile::decodeName(placement.folder));
    for (const QString& name : folder.entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (isReplacementName(name, prefix))
            QFile::remove(folder.filePath(name));
    }
}

void KRFileReplacement::removeStaleLeftovers(const QString& folder, const QString& suffix)
{
    constexpr qsizetype uuidLength = 36;  // the UUID without braces
    const QDateTime dayAgo = QDateTime::currentDateTimeUtc().addDays(-1);
    const QDir directory(folder);
    const QFileInfoList entries = directory.entryInfoList({QStringLiteral(".*") + suffix + QStringLiteral(".*")},
                                                          QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        const QStringView prefix = QStringView(name).chopped(std::min(uuidLength, name.size()));  // ".<name><suffix>."
        const bool ours = prefix.size() > suffix.size() + 2 && prefix.startsWith(QLatin1Char('.'))
            && prefix.endsWith(QString(suffix + QLatin1Char('.'))) && isReplacementName(name, prefix);
        if (ours && entry.lastModified().toUTC() < dayAgo)
            QFile::remove(entry.filePath());
    }
}

bool KRFileReplacement::replace(const QString& target, std::optional<mode_t> newMode, const std::function<bool(int fd)>& write,
                                int* errorNumber)
{
    int failure = 0;
    auto failed = [&](int cause) {
        failure = cause;
        return false;
    };
    const WNWriteTarget::Destination destination = WNWriteTarget::destination(target);
    if (destination.obstacle != WNWriteTarget::Obstacle::none) {
        if (errorNumber != nullptr)
            *errorNumber = errorNumberOf(destination.obstacle);
        return false;
    }
    const QByteArray& nativeDestination = destination.nativePath;
    const Placement placement = placementOf(nativeDestination);
    struct stat old
    {
    };
    const bool exists = ::stat(nativeDestination.constData(), &old) == 0;
    const std::optional<mode_t> mode = exists ? std::optional<mode_t>(old.st_mode & 07777) : newMode;
    const QByteArray& folder = placement.folder;
    const QByteArray named
        = folder + '/' + placement.hiddenPrefix + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1();
    int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    const Naming naming = fd >= 0 ? namingOf(fd, folder) : Naming::none;
    if (fd >= 0 && naming == Naming::none) {
        ::close(fd);
        fd = -1;
    }
    const bool unnamed = fd >= 0;
    // A file system without unnamed files, or a system where they cannot be named: a hidden named
    // one, that no one else may open while it is written when it is to get a mode of its own.
    if (!unnamed)
        fd = ::open(named.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode ? 0600 : 0666);
    if (fd < 0) {
        if (errorNumber != nullptr)
            *errorNumber = errno;
        return false;
    }
    const auto writeContent = [&] {
        errno = 0;
        return write(fd) || failed(isOutputFailure(errno) ? errno : 0);
    };
    bool ok = ((!mode || ::fchmod(fd, *mode) == 0) || failed(errno)) && writeContent() && (::fsync(fd) == 0 || failed(errno));
    if (unnamed)
        ok = ok && (giveName(fd, naming, named) || failed(errno));
    ::close(fd);
    ok = ok && (::rename(named.constData(), nativeDestination.constData()) == 0 || failed(errno));
    if (!ok) {
        ::unlink(named.constData());
        if (errorNumber != nullptr)
            *errorNumber = failure;
        return false;
    }
    const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

QString KRFileReplacement::failureReason(int errorNumber, const QString& target)
{
    switch (errorNumber) {
    case 0: return QString();
    case notRegularTarget: return WNWriteTarget::refusalMessage(target);
    case ENOSPC:
    case EDQUOT: return KRLocalizedString(QStringLiteral("save_failed_disk_full"));
    case EROFS:
    case EACCES:
    case EPERM: return folderNotWritableReason(errorNumber, target);
    case ENOENT:
        return QFileInfo(folderOf(target)).isDir() ? qt_error_string(ENOENT)
                                                   : KRLocalizedString(QStringLiteral("save_failed_folder_missing"));
    case ENOTDIR:
    case ELOOP:
        // What stands in the way, named with the path, as long as it still does.
        return WNWriteTarget::refusal(target).value_or(
            errorNumber == ENOTDIR ? KRLocalizedString(QStringLiteral("save_failed_folder_missing")) : qt_error_string(ELOOP));
    default: return qt_error_string(errorNumber);
    }
}
