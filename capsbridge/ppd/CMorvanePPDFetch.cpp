#include "CMorvanePPDFetch.h"

#include <cerrno>
#include <cstdlib>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An open file descriptor, closed when it goes.
class Descriptor
{
public:
    explicit Descriptor(int descriptor)
        : mDescriptor(descriptor)
    {
    }
    ~Descriptor()
    {
        if (mDescriptor >= 0)
            ::close(mDescriptor);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return mDescriptor; }
    // Closes it now; answers the errno of closing, 0 when it closed.
    int close()
    {
        const int result = ::close(std::exchange(mDescriptor, -1));
        return result == 0 ? 0 : errno;
    }

private:
    int mDescriptor;
};

}  // namespace

CMorvanePPDFetch::CMorvanePPDFetch(const std::string& folder)
    : mFolder(folder + "/ppd.XXXXXX")
{
    if (!::mkdtemp(mFolder.data())) {
        mError = errno;
        mFolder.clear();
        return;
    }
    mPipePath = mFolder + "/fetch";
    mFilePath = mFolder + "/ppd";
}

CMorvanePPDFetch::~CMorvanePPDFetch()
{
    if (mFolder.empty())
        return;
    ::unlink(mPipePath.c_str());
    ::unlink(mFilePath.c_str());
    ::rmdir(mFolder.c_str());
}

http_status_t CMorvanePPDFetch::fetch(const std::string& queueName, time_t* modificationTime)
{
    if (mError != 0)
        return HTTP_STATUS_ERROR;
    if (::mkfifo(mPipePath.c_str(), 0600) != 0) {
        mError = errno;
        return HTTP_STATUS_ERROR;
    }
    Descriptor file(::open(mFilePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file.get() < 0) {
        mError = errno;
        return HTTP_STATUS_ERROR;
    }
    const http_status_t status = fetchThroughPipe(queueName, modificationTime, file.get());
    // Where the file system reports a lack of room only now.
    const int closing = file.close();
    if (mError == 0)
        mError = closing;
    if (mError != 0)
        return status;
    struct stat entry = {};
    const bool linked = ::lstat(mPipePath.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode);
    mOpenPath = linked ? mPipePath : mFilePath;
    return status;
}

http_status_t CMorvanePPDFetch::fetchThroughPipe(const std::string& queueName, time_t* modificationTime, int file)
{
    // Both ends are opened here without waiting: the end this object writes to is held until the
    // library is done, so the copy sees the pipe's end only once the library has closed its own.
    Descriptor reading(::open(mPipePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (reading.get() < 0) {
        mError = errno;
        return HTTP_STATUS_ERROR;
    }
    Descriptor writing(::open(mPipePath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    const int flags = ::fcntl(reading.get(), F_GETFL);
    if (writing.get() < 0 || flags < 0 || ::fcntl(reading.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        mError = errno;
        return HTTP_STATUS_ERROR;
    }
    int copyError = 0;
    std::thread copy([&copyError, pipe = reading.get(), file] { copyError = copyToEnd(pipe, file); });
    // The library's name buffer: it names the pipe, and the library writes no other name into it.
    std::vector<char> name(mPipePath.c_str(), mPipePath.c_str() + mPipePath.size() + 1);
    const http_status_t status = cupsGetPPD3(CUPS_HTTP_DEFAULT, queueName.c_str(), modificationTime, name.data(), name.size());
    writing.close();
    copy.join();
    mError = copyError;
    return status;
}

int CMorvanePPDFetch::copyToEnd(int pipe, int file)
{
    std::vector<char> buffer(size_t(1) << 16);
    int error = 0;
    for (;;) {
        const ssize_t got = ::read(pipe, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return error != 0 ? error : errno;
        if (got == 0)
            return error;
        for (ssize_t done = 0; error == 0 && done < got;) {
            const ssize_t put = ::write(file, buffer.data() + done, size_t(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                error = put < 0 ? errno : EIO;
            else
                done += put;
        }
    }
}
