#pragma once

#include <QString>

#include <memory>

// A folder made under the private temporary root for one piece of work (an unpacked template or
// project), removed with everything in it when its last holder lets go. The records that read files
// inside it share the one holder, so the folder lasts exactly as long as something may read it; a
// process that is killed leaves it to KRPath::removeStaleTemporaryFolders.
class KRTemporaryFolder
{
public:
    // A new, empty folder (KRPath::makeUniqueTemporaryFolder with the prefix); null when it cannot
    // be made.
    static std::shared_ptr<const KRTemporaryFolder> make(const QString& prefix);

    ~KRTemporaryFolder();
    KRTemporaryFolder(const KRTemporaryFolder&) = delete;
    KRTemporaryFolder& operator=(const KRTemporaryFolder&) = delete;

    const QString& path() const { return mPath; }

private:
    explicit KRTemporaryFolder(const QString& path);

    QString mPath;
};
