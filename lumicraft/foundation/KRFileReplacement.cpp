#include "KRFileReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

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

// The file a replace of the target writes: the target, or the file a link at the target names.
QString destinationOf(const QString& target)
{
    const QFileInfo info(target);
    if (!info.isSymLink())
        return target;
    return info.exists() ? info.canonicalFilePath() : info.symLinkTarget();
}

// The hidden name a replace gives its new file in the destination's folder: ".<name>.<UUID>".
QString hiddenNamePrefix(const QFileInfo& destination)
{
    return QStringLiteral(".") + destination.fileName() + QStringLiteral(".");
}

}  // namespace

void KRFileReplacement::removeLeftovers(const QString& target)
{
    const QFileInfo info(destinationOf(target));
    const QString prefix = hiddenNamePrefix(info);
    const QDir folder = info.absoluteDir();
    for (const QString& name : folder.entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (!QUuid::fromString(QStringView(name).mid(prefix.size())).isNull())
            QFile::remove(folder.filePath(name));
    }
}

bool KRFileReplacement::replace(const QString& target, std::optional<mode_t> newMode, const std::function<bool(int fd)>& write)
{
    const QString destination = destinationOf(target);
    const QFileInfo destinationInfo(destination);
    const QByteArray nativeDestination = QFile::encodeName(destination);
    struct stat old
    {
    };
    const std::optional<mode_t> mode
        = ::stat(nativeDestination.constData(), &old) == 0 ? std::optional<mode_t>(old.st_mode & 07777) : newMode;
    const QByteArray folder = QFile::encodeName(destinationInfo.absolutePath());
    const QByteArray named
        = QFile::encodeName(destinationInfo.absolutePath() + QLatin1Char('/') + hiddenNamePrefix(destinationInfo)
                            + QUuid::createUuid().toString(QUuid::WithoutBraces));
    int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    const bool unnamed = fd >= 0;
    if (!unnamed)  // a file system without unnamed files: a hidden named one
        fd = ::open(named.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool ok = (!mode || ::fchmod(fd, *mode) == 0) && write(fd) && ::fsync(fd) == 0;
    if (unnamed) {
        const QByteArray fdPath = "/proc/self/fd/" + QByteArray::number(fd);
        ok = ok && ::linkat(AT_FDCWD, fdPath.constData(), AT_FDCWD, named.constData(), AT_SYMLINK_FOLLOW) == 0;
    }
    ::close(fd);
    ok = ok && ::rename(named.constData(), nativeDestination.constData()) == 0;
    if (!ok) {
        ::unlink(named.constData());
        return false;
    }
    const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}
