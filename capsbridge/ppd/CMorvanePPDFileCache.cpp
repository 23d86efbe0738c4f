#include "CMorvanePPDFileCache.h"

#include "CMorvanePPDFileType.h"
#include "CMorvaneResult.h"

#include <cups/cups.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Enough for the queues a user switches between; each record holds a whole parsed PPD.
constexpr size_t kMaxKeptFiles = 8;

// The file one PPD is fetched into: made empty with a fresh name in a folder, and removed when the
// object goes, with whatever the print library put in its place (it may replace the file by a link
// to the server's own PPD).
class FetchedCopy
{
public:
    explicit FetchedCopy(const std::string& folder)
        : mPath(folder + "/ppd.XXXXXX")
    {
        const int file = ::mkostemp(mPath.data(), O_CLOEXEC);
        if (file < 0) {
            mError = errno;
            mPath.clear();
            return;
        }
        ::close(file);
    }
    ~FetchedCopy()
    {
        if (!mPath.empty())
            ::unlink(mPath.c_str());
    }
    FetchedCopy(const FetchedCopy&) = delete;
    FetchedCopy& operator=(const FetchedCopy&) = delete;

    bool isMade() const { return !mPath.empty(); }
    // The errno of making the file, when it was not made.
    int error() const { return mError; }
    // The name as the print library takes it: a buffer it may write, here never longer.
    char* path() { return mPath.data(); }
    size_t pathBufferSize() const { return mPath.size() + 1; }

private:
    std::string mPath;
    int mError = 0;
};

}  // namespace

std::shared_ptr<CMorvanePPDFileType> CMorvanePPDFileCache::fileForQueue(const std::string& queueName)
{
    const std::string folder = fetchFolder();
    FetchedCopy copy(folder);
    if (!copy.isMade()) {
        mLastFetchFailure = FetchFailure{folder, copy.error()};
        mEntries.erase(queueName);
        return nullptr;
    }
    mLastFetchFailure.reset();
    Entry& entry = mEntries[queueName];
    entry.lastUse = ++mUseCount;
    const bool reusable = entry.file && entry.file.use_count() == 1;
    time_t modificationTime = reusable ? entry.modificationTime : 0;
    const http_status_t status
        = cupsGetPPD3(CUPS_HTTP_DEFAULT, queueName.c_str(), &modificationTime, copy.path(), copy.pathBufferSize());
    if (status == HTTP_STATUS_NOT_MODIFIED && reusable) {
        entry.file->restoreOpeningMarks();
        return entry.file;
    }
    if (status != HTTP_STATUS_OK) {
        mEntries.erase(queueName);
        return nullptr;
    }
    auto file = std::make_shared<CMorvanePPDFileType>();
    if (file->setPPDFilePath(copy.path()) != CMorvaneResult::kSuccess) {
        mEntries.erase(queueName);
        return nullptr;
    }
    entry.file = file;
    entry.modificationTime = modificationTime;
    keepAtMostTheNewest(kMaxKeptFiles);
    return file;
}

std::string CMorvanePPDFileCache::fetchFolder() const
{
    if (!mFolder.empty())
        return mFolder;
    // Where the print library itself would make the file.
    const char* temporary = std::getenv("TMPDIR");
    return temporary && *temporary ? temporary : "/tmp";
}

void CMorvanePPDFileCache::keepAtMostTheNewest(size_t count)
{
    while (mEntries.size() > count) {
        const auto oldest = std::min_element(mEntries.begin(), mEntries.end(),
                                             [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        mEntries.erase(oldest);
    }
}
