/*
 * Compares the content server's lists with the local ones, deletes folders no longer listed and
 * publishes what is due for download. confirmTemplateUpdate() gathers the due entries in a Check
 * and publishes them together at the end, while the local list is shared earlier, since deletions
 * change and save it on the way. After a download, recordFinishedDirectories() and
 * recordInstalledPostcode() write the new state to disk for the next check to compare with. mMutex
 * guards the members and the shared local list, and is released before network and file work.
 */
#include "KRTemplateDownloadManager.h"

#include "KRCategoryGroupInfo.h"
#include "KRContentsServerPaths.h"
#include "KRPath.h"
#include "KRUsersFolder.h"
#include "KRUtil.h"
#include "WNSystemPreferenceManager.h"
#include "network/KRNetworkEnvironment.h"
#include "network/KRNetworkUtils.h"

namespace {

const QString updateInfoName = QStringLiteral("updateinfo.json");
const QString postcodeInfoName = QStringLiteral("updatepostcode.json");
const QString groupInfoName = QStringLiteral("_categoryGroupInfo.json");

QString localFile(const QString& name)
{
    return KRPath::downloadTemplatePath() + u'/' + name;
}

// Writes a local list into DesignTemplate (made when missing, in a folder of the user's own); a failed
// write is left for the next run.
void saveLocalJson(const QJsonObject& dictionary, const QString& name)
{
    KRUsersFolder::make(KRPath::downloadTemplatePath());
    KRFileUtils::saveJsonWithDictionaryData(dictionary, localFile(name));
}

}  // namespace

// What one start-up check found, published to the manager when it ends.
struct KRTemplateDownloadManager::Check
{
    QUrl base;
    std::shared_ptr<KRTemplateUpdateInfo> server;
    // The same object as mLocalUpdateInfo once that is set, so changes to it take the lock.
    std::shared_ptr<KRTemplateUpdateInfo> local;
    bool isNeedApplicationUpdate = false;
    // Holds directory entries and, where it applies, the postcode record, which is later told
    // apart by its type.
    Entries due;
};

KRTemplateDownloadManager& KRTemplateDownloadManager::sharedManager()
{
    static KRTemplateDownloadManager manager;
    return manager;
}

void KRTemplateDownloadManager::confirmTemplateUpdate()
{
    if (!KRNetworkEnvironment::isNetworkAvailable())
        return;
    // Asked without a KRV, unlike the bases in getServerURLWithContentsType(), and kept in a
    // member of its own.
    const std::optional<QUrl> base = KRNetworkUtils::templateDownloadURLWithKRV(std::nullopt);
    if (!base)
        return;
    {
        std::lock_guard lock(mMutex);
        mUpdateItemServerURL = base;
    }
    Check check;
    check.base = *base;
    check.server = KRTemplateUpdateInfo::initWithJsonContentsOfURL(KRContentsServerPaths::fileURL(*base, updateInfoName));
    // A newer list format raises the flag at once, because the next test ends the check for any
    // version but the readable one.
    if (check.server && check.server->version() > KRTemplateUpdateInfo::readableVersion) {
        std::lock_guard lock(mMutex);
        mIsNeedApplicationUpdate = true;
    }
    if (!check.server || check.server->version() != KRTemplateUpdateInfo::readableVersion)
        return;
    check.local = KRTemplateUpdateInfo::initWithJsonContentsOfFile(localFile(updateInfoName));
    // Without a readable local list an empty one stands in, which makes each server entry due that
    // this user may take.
    if (!check.local)
        check.local = std::make_shared<KRTemplateUpdateInfo>();
    {
        std::lock_guard lock(mMutex);
        // Set before the comparison, because saveLocalUpdateInfo() writes this member and the
        // deletions depend on it.
        mLocalUpdateInfo = check.local;
    }
    templateUpdateCheck(check);
    if (WNSystemPreferenceManager::sharedManager().isJapan())
        confirmPostcodeDataUpdate(check);
    checkServerGroupInfo(*base);

    std::lock_guard lock(mMutex);
    // Combined with the old value, so a flag already raised stays up until resetUpdateflags().
    mIsNeedApplicationUpdate = mIsNeedApplicationUpdate || check.isNeedApplicationUpdate;
    // With nothing due, the list and flag of an earlier check stay as they are.
    if (!check.due.isEmpty()) {
        mIsUpdateCategory = true;
        mUpdateList = check.due;
    }
}

void KRTemplateDownloadManager::templateUpdateCheck(Check& check)
{
    // Due entries are picked before the local list changes: isUpdateCategory() looks at its
    // version, and the setVersion() at the end would hide an outdated one.
    for (const auto& entry : check.server->directories())
        if (isUpdateCategory(*entry, *check.local))
            check.due.append(entry);
    // The loop walks a copy, since entries are taken out of the list on the way.
    const Entries held = check.local->directories();
    for (const auto& entry : held) {
        if (!isDeleteCategory(*entry, *check.local, *check.server))
            continue;
        // The name is one plain component (checked when read), so this stays inside DesignTemplate.
        KRPath::removeDirectoryWithPath(localFile(entry->directory()));
        {
            std::lock_guard lock(mMutex);
            check.local->updateDirectoryWithDirectoryInfo(entry, true);
        }
        // Saved after each removal, so a stop midway loses little of the record. The lock is let
        // go first because this call takes it again.
        saveLocalUpdateInfo();
    }
    std::lock_guard lock(mMutex);
    // This changes the list in memory only; the version reaches the disk with the next save.
    check.local->setVersion(KRTemplateUpdateInfo::readableVersion);
}

bool KRTemplateDownloadManager::isUpdateCategory(const KRTemplateDirectoryInfo& server, const KRTemplateUpdateInfo& local)
{
    if (server.isNotUpdate() || !isAvailableAppVersion(server.availableAppVersion())
        || !isDownloadCountryWithCountries(server.countries()))
        return false;
    // A local list in another format, or an empty one, gives no version to compare with, so the
    // entry is due.
    if (local.version() != KRTemplateUpdateInfo::readableVersion || local.directories().isEmpty())
        return true;
    // The first local entry of that name decides, and -1 is read as "the server's version is the
    // later one"; a directory not held locally falls through and is due.
    for (const auto& entry : local.directories())
        if (entry->directory() == server.directory())
            return KRUtil::comparisonVersion(server.version(), entry->version()) == -1;
    return true;
}

bool KRTemplateDownloadManager::isDeleteCategory(const KRTemplateDirectoryInfo& local, const KRTemplateUpdateInfo& localList,
                                                 const KRTemplateUpdateInfo& server)
{
    // With another local format each held entry goes, even one the server still lists; those the
    // user may take have already been marked due.
    if (localList.version() != KRTemplateUpdateInfo::readableVersion)
        return true;
    // Only the name counts: a directory still listed stays on disk even when its country or
    // version limits now exclude this user.
    return std::none_of(server.directories().cbegin(), server.directories().cend(),
                        [&](const auto& entry) { return entry->directory() == local.directory(); });
}

bool KRTemplateDownloadManager::isAvailableAppVersion(const std::optional<QString>& availableAppVersion)
{
    if (!availableAppVersion || availableAppVersion->isEmpty())
        return true;
    // Without a current KRV an empty text is compared; only the result 1 rules the entry out.
    return KRUtil::comparisonVersion(KRUtil::currentKRV().value_or(QString()), *availableAppVersion) != 1;
}

bool KRTemplateDownloadManager::isDownloadCountryWithCountries(const std::optional<QStringList>& countries)
{
    if (!countries || countries->isEmpty())
        return true;
    const std::optional<QString> code = WNSystemPreferenceManager::sharedManager().countryCode();
    // An unknown country is not served by a restricted entry. Case is ignored, so "jp" matches
    // "JP".
    return code && countries->contains(*code, Qt::CaseInsensitive);
}

void KRTemplateDownloadManager::confirmPostcodeDataUpdate(Check& check)
{
    const auto server = KRPostcodeUpdateInfo::initWithJsonContentsOfURL(KRContentsServerPaths::fileURL(check.base, postcodeInfoName));
    if (!server || server->formatVersion() <= 0)
        return;
    // With 1 as the readable format, a 2 here asks for a newer application and puts no postcode
    // table on the due list.
    if (server->formatVersion() > KRPostcodeUpdateInfo::readableFormatVersion) {
        check.isNeedApplicationUpdate = true;
        return;
    }
    {
        std::lock_guard lock(mMutex);
        // Kept for recordInstalledPostcode(), which later writes it as the local record.
        mServerPostcodeInfo = server;
    }
    const auto local = KRPostcodeUpdateInfo::initWithJsonContentsOfURL(QUrl::fromLocalFile(localFile(postcodeInfoName)));
    if (!local || KRUtil::comparisonVersion(server->version(), local->version()) == -1)
        check.due.append(server);
}

void KRTemplateDownloadManager::checkServerGroupInfo(const QUrl& base)
{
    const auto server = KRCategoryGroupInfo::initWithJsonUrl(KRContentsServerPaths::fileURL(base, groupInfoName));
    if (!server)
        return;
    const auto local = KRCategoryGroupInfo::initWithJsonPath(localFile(groupInfoName));
    // The list is itself the content, so a newer one is saved at once and does not join the due
    // entries; an equal version keeps the local file.
    if (!local || local->version() < server->version())
        saveLocalJson(server->dictionaryRepresentation(), groupInfoName);
}

// The record comes in as a reference to the member, so the pointer is first read under the lock; a
// by-value parameter would copy it unguarded. The JSON is built under the lock too, and the file
// is written after its release.
template<class Record>
void KRTemplateDownloadManager::saveHeldRecord(const std::shared_ptr<Record>& held, const QString& name)
{
    QJsonObject dictionary;
    {
        std::lock_guard lock(mMutex);
        if (!held)
            return;
        dictionary = held->dictionaryRepresentation();
    }
    saveLocalJson(dictionary, name);
}

void KRTemplateDownloadManager::saveLocalUpdateInfo()
{
    saveHeldRecord(mLocalUpdateInfo, updateInfoName);
}

bool KRTemplateDownloadManager::isNeedApplicationUpdate() const
{
    std::lock_guard lock(mMutex);
    return mIsNeedApplicationUpdate;
}

bool KRTemplateDownloadManager::isUpdateCategory() const
{
    std::lock_guard lock(mMutex);
    return mIsUpdateCategory;
}

void KRTemplateDownloadManager::resetUpdateflags()
{
    std::lock_guard lock(mMutex);
    mIsNeedApplicationUpdate = false;
    // The due list is left alone, so updateList() still answers after the flags are cleared.
    mIsUpdateCategory = false;
}

KRTemplateDownloadManager::Entries KRTemplateDownloadManager::updateList() const
{
    std::lock_guard lock(mMutex);
    // The list is copied but its entries are shared with the manager.
    return mUpdateList;
}

double KRTemplateDownloadManager::updateListDownloadSize() const
{
    std::lock_guard lock(mMutex);
    double size = 0;
    for (const auto& entry : mUpdateList)
        size += double(entry->size());
    return size;
}

std::optional<QUrl> KRTemplateDownloadManager::updateItemServerURL() const
{
    std::lock_guard lock(mMutex);
    return mUpdateItemServerURL;
}

std::optional<QUrl> KRTemplateDownloadManager::getServerURLWithContentsType(quint64 contentsType)
{
    const bool webService = contentsType == KRContentsServerPaths::webServiceContentsType;
    {
        std::lock_guard lock(mMutex);
        const std::optional<QUrl>& held = webService ? mArtwellContentsServerURL : mTemplateItemServerURL;
        if (held)
            return held;
    }
    // Asked without the lock: the redirect service may take a while to answer.
    const std::optional<QString> krv = KRUtil::currentKRV();
    const std::optional<QUrl> base = webService ? KRNetworkUtils::artwellTemplateDownloadURLWithKRV(krv)
                                                : KRNetworkUtils::templateDownloadURLWithKRV(krv);
    std::lock_guard lock(mMutex);
    // Two threads may both have asked, and the later answer then replaces the earlier. A failed
    // request is not kept, so the next call asks again.
    if (base)
        (webService ? mArtwellContentsServerURL : mTemplateItemServerURL) = base;
    return base;
}

void KRTemplateDownloadManager::recordFinishedDirectories(const Entries& finished)
{
    {
        std::lock_guard lock(mMutex);
        if (!mLocalUpdateInfo)
            mLocalUpdateInfo = std::make_shared<KRTemplateUpdateInfo>();
        // The postcode record is passed over: it has its own file, written by
        // recordInstalledPostcode().
        for (const auto& entry : finished)
            if (!std::dynamic_pointer_cast<KRPostcodeUpdateInfo>(entry))
                mLocalUpdateInfo->updateDirectoryWithDirectoryInfo(entry, false);
    }
    saveLocalUpdateInfo();
}

void KRTemplateDownloadManager::recordInstalledPostcode()
{
    // Writes nothing unless a check has stored a server record in a readable format.
    saveHeldRecord(mServerPostcodeInfo, postcodeInfoName);
}
