/*
 * Keeps the address list in memory on top of a store that is opened on first use. Changes made on
 * the calling thread run through write(), which wraps them in a transaction and records the
 * outcome. Most then reread the whole list through refreshedAfter(), while bulk registration
 * merges just the new records. Selection is held in the list and carried across rereads by address
 * ID. Fonts and the sender use the first row of their own tables, and the postcode table is
 * rebuilt in the background.
 */
#include "KRAddressDataManager.h"

#include "KRAddressIdentity.h"
#include "KRAddressPrefixGroup.h"
#include "KRAddressStore.h"
#include "KRAddressStoreSchema.h"
#include "KRPostcodeTable.h"

#include "KRPath.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <algorithm>

namespace {

using namespace KRAddressStoreSchema;

// Reading order of the fetch: absent readings first, then by UTF-16 code units.
bool readingLess(const KRAddressDataInfo& a, const KRAddressDataInfo& b)
{
    const QString& first = a.nameSet().nameKana();
    const QString& second = b.nameSet().nameKana();
    // A null and an empty reading compare equal as text, so the null check has to come first to
    // keep absent readings ahead of empty ones.
    if (first.isNull() != second.isNull())
        return first.isNull();
    return QStringView(first).compare(QStringView(second), Qt::CaseSensitive) < 0;
}

KRStoreRow addressRow(const KRAddressDataInfo& info)
{
    KRStoreRow row;
    row.reserve(KRAddressStoreSchema::columns(addressTable).size());
    info.overwriteToAddressData(row);
    return row;
}

// Stores a row per record, inside a transaction of the store, one row made at a time. On success
// `stored` holds the records as the store gives them back (with their identities, unselected), in
// the order of the list: every stored attribute reads back as it was written, so each is the
// record itself.
bool insertAddresses(KRAddressStore& store, const QList<KRAddressDataInfo>& list, QList<KRAddressDataInfo>& stored)
{
    stored.clear();
    stored.reserve(list.size());
    return store.insertRows(
        addressTable, list.size(), [&list](qsizetype index, KRStoreValues& values) { list.at(index).appendAddressValues(values); },
        [&list, &stored](qsizetype index, qint64 id) {
            // The new ID and the cleared selection go on a copy; the caller's records are left as
            // they are.
            KRAddressDataInfo& record = stored.emplace_back(list.at(index));
            record.setAddressId(KRAddressIdentity::identityWithTable(addressTable, id));
            record.setIsSelected(false);
        });
}

KRAddressDataManager::WriteOutcome outcomeOfFailure(KRAddressStore::Failure failure)
{
    switch (failure) {
    case KRAddressStore::Failure::Busy: return KRAddressDataManager::WriteOutcome::Busy;
    case KRAddressStore::Failure::ReadOnly: return KRAddressDataManager::WriteOutcome::ReadOnly;
    default: return KRAddressDataManager::WriteOutcome::Failed;
    }
}

}  // namespace

KRAddressDataManager& KRAddressDataManager::sharedManager()
{
    // Lives to the end of the process; its connection is closed when the application quits, while the
    // SQL driver is still loaded.
    static KRAddressDataManager* const manager = [] {
        auto* made = new KRAddressDataManager(KRPath::databasePath());
        // The application object must exist at the first call, since the hook that closes the
        // store is set up only then.
        if (QCoreApplication* application = QCoreApplication::instance())
            QObject::connect(application, &QCoreApplication::aboutToQuit, application, [made] { made->closeStore(); });
        return made;
    }();
    return *manager;
}

// Clearing the opened flag lets the next hasStore() open the file again. The list in memory is
// kept.
void KRAddressDataManager::closeStore()
{
    mStore.reset();
    mStoreOpened = false;
}

KRAddressDataManager::KRAddressDataManager(const QUrl& databaseURL)
    : mDatabaseURL(databaseURL)
{
}

KRAddressDataManager::~KRAddressDataManager() = default;

void KRAddressDataManager::setDatabaseURL(const QUrl& databaseURL)
{
    mDatabaseURL = databaseURL;
    closeStore();
    // The list was the other store's: the next use reads this one's.
    mRegisteredAddressList.clear();
    mRegisteredAddressPrefix.clear();
    mListLoaded = false;
}

bool KRAddressDataManager::hasStore()
{
    if (!mStoreOpened) {
        // Set before the attempt, so a failed open is remembered and not repeated on every call;
        // closeStore() or a new URL allows another try.
        mStoreOpened = true;
        mStore = KRAddressStore::open(mDatabaseURL.toLocalFile());
    }
    return mStore != nullptr;
}

bool KRAddressDataManager::isOnReadOnlyLocation()
{
    return hasStore() && mStore->isOnReadOnlyLocation();
}

QString KRAddressDataManager::readOnlyLocationReason()
{
    return hasStore() ? mStore->readOnlyLocationReason() : QString();
}

bool KRAddressDataManager::isDamaged()
{
    // Loads the list if that has not happened yet, so the store is asked after its addresses have
    // been read and not straight after opening.
    registeredAddressList();
    return hasStore() && mStore->isDamaged();
}

// Null both when there is no store and when it is read-only; write() calls hasStore() again to
// tell the two apart.
KRAddressStore* KRAddressDataManager::writableStore()
{
    return hasStore() && !mStore->isReadOnly() ? mStore.get() : nullptr;
}

// Leaves an outcome in mLastWriteOutcome on every path. The store's last failure is consulted only
// when the transaction did not commit.
bool KRAddressDataManager::write(const std::function<bool(KRAddressStore& store)>& work)
{
    KRAddressStore* store = writableStore();
    if (store == nullptr) {
        mLastWriteOutcome = hasStore() ? WriteOutcome::ReadOnly : WriteOutcome::Failed;
        return false;
    }
    const bool committed = store->transaction([&] { return work(*store); });
    mLastWriteOutcome = committed ? WriteOutcome::Stored : outcomeOfFailure(store->lastFailure());
    return committed;
}

// Rereads only after a commit, so a failed write leaves the list and its selection untouched. The
// flag is handed back so that callers can return it directly.
bool KRAddressDataManager::refreshedAfter(bool committed)
{
    if (committed)
        updateRegisteredAddressList();
    return committed;
}

// Writes nothing, since each change commits by itself: it rereads the list if the store is
// writable and leaves the last outcome alone.
bool KRAddressDataManager::save()
{
    return refreshedAfter(writableStore() != nullptr);
}

bool KRAddressDataManager::registerAddressDataWithAddressInfo(KRAddressDataInfo& info)
{
    std::optional<qint64> id;
    const bool committed = write([&](KRAddressStore& store) {
        id = store.insertRow(addressTable, addressRow(info));
        return id.has_value();
    });
    // The ID is set only once the row is committed, so a failed registration leaves the record's
    // ID as it was.
    if (committed)
        info.setAddressId(KRAddressIdentity::identityWithTable(addressTable, *id));
    return refreshedAfter(committed);
}

bool KRAddressDataManager::registerAddressDataWithAddressInfoList(const QList<KRAddressDataInfo>& list)
{
    if (list.isEmpty()) {
        mLastWriteOutcome = WriteOutcome::Failed;
        return false;
    }
    QList<KRAddressDataInfo> stored;
    if (!write([&](KRAddressStore& store) { return insertAddresses(store, list, stored); }))
        return false;
    // Merges the new records instead of rereading every row, which also leaves the selection of
    // the listed ones in place.
    addStoredAddresses(std::move(stored));
    return true;
}

void KRAddressDataManager::addStoredAddresses(QList<KRAddressDataInfo> stored)
{
    // A list not read yet brings the new rows with every other at its first read.
    if (!mListLoaded)
        return;
    KRAddressPrefixGroup::mergeIntoList(mRegisteredAddressList, std::move(stored));
    // The prefixes describe the list as a whole, so they are worked out again after the merge.
    mRegisteredAddressPrefix = KRAddressPrefixGroup::addressPrefixWithAddressList(mRegisteredAddressList);
}

void KRAddressDataManager::registerAddressDataInBackground(const QList<KRAddressDataInfo>& list,
                                                           std::function<void(WriteOutcome outcome)> completion)
{
    // The records stored, handed back with the outcome.
    using Stored = std::shared_ptr<QList<KRAddressDataInfo>>;
    // Runs on the application object's thread, the one that may touch the list. It captures this,
    // so the manager must live until the report has been delivered. The list is updated before the
    // completion is called, so the completion already finds the new records there. The outcome
    // goes to the completion only, not to mLastWriteOutcome.
    auto finish = [this, completion = std::move(completion)](WriteOutcome outcome, const Stored& stored) {
        if (outcome == WriteOutcome::Stored)
            addStoredAddresses(std::move(*stored));
        if (completion)
            completion(outcome);
    };
    // Always queued, even for failures known at once, so the completion never runs inside the call
    // that started the import.
    auto report = [finish](WriteOutcome outcome, Stored stored = {}) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [finish, outcome, stored] { finish(outcome, stored); }, Qt::QueuedConnection);
    };
    if (!hasStore() || list.isEmpty()) {
        report(WriteOutcome::Failed);
        return;
    }
    if (mStore->isReadOnly()) {
        report(WriteOutcome::ReadOnly);
        return;
    }
    // The worker opens its own store on the same path and works on a copy of the list, so it uses
    // neither mStore nor the manager's members.
    QThreadPool::globalInstance()->start([path = mStore->filePath(), list, report] {
        WriteOutcome outcome = WriteOutcome::Failed;
        auto stored = std::make_shared<QList<KRAddressDataInfo>>();
        // If the file cannot be opened, the outcome stays Failed. After a failed transaction the
        // records gathered so far are passed along but not used, because finish merges only on
        // Stored.
        if (const std::unique_ptr<KRAddressStore> store = KRAddressStore::openExisting(path)) {
            outcome = store->transaction([&] { return insertAddresses(*store, list, *stored); })
                ? WriteOutcome::Stored
                : outcomeOfFailure(store->lastFailure());
        }
        report(outcome, stored);
    });
}

bool KRAddressDataManager::editAddressDataWithAddressInfo(const KRAddressDataInfo& info)
{
    return editAddressDataWithAddressInfoList({info});
}

bool KRAddressDataManager::editAddressDataWithAddressInfoList(const QList<KRAddressDataInfo>& list)
{
    if (list.isEmpty()) {
        mLastWriteOutcome = WriteOutcome::Failed;
        return false;
    }
    return refreshedAfter(write([&](KRAddressStore& store) {
        for (const KRAddressDataInfo& info : list) {
            // A record whose ID does not belong to the address table is skipped, not treated as an
            // error, whereas a failed update ends the work with false.
            const std::optional<qint64> id = KRAddressIdentity::idWithIdentity(info.addressId(), addressTable);
            if (id && !store.updateRow(addressTable, *id, addressRow(info)))
                return false;
        }
        return true;
    }));
}

bool KRAddressDataManager::deleteAddresDataAtIndexes(const QList<qsizetype>& indexes)
{
    // Indexes are positions in the list before any deletion. Rows are then found by ID, so
    // deleting index 2 does not shift what index 5 refers to.
    const QList<KRAddressDataInfo> listed = registeredAddressList();
    return refreshedAfter(write([&](KRAddressStore& store) {
        for (const qsizetype index : indexes) {
            // Positions outside the list are passed over and the rest are still deleted.
            if (index < 0 || index >= listed.size())
                continue;
            const std::optional<qint64> id = KRAddressIdentity::idWithIdentity(listed.at(index).addressId(), addressTable);
            if (id && !store.deleteRow(addressTable, *id))
                return false;
        }
        return true;
    }));
}

// The reference is to the manager's own list, so its contents change with later refreshes, merges
// and selection changes. An empty result also counts as loaded and is not read again on the next
// call.
const QList<KRAddressDataInfo>& KRAddressDataManager::registeredAddressList()
{
    if (!mListLoaded) {
        mRegisteredAddressList = latestAddressData();
        mListLoaded = true;
    }
    return mRegisteredAddressList;
}

// Leaves the prefixes alone; on a refresh latestAddressData() has already set them.
void KRAddressDataManager::setRegisteredAddressList(const QList<KRAddressDataInfo>& list)
{
    mRegisteredAddressList = list;
    mListLoaded = true;
}

QList<KRAddressDataInfo> KRAddressDataManager::latestAddressData()
{
    QList<KRAddressDataInfo> list;
    if (hasStore()) {
        for (const KRAddressStore::Row& row : mStore->rows(addressTable))
            list.append(
                KRAddressDataInfo::initWithAddressData(KRAddressIdentity::identityWithTable(addressTable, row.id), row.values));
    }
    // The stable sort keeps the store's row order among equal readings. It comes before the
    // grouping, which works on the list in reading order.
    std::stable_sort(list.begin(), list.end(), readingLess);
    KRAddressPrefixGroup::sortToGroupWithList(list);
    // Sets the member although the list is only returned, so the prefixes match
    // mRegisteredAddressList once the caller has stored this list there.
    mRegisteredAddressPrefix = KRAddressPrefixGroup::addressPrefixWithAddressList(list);
    return list;
}

void KRAddressDataManager::updateRegisteredAddressList()
{
    QList<KRAddressDataInfo> latest = latestAddressData();
    // The reread records need their selection put back. With A selected and B not, a refresh that
    // brings in C gives A true and both B and C false. IDs that are gone from the store simply
    // drop out.
    QHash<QString, bool> selection;
    for (const KRAddressDataInfo& info : std::as_const(mRegisteredAddressList))
        selection.insert(info.addressId(), info.isSelected());
    for (KRAddressDataInfo& info : latest)
        info.setIsSelected(selection.value(info.addressId(), false));
    setRegisteredAddressList(latest);
}

void KRAddressDataManager::selectAllAddressData()
{
    // The list must be loaded first, or the loop would run over nothing and the later first read
    // would bring unselected records.
    registeredAddressList();
    for (KRAddressDataInfo& info : mRegisteredAddressList)
        info.setIsSelected(true);
}

void KRAddressDataManager::deselectAllAddressData()
{
    registeredAddressList();
    for (KRAddressDataInfo& info : mRegisteredAddressList)
        info.setIsSelected(false);
}

QList<KRAddressDataInfo> KRAddressDataManager::selectedAddressList()
{
    QList<KRAddressDataInfo> selected;
    for (const KRAddressDataInfo& info : registeredAddressList()) {
        if (info.isSelected())
            selected.append(info);
    }
    return selected;
}

void KRAddressDataManager::changeSelectWithData(const KRAddressDataInfo& info, bool isSelect)
{
    // A null ID identifies no stored address, and as a string it would compare equal to an empty
    // one.
    if (info.addressId().isNull())
        return;
    registeredAddressList();
    for (KRAddressDataInfo& listed : mRegisteredAddressList) {
        // Only the ID of the given record is used; its other fields are not copied into the list.
        // An ID that is not listed changes nothing.
        if (listed.addressId() == info.addressId()) {
            listed.setIsSelected(isSelect);
            return;
        }
    }
}

bool KRAddressDataManager::registerFontData(const QString& table, const KRFontDataInfo& info)
{
    return refreshedAfter(write([&](KRAddressStore& store) {
        const std::optional<KRAddressStore::Row> first = store.firstRow(table);
        // Starts from the stored values, so columns other than the two set here keep what they
        // had. The first row is updated when there is one, and inserted otherwise, which keeps the
        // table to a single font.
        KRStoreRow row = first ? first->values : KRStoreRow();
        row.insert(QStringLiteral("fontName"), KRStoreColumns::value(info.fontName()));
        row.insert(QStringLiteral("colorCode"), qint64(info.fontColorCode()));
        return first ? store.updateRow(table, first->id, row) : store.insertRow(table, row).has_value();
    }));
}

// None both without a store and without a row; the public getters turn either case into a default
// font.
std::optional<KRFontDataInfo> KRAddressDataManager::registeredFontData(const QString& table)
{
    if (!hasStore())
        return std::nullopt;
    const std::optional<KRAddressStore::Row> first = mStore->firstRow(table);
    if (!first)
        return std::nullopt;
    return KRFontDataInfo::initWithAddressData(KRAddressIdentity::identityWithTable(table, first->id), first->values);
}

bool KRAddressDataManager::registerAddressFontDataWithFontDataInfo(const KRFontDataInfo& info)
{
    return registerFontData(addressFontTable, info);
}

KRFontDataInfo KRAddressDataManager::registeredAddressFontDataInfo()
{
    return registeredFontData(addressFontTable).value_or(KRFontDataInfo());
}

bool KRAddressDataManager::registerSenderFontDataWithFontDataInfo(const KRFontDataInfo& info)
{
    return registerFontData(senderFontTable, info);
}

KRFontDataInfo KRAddressDataManager::registeredSenderFontDataInfo()
{
    return registeredFontData(senderFontTable).value_or(KRFontDataInfo());
}

bool KRAddressDataManager::registerSenderDataWithSenderDataInfo(const KRSenderDataInfo& info)
{
    // Built from the sender alone, not on top of the stored values as the font row is.
    KRStoreRow row;
    info.overwriteToSenderData(row);
    return refreshedAfter(write([&](KRAddressStore& store) {
        const std::optional<KRAddressStore::Row> first = store.firstRow(senderTable);
        return first ? store.updateRow(senderTable, first->id, row) : store.insertRow(senderTable, row).has_value();
    }));
}

KRSenderDataInfo KRAddressDataManager::registeredSenderDataInfo()
{
    if (!hasStore())
        return KRSenderDataInfo();
    const std::optional<KRAddressStore::Row> first = mStore->firstRow(senderTable);
    // With no row yet the default sender is returned, whose show flag is true.
    if (!first)
        return KRSenderDataInfo();
    return KRSenderDataInfo::initWithSenderData(KRAddressIdentity::identityWithTable(senderTable, first->id), first->values);
}

void KRAddressDataManager::updatePostcodeData(const std::function<void(bool)>& completion)
{
    const KRAddressStore* store = writableStore();
    // The rebuild is given a path and not the open store; a null path tells it that there is no
    // writable store.
    KRPostcodeTable::rebuildInBackground(store != nullptr ? store->filePath() : QString(), mPostcodeCSVPath, completion);
}

QString KRAddressDataManager::addressWithpostcode(const QString& postcode)
{
    if (!hasStore())
        return QString();
    const QList<KRAddressStore::Row> rows = mStore->rowsWhere(postcodeTable, QStringLiteral("postcode"), postcode);
    // When several rows share the postcode, the first one's address is taken. A null string covers
    // no store, no match and an absent address alike.
    return rows.isEmpty() ? QString() : KRStoreColumns::text(rows.first().values, QStringLiteral("address"));
}

bool KRAddressDataManager::isSavedPostcodeDictionary()
{
    // Also false when the store cannot be opened.
    return hasStore() && mStore->hasRows(postcodeTable);
}
