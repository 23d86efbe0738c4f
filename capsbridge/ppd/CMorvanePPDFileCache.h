#pragma once

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

class CMorvanePPDFileType;

// The opened PPDs of the last few queues, each kept while CUPS reports that queue's PPD unchanged:
// selecting a printer again costs one "not modified" answer instead of a download and a parse.
// A record handed out again has its marks put back as they were when it was opened; a record still
// held by an earlier caller is never handed out twice (a fresh copy is opened instead).
//
// Each PPD is fetched into a file of its own in a private folder that the cache makes in its folder
// (CMorvanePPDFetch), read at once and removed with that folder, whatever the fetch answered.
class CMorvanePPDFileCache
{
public:
    // Why a PPD was not fetched: its file could not be made or written in the folder.
    struct FetchFailure
    {
        std::string folder;
        int error = 0;  // the errno of making or writing the file
    };

    // The folder the PPDs are fetched into: an absolute path of a folder of the caller's own that
    // no one else can write. Empty (the start): the temporary folder, $TMPDIR when set, else /tmp.
    void setFolder(const std::string& folder) { mFolder = folder; }
    // The queue's opened PPD; null when CUPS has none for it, it cannot be fetched or opened.
    std::shared_ptr<CMorvanePPDFileType> fileForQueue(const std::string& queueName);
    // Why the last fetch failed when it could not make or write its file; none once a later fetch
    // kept its file.
    const std::optional<FetchFailure>& lastFetchFailure() const { return mLastFetchFailure; }

private:
    struct Entry
    {
        time_t modificationTime = 0;
        std::shared_ptr<CMorvanePPDFileType> file;
        unsigned long long lastUse = 0;
    };

    // The folder a fetch makes its file in now.
    std::string fetchFolder() const;
    void keepAtMostTheNewest(size_t count);

    std::string mFolder;
    std::optional<FetchFailure> mLastFetchFailure;
    std::unordered_map<std::string, Entry> mEntries;
    unsigned long long mUseCount = 0;
};
