#include "WNOutsideFile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace WNOutsideFile {

namespace {

Content refused(Refusal why)
{
    return Content{std::nullopt, why};
}

// Reads to the end, or one byte past maximumBytes for a file that grew after it was measured.
Content readOpened(int fd, qint64 maximumBytes)
{
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0)
        return refused(Refusal::unreadable);
    if (!S_ISREG(info.st_mode))
        return refused(Refusal::notRegular);
    if (info.st_size > maximumBytes)
        return refused(Refusal::tooLarge);
    QByteArray bytes;
    bytes.reserve(qsizetype(info.st_size));
    char buffer[65536];
    while (bytes.size() <= maximumBytes) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return refused(Refusal::unreadable);
        if (got == 0)
            return Content{bytes, Refusal::unreadable};
        bytes.append(buffer, got);
    }
    return refused(Refusal::tooLarge);
}

}  // namespace

Content read(const QString& path, qint64 maximumBytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refused(errno == ENOENT || errno == ENOTDIR ? Refusal::missing : Refusal::unreadable);
    const Content content = readOpened(fd, maximumBytes);
    ::close(fd);
    return content;
}

std::optional<QByteArray> readBytes(const QString& path, qint64 maximumBytes)
{
    return read(path, maximumBytes).bytes;
}

bool isRegularFile(const QString& path)
{
    struct stat info
    {
    };
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace WNOutsideFile
