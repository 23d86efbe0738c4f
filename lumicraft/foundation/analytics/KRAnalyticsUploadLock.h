#pragma once

#include <memory>

// The lock an analytics upload pass holds, so that the application and the quick-print tool never
// send the same queued record twice: an exclusive lock on a file in the private temporary root,
// taken without waiting and released when the object goes (or the process ends).
class KRAnalyticsUploadLock
{
public:
    // The lock, or null when another pass holds it or the private root is refused.
    static std::unique_ptr<KRAnalyticsUploadLock> tryLock();
    ~KRAnalyticsUploadLock();
    KRAnalyticsUploadLock(const KRAnalyticsUploadLock&) = delete;
    KRAnalyticsUploadLock& operator=(const KRAnalyticsUploadLock&) = delete;

private:
    explicit KRAnalyticsUploadLock(int fd)
        : mFd(fd)
    {
    }

    int mFd;
};
