#pragma once

#include "KRPostcodeUpdateInfo.h"
#include "KRTemplateDirectoryInfo.h"
#include "KRTemplateUpdateInfo.h"

#include <QList>
#include <QUrl>

#include <memory>
#include <mutex>
#include <optional>

// Keeps the downloaded contents (DesignTemplate: content directories, the category groups and, in
// Japan, the postcode table's record) in step with the content server.
//
// At start-up confirmTemplateUpdate() reads the server's update list, deletes the local directories
// the server no longer lists and prepares the list of what is due; the purpose page then offers the
// update (KRTemplateDownloadWindowServices runs it) and records what finished here. The manager
// also keeps the server bases of on-demand template files.
//
// Server layout, below the update base: "updateinfo.json", "updatepostcode.json",
// "_categoryGroupInfo.json", <dir>/<part>/_info.json, <dir>/<part>/infofiles/<id>.zip,
// <dir>/{stamps,backgrounds}/<id>.zip and <postcode dir>/PostcodeData.zip; template files below the
// template base as <dir>/templates/<category id>/<file name>.
//
// Thread-safe: the check runs on a thread of the start-up's server checks, everything else on the main thread.
class KRTemplateDownloadManager
{
public:
    using Entries = QList<std::shared_ptr<KRTemplateDirectoryInfo>>;

    // The manager of the process, made on first call.
    static KRTemplateDownloadManager& sharedManager();
    KRTemplateDownloadManager() = default;

    // The start-up check: blocks until the server's lists have been read and compared. Without
    // network or a server address nothing changes.
    void confirmTemplateUpdate();

    // The server offers data in a format this version cannot read.
    bool isNeedApplicationUpdate() const;
    // At least one directory (or the postcode table) is due.
    bool isUpdateCategory() const;
    // Clears both flags once the purpose page has offered the update; the list stays.
    void resetUpdateflags();
    // The due items in server order: directories, then at most one postcode record.
    Entries updateList() const;
    // The sum of the due items' sizes in bytes.
    double updateListDownloadSize() const;
    // The update base found by the check; none before it, or when the server could not be named.
    std::optional<QUrl> updateItemServerURL() const;
    // The base of on-demand files: the web template service's for contents type 3, else the
    // templates'; asked from the redirect service once and kept; none when it does not answer.
    std::optional<QUrl> getServerURLWithContentsType(quint64 contentsType);

    // After an update run: each finished directory replaces its local entry (moving to the end) and
    // the local list is written.
    void recordFinishedDirectories(const Entries& finished);
    // After the postcode table was rebuilt: the server's postcode record becomes the local copy.
    void recordInstalledPostcode();

    // ---- The rules of the check
    // The server entry is offered to this version and country and is newer than its local entry.
    static bool isUpdateCategory(const KRTemplateDirectoryInfo& server, const KRTemplateUpdateInfo& local);
    // The local entry goes: the local list has another format, or the server no longer lists it.
    static bool isDeleteCategory(const KRTemplateDirectoryInfo& local, const KRTemplateUpdateInfo& localList,
                                 const KRTemplateUpdateInfo& server);
    static bool isAvailableAppVersion(const std::optional<QString>& availableAppVersion);
    static bool isDownloadCountryWithCountries(const std::optional<QStringList>& countries);

private:
    struct Check;
    void templateUpdateCheck(Check& check);
    void confirmPostcodeDataUpdate(Check& check);
    void checkServerGroupInfo(const QUrl& base);
    void saveLocalUpdateInfo();
    // Writes the record the field holds (read under the lock) into DesignTemplate under the name.
    template<class Record>
    void saveHeldRecord(const std::shared_ptr<Record>& held, const QString& name);

    mutable std::mutex mMutex;  // guards every field below
    bool mIsNeedApplicationUpdate = false;
    bool mIsUpdateCategory = false;
    std::optional<QUrl> mUpdateItemServerURL;
    std::optional<QUrl> mTemplateItemServerURL;
    std::optional<QUrl> mArtwellContentsServerURL;
    std::shared_ptr<KRTemplateUpdateInfo> mLocalUpdateInfo;
    std::shared_ptr<KRPostcodeUpdateInfo> mServerPostcodeInfo;
    Entries mUpdateList;
};
