/*
 * Opens a path without blocking, checks the type on the descriptor and only then reads, so the
 * file checked is the file read. read takes everything up to a limit and refuses a longer file,
 * while readSlice cuts its range to what the file holds. Both own the descriptor and close it
 * after their helper returns, whichever way it ended. typeRefusal and isRegularFile look at the
 * path only.
 */
#include "WNOutsideFile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
    // Runs on at exactly the limit to tell a full file from a longer one: with a maximum of 100, a
    // 100-byte file needs one more read that returns 0, while a 101st byte ends the loop as too
    // large. The measured size only reserves memory.
    while (bytes.size() <= maximumBytes) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return refused(Refusal::unreadable);
        // Success is told by bytes being present, even when empty; the refusal given here has no
        // meaning.
        if (got == 0)
            return Content{bytes, Refusal::unreadable};
        bytes.append(buffer, got);
    }
    return refused(Refusal::tooLarge);
}

// Opens without blocking (a pipe would block a plain open until a writer comes); -1 and *why on failure.
int openWithoutBlocking(const QString& path, Refusal* why)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // ENOTDIR means that a part of the path before the last is not a folder, so no such file can
    // exist.
    if (fd < 0)
        *why = errno == ENOENT || errno == ENOTDIR ? Refusal::missing : Refusal::unreadable;
    return fd;
}

Content readSliceOpened(int fd, qint64 offset, qint64 maximumBytes)
{
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0)
        return refused(Refusal::unreadable);
    if (!S_ISREG(info.st_mode))
        return refused(Refusal::notRegular);
    // For a file of 1000 bytes, offset -200 starts at 800 and -5000 starts at 0.
    const qint64 start = offset < 0 ? std::max<qint64>(0, info.st_size + offset) : offset;
    // A start beyond the end gives an empty result, not a refusal. maximumBytes must not be
    // negative, since clamp needs its bounds in order.
    QByteArray bytes(qsizetype(std::clamp<qint64>(info.st_size - start, 0, maximumBytes)), Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::pread(fd, bytes.data() + filled, size_t(bytes.size() - filled), off_t(start + filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return refused(Refusal::unreadable);
        // The file became shorter after it was measured; what was read so far is kept, and
        // truncate drops the unfilled rest.
        if (got == 0)
            break;
        filled += got;
    }
    bytes.truncate(filled);
    return Content{bytes, Refusal::unreadable};
}

}  // namespace

Content read(const QString& path, qint64 maximumBytes)
{
    Refusal why = Refusal::unreadable;
    const int fd = openWithoutBlocking(path, &why);
    if (fd < 0)
        return refused(why);
    const Content content = readOpened(fd, maximumBytes);
    ::close(fd);
    return content;
}

Content readSlice(const QString& path, qint64 offset, qint64 maximumBytes)
{
    Refusal why = Refusal::unreadable;
    const int fd = openWithoutBlocking(path, &why);
    if (fd < 0)
        return refused(why);
    const Content content = readSliceOpened(fd, offset, maximumBytes);
    ::close(fd);
    return content;
}

std::optional<QByteArray> readBytes(const QString& path, qint64 maximumBytes)
{
    return read(path, maximumBytes).bytes;
}

// Access rights to the file itself are not tested: a regular file the user may not read gives none
// here, yet read() refuses it as unreadable. A link whose target is gone counts as missing.
std::optional<Refusal> typeRefusal(const QString& path)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Refusal::missing : Refusal::unreadable;
    if (!S_ISREG(info.st_mode))
        return Refusal::notRegular;
    return std::nullopt;
}

bool isRegularFile(const QString& path)
{
    return !typeRefusal(path);
}

}  // namespace WNOutsideFile
