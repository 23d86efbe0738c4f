#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <unordered_map>

class CMorvanePPDFileType;

// The opened PPDs of the last few queues, each kept while CUPS reports that queue's PPD unchanged:
// selecting a printer again costs one "not modified" answer instead of a download and a parse.
// A record handed out again has its marks put back as they were when it was opened; a record still
// held by an earlier caller is never handed out twice (a fresh copy is opened instead).
class CMorvanePPDFileCache
{
public:
    // The queue's opened PPD; null when CUPS has none for it or it cannot be opened.
    std::shared_ptr<CMorvanePPDFileType> fileForQueue(const std::string& queueName);

private:
    struct Entry
    {
        time_t modificationTime = 0;
        std::shared_ptr<CMorvanePPDFileType> file;
        unsigned long long lastUse = 0;
    };

    void keepAtMostTheNewest(size_t count);

    std::unordered_map<std::string, Entry> mEntries;
    unsigned long long mUseCount = 0;
};
