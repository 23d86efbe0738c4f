/*
 * Wraps one descriptor opened for appending, which the object owns and closes when destroyed.
 * create and open are the two ways to get an object, and both return null instead of one without a
 * file. append then works on the descriptor alone; its undo of a partial write relies on callers
 * taking turns, as WNLog does under its mutex.
 */
#include "WNLogFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

WNLogFile::WNLogFile(int fd)
    : mFd(fd)
{
}

WNLogFile::~WNLogFile()
{
    ::close(mFd);
}

std::unique_ptr<WNLogFile> WNLogFile::create(const QString& path, QString* madePath, QString* failure)
{
    constexpr int lastSuffix = 100;
    for (int suffix = 1; suffix <= lastSuffix; ++suffix) {
        const QString candidate = suffix == 1 ? path : QStringLiteral("%1-%2").arg(path).arg(suffix);
        // O_EXCL makes the check and the creation one step, so two runs trying the same name
        // cannot both get it: the loser sees EEXIST and tries the next suffix.
        const int fd = ::open(QFile::encodeName(candidate).constData(),
                              O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            *madePath = candidate;
            return std::unique_ptr<WNLogFile>(new WNLogFile(fd));
        }
        if (errno != EEXIST) {
            *failure = qt_error_string(errno);
            return nullptr;
        }
    }
    *failure = QStringLiteral("the names %1 to %1-%2 are all taken").arg(path).arg(lastSuffix);
    return nullptr;
}

std::unique_ptr<WNLogFile> WNLogFile::open(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info
    {
    };
    // Checks the opened descriptor, not the path, so the file tested is the one that gets the
    // lines.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<WNLogFile>(new WNLogFile(fd));
}

WNLogFile::Outcome WNLogFile::append(const QByteArray& lines, QString* failure)
{
    struct stat info
    {
    };
    if (::fstat(mFd, &info) != 0) {
        *failure = qt_error_string(errno);
        return Outcome::failed;
    }
    // A link count of 0 means no name is left. A renamed file still has one and goes on taking
    // lines.
    if (info.st_nlink == 0)
        return Outcome::removed;
    for (qsizetype written = 0; written < lines.size();) {
        // write may take only part: of 120 bytes it may accept 80, and the next round offers the
        // other 40.
        const ssize_t n = ::write(mFd, lines.constData() + written, size_t(lines.size() - written));
        if (n > 0) {
            written += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // Taken before ftruncate, which may change errno. A write that returns 0 sets no errno, so
        // EIO stands in.
        const QString cause = qt_error_string(n < 0 ? errno : EIO);
        // A line cut short (a full disk takes what fits) is taken back.
        const bool whole = written == 0 || ::ftruncate(mFd, info.st_size) == 0;
        *failure = whole ? cause : QStringLiteral("%1; a line was left cut short").arg(cause);
        return Outcome::failed;
    }
    return Outcome::written;
}
