#include "CMorvanePPDFileCache.h"

#include "CMorvanePPDFileType.h"
#include "CMorvaneResult.h"

#include <cups/cups.h>

#include <algorithm>
#include <climits>

#include <unistd.h>

namespace {

// Enough for the queues a user switches between; each record holds a whole parsed PPD.
constexpr size_t kMaxKeptFiles = 8;

}  // namespace

std::shared_ptr<CMorvanePPDFileType> CMorvanePPDFileCache::fileForQueue(const std::string& queueName)
{
    Entry& entry = mEntries[queueName];
    entry.lastUse = ++mUseCount;
    const bool reusable = entry.file && entry.file.use_count() == 1;
    time_t modificationTime = reusable ? entry.modificationTime : 0;
    char path[PATH_MAX] = "";
    const http_status_t status = cupsGetPPD3(CUPS_HTTP_DEFAULT, queueName.c_str(), &modificationTime, path, sizeof path);
    if (status == HTTP_STATUS_NOT_MODIFIED && reusable) {
        entry.file->restoreOpeningMarks();
        return entry.file;
    }
    if (status != HTTP_STATUS_OK) {
        mEntries.erase(queueName);
        return nullptr;
    }
    auto file = std::make_shared<CMorvanePPDFileType>();
    const bool opened = file->setPPDFilePath(path) == CMorvaneResult::kSuccess;
    ::unlink(path);
    if (!opened) {
        mEntries.erase(queueName);
        return nullptr;
    }
    entry.file = file;
    entry.modificationTime = modificationTime;
    keepAtMostTheNewest(kMaxKeptFiles);
    return file;
}

void CMorvanePPDFileCache::keepAtMostTheNewest(size_t count)
{
    while (mEntries.size() > count) {
        const auto oldest = std::min_element(mEntries.begin(), mEntries.end(),
                                             [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        mEntries.erase(oldest);
    }
}
