#include "CMorvanePPDFileCache.h"

#include "CMorvanePPDFetch.h"
#include "CMorvanePPDFileType.h"
#include "CMorvaneResult.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Enough for the queues a user switches between; each record holds a whole parsed PPD.
constexpr size_t kMaxKeptFiles = 8;

}  // namespace

std::shared_ptr<CMorvanePPDFileType> CMorvanePPDFileCache::fileForQueue(const std::string& queueName)
{
    const auto held = mEntries.find(queueName);
    const bool reusable = held != mEntries.end() && held->second.file && held->second.file.use_count() == 1;
    time_t modificationTime = reusable ? held->second.modificationTime : 0;
    const std::string folder = fetchFolder();
    CMorvanePPDFetch fetch(folder);
    const http_status_t status = fetch.fetch(queueName, &modificationTime);
    if (fetch.error() != 0) {
        mLastFetchFailure = FetchFailure{folder, fetch.error()};
        mEntries.erase(queueName);
        return nullptr;
    }
    mLastFetchFailure.reset();
    Entry& entry = mEntries[queueName];
    entry.lastUse = ++mUseCount;
    if (status == HTTP_STATUS_NOT_MODIFIED && reusable) {
        entry.file->restoreOpeningMarks();
        return entry.file;
    }
    if (status != HTTP_STATUS_OK) {
        mEntries.erase(queueName);
        return nullptr;
    }
    auto file = std::make_shared<CMorvanePPDFileType>();
    if (file->setPPDFilePath(fetch.path()) != CMorvaneResult::kSuccess) {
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
