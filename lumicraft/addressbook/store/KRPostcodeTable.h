#pragma once

#include <QString>

#include <functional>

// The rebuild of the postcode table from a postcode list file, off the interface thread.
class KRPostcodeTable
{
public:
    // Starts the rebuild on a pool thread with a connection of its own to the store file and
    // returns at once. The file is decoded and parsed whole; then every row of the table is replaced
    // in one transaction, so lookups on other connections see the old rows until the commit. A file
    // that is missing, not a regular file, larger than 128 MB, does not decode or does not parse to
    // its end, or a failed write, leaves the table unchanged. The completion runs once, on the main thread, with the result.
    static void rebuildInBackground(const QString& storeFilePath, const QString& csvPath,
                                    const std::function<void(bool)>& completion);

    // The rebuild itself, on the calling thread.
    static bool rebuild(const QString& storeFilePath, const QString& csvPath);
};
