#pragma once

#include "KRAddressDataInfo.h"
#include "KRFontDataInfo.h"
#include "KRSenderDataInfo.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class KRAddressStore;

// The keeper of the address book: the addresses, the one sender, the fonts of address and sender
// text and the postcode table, on one SQLite file opened on first use. Hands out copies of the
// stored rows as records, keeps the list of all addresses in kana index order with the print
// selection (memory only), and writes changes back.
//
// Each write is one transaction: false means nothing of it was stored, and nothing of it is
// written later; lastWriteOutcome() says why. A write on the main thread waits only briefly for a
// store another program is writing (KRAddressStore::interfaceBusyTimeoutMilliseconds), then answers
// Busy. Without a store (the folder unusable, the file unreadable) every list is empty and every
// write answers false; a damaged store reads as empty and is never written. Main thread only, except
// where a function says otherwise.
//
//     KRAddressDataManager& book = KRAddressDataManager::sharedManager();
//     KRAddressDataInfo info; ... book.registerAddressDataWithAddressInfo(info);
//     for (const KRAddressDataInfo& listed : book.registeredAddressList()) ...
class KRAddressDataManager
{
public:
    // The manager of the user's store folder (KRPath::databasePath()), made on first call.
    static KRAddressDataManager& sharedManager();
    // A manager of the store in that folder.
    explicit KRAddressDataManager(const QUrl& databaseURL);
    ~KRAddressDataManager();
    KRAddressDataManager(const KRAddressDataManager&) = delete;
    KRAddressDataManager& operator=(const KRAddressDataManager&) = delete;

    // ---- Store
    // Sets the folder of the store files; the next use opens the store there and reads its list.
    void setDatabaseURL(const QUrl& databaseURL);
    const QUrl& databaseURL() const { return mDatabaseURL; }
    // Whether a store could be opened (opening it on first call).
    bool hasStore();
    // Whether the store opened read-only because its folder or file cannot be written (a read-only
    // file system, say); opening it on first call.
    bool isOnReadOnlyLocation();
    // Why it cannot be written, for the user, when a folder of another user's stops it (the folder
    // and its owner named); empty otherwise.
    QString readOnlyLocationReason();
    // Whether SQLite found the store damaged (reading the list first when it was not read yet).
    bool isDamaged();
    // Closes the connection; the next use opens the store again.
    void closeStore();
    // Refreshes the list from the store; false without a writable store.
    bool save();
    // Nothing is ever left pending: true.
    bool isCanBeTerminating() const { return true; }

    // ---- Addresses
    enum class WriteOutcome {
        Stored,
        Busy,      // another program held the store's write lock past its busy timeout
        ReadOnly,  // the store cannot be written (isOnReadOnlyLocation(), isDamaged() or a newer layout)
        Failed,    // anything else, an empty list included
    };
    // How the last write of the main thread ended.
    WriteOutcome lastWriteOutcome() const { return mLastWriteOutcome; }

    // Stores a new row; on success the record's addressId names it.
    bool registerAddressDataWithAddressInfo(KRAddressDataInfo& info);
    // Stores a row per record, all or none; false for an empty list. A list already read takes the
    // new records in their places without reading the store again; one not read yet stays unread.
    bool registerAddressDataWithAddressInfoList(const QList<KRAddressDataInfo>& list);

    // The same write through a connection of its own on a pool thread, so a store kept busy by
    // another program never stops the interface. The completion runs once on the main thread,
    // after the list took the new records when the rows were stored. The manager must outlive it.
    void registerAddressDataInBackground(const QList<KRAddressDataInfo>& list,
                                         std::function<void(WriteOutcome outcome)> completion);
    // Overwrites the row the record's addressId names; true also when no row matches.
    bool editAddressDataWithAddressInfo(const KRAddressDataInfo& info);
    // Overwrites the row of each record (records without a row are skipped); false for an empty list.
    bool editAddressDataWithAddressInfoList(const QList<KRAddressDataInfo>& list);
    // Deletes the rows of the listed records at those indexes of the current list.
    bool deleteAddresDataAtIndexes(const QList<qsizetype>& indexes);

    // Every stored address in index order, with the print selection; read from the store on first use.
    const QList<KRAddressDataInfo>& registeredAddressList();
    void setRegisteredAddressList(const QList<KRAddressDataInfo>& list);
    // A new list from the store in index order; rebuilds registeredAddressPrefix for it.
    QList<KRAddressDataInfo> latestAddressData();
    // Replaces the list by latestAddressData(), keeping the selection of records by addressId.
    void updateRegisteredAddressList();
    // Index heads of the list: row index in decimal → head character.
    const QMap<QString, QString>& registeredAddressPrefix() const { return mRegisteredAddressPrefix; }
    void setRegisteredAddressPrefix(const QMap<QString, QString>& prefix) { mRegisteredAddressPrefix = prefix; }

    // ---- Print selection (memory only)
    void selectAllAddressData();
    void deselectAllAddressData();
    // Copies of the selected records in list order.
    QList<KRAddressDataInfo> selectedAddressList();
    // Sets the flag of the first listed record with the record's addressId; nothing without one.
    void changeSelectWithData(const KRAddressDataInfo& info, bool isSelect);

    // ---- Fonts and sender (single-row tables: the row of lowest id, made when missing)
    // Stores the font name and colour code; the legacy colour name is left as it is.
    bool registerAddressFontDataWithFontDataInfo(const KRFontDataInfo& info);
    // The stored record, or the default one.
    KRFontDataInfo registeredAddressFontDataInfo();
    bool registerSenderFontDataWithFontDataInfo(const KRFontDataInfo& info);
    KRFontDataInfo registeredSenderFontDataInfo();
    bool registerSenderDataWithSenderDataInfo(const KRSenderDataInfo& info);
    // The stored sender, or a new one (shown, every text empty).
    KRSenderDataInfo registeredSenderDataInfo();

    // ---- Postcodes
    // The postcode list file the next rebuild reads.
    const QString& postcodeCSVPath() const { return mPostcodeCSVPath; }
    void setPostcodeCSVPath(const QString& path) { mPostcodeCSVPath = path; }
    // Rebuilds the postcode table from postcodeCSVPath() off the interface thread and returns at
    // once; the completion runs once on the main thread: true when the table was replaced, false
    // (table unchanged) otherwise. Lookups see the old rows until the new ones are committed.
    void updatePostcodeData(const std::function<void(bool)>& completion);
    // The address of the first row whose postcode equals the text exactly; a null string for none.
    QString addressWithpostcode(const QString& postcode);
    // Whether the postcode table has a row.
    bool isSavedPostcodeDictionary();

private:
    KRAddressStore* writableStore();
    // Runs the work in one transaction of the store, setting lastWriteOutcome(); false when there
    // is no writable store or the transaction was not committed.
    bool write(const std::function<bool(KRAddressStore& store)>& work);
    bool registerFontData(const QString& table, const KRFontDataInfo& info);
    std::optional<KRFontDataInfo> registeredFontData(const QString& table);
    // Refreshes the list after a committed write and passes the result on.
    bool refreshedAfter(bool committed);
    // Puts newly stored records into the list when it was read, without reading the store again; a
    // list not read yet is left so.
    void addStoredAddresses(QList<KRAddressDataInfo> stored);

    QUrl mDatabaseURL;
    std::unique_ptr<KRAddressStore> mStore;
    bool mStoreOpened = false;
    QList<KRAddressDataInfo> mRegisteredAddressList;
    bool mListLoaded = false;
    QMap<QString, QString> mRegisteredAddressPrefix;
    QString mPostcodeCSVPath;
    WriteOutcome mLastWriteOutcome = WriteOutcome::Stored;
};
