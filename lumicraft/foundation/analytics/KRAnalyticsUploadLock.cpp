/*
 * Takes an exclusive lock on a file and ties it to an object's lifetime.
 */
#include "KRAnalyticsUploadLock.h"

#include "KRPath.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

std::unique_ptr<KRAnalyticsUploadLock> KRAnalyticsUploadLock::tryLock()
{
    const QString root = KRPath::privateTemporaryRoot();
    if (root.isEmpty())
        return nullptr;
    const QByteArray path = QFile::encodeName(root + QStringLiteral("/analytics-upload.lock"));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return nullptr;
    // The lock belongs to this opening of the file, so a second attempt in the same process is
    // refused as well. O_CLOEXEC keeps executed child programs from holding it on.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<KRAnalyticsUploadLock>(new KRAnalyticsUploadLock(fd));
}

KRAnalyticsUploadLock::~KRAnalyticsUploadLock()
{
    ::flock(mFd, LOCK_UN);
    ::close(mFd);
}
