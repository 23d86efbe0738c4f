/*
 * Keeps the settings of the current printer and passes them between the callers and one of two SDK
 * bindings, native or driverless. The state lives in mData (the item values), mRange (the values
 * on offer) and mPrinterType, all filled from the SDK chosen by selectQORSDK. A normal round
 * specifies a printer, reads data and range, builds choice lists from the flagged range entries,
 * and then writes items and sends them back. Lists, tests and setters work from the stored copies,
 * so a change in what the printer offers shows only after the range is read again. Disc-label mode
 * cuts across this, as it changes which sources, feeds and media are listed.
 */
#include "sdk/QorManager.h"

#include "KRLocalization.h"
#include "KRPrintServer.h"

#include <QorPrintObjects.h>
#include <WNPropertyListSerialization.h>

#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// String IDs of the captions.
enum : long { kPaperSourceString = 1, kPaperSizeString = 2, kMediaString = 3, kQualityString = 4, kFeedString = 7 };

// The media isDiscMedia accepts. The candidates of defaultDiscMediaID (127, 132, 131 and 26) are
// all in this list and must stay in it, or disc mode would not be recognised after it was entered.
const QList<int64_t> kDiscMedia = {26, 76, 127, 128, 131, 132, 133};
// Values of printerTypeVivora for which enableColorManagement may switch colour management on.
const QList<int64_t> kColourTableTypes = {2, 3, 4, 8, 9, 10, 11};
// Driverless disc mode is the pair of size 1000 and feed 21. Native disc mode is the disc tray as
// source, size 1 and a disc or card medium.
constexpr int64_t kDriverlessDiscSize = 1000;
constexpr int64_t kDriverlessDiscFeed = 21;
constexpr int64_t kDiscOnlySource = 25;
constexpr int64_t kNativeDiscSize = 1;
constexpr int64_t kAutomaticMedia = 200;

// Only the first count entries of a list count, and never more than the record holds.
template<typename Entry, size_t Capacity>
std::vector<Entry> listEntries(int64_t count, const Entry (&entries)[Capacity])
{
    // The count comes from the SDK: -1 is taken as 0, and with room for 100 entries a count of 120
    // is taken as 100.
    const int64_t used = std::clamp<int64_t>(count, 0, Capacity);
    return std::vector<Entry>(entries, entries + used);
}

template<typename Entry>
bool hasFlaggedValue(const std::vector<Entry>& entries, int64_t value)
{
    // An entry counts only when it is both listed and flagged, meaning that the current settings
    // offer it.
    return std::any_of(entries.begin(), entries.end(),
                       [value](const Entry& entry) { return entry.flag != 0 && entry.value == value; });
}

// Listed at all: an entry the current settings do not offer is listed without its flag.
template<typename Entry>
bool hasListedValue(const std::vector<Entry>& entries, int64_t value)
{
    return std::any_of(entries.begin(), entries.end(), [value](const Entry& entry) { return entry.value == value; });
}

template<typename Entry>
int64_t firstFlaggedValue(const std::vector<Entry>& entries, const std::function<bool(int64_t)>& skip = {})
{
    // skip passes over values that are offered but not wanted: of 25 (flagged), 3 (not flagged)
    // and 1 (flagged), skipping 25 gives 1. An empty skip is tested first, because calling an
    // empty std::function throws.
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const Entry& entry) { return entry.flag != 0 && !(skip && skip(entry.value)); });
    // 0 stands for "nothing found". A setter given a 0 that the range does not offer leaves its
    // item as it was.
    return found == entries.end() ? 0 : found->value;
}

QString unitsToString(const unsigned short* units, int limit)
{
    if (!units)
        return {};
    const unsigned short* end = std::find(units, units + limit, 0);
    // Text without a terminator inside the limit is dropped whole instead of being returned cut
    // off.
    if (end == units + limit)
        return {};
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(units), end - units);
}

// Takes over a printer list the SDK made.
QVariantList variantList(plist_t list)
{
    // The tree reaches Qt types by way of XML text. Only that text is freed here; the list itself
    // is freed by qorCreatePrinterList.
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(list, &xml, &length);
    const QVariant tree = WNPropertyListSerialization::propertyListWithData(QByteArray(xml, length));
    plist_to_xml_free(xml);
    return tree.toList();
}

void copyName(const QString& name, char slot[QOR_QUEUE_NAME_SIZE])
{
    // One byte is held back for the terminator, which the memset below supplies. The slot may be
    // uninitialised, so the whole of it is cleared and not just the end of the name.
    const QByteArray bytes = name.toUtf8().left(QOR_QUEUE_NAME_SIZE - 1);
    std::memset(slot, 0, QOR_QUEUE_NAME_SIZE);
    std::memcpy(slot, bytes.constData(), bytes.size());
}

}  // namespace

QorManager& QorManager::sharedManager()
{
    // Never destroyed, so its SDK libraries stay loaded until the process ends: libcups and its TLS
    // library, loaded with them, keep process-wide state to the last.
    static QorManager* const manager = new QorManager;
    return *manager;
}

QorManager::QorManager()
    : QorManager(std::make_unique<CQorPresetFunc>(), std::make_unique<CQorFuncAirPrint>())
{
}

// The native SDK is current from the start. mQorFunc owns nothing and points into one of the two
// unique pointers, so it must be declared after mNative to be initialised from it.
QorManager::QorManager(std::unique_ptr<CQorPresetFunc> native, std::unique_ptr<CQorFuncAirPrint> driverless)
    : mNative(std::move(native))
    , mDriverless(std::move(driverless))
    , mQorFunc(mNative.get())
{
}

QList<int64_t> QorManager::paperSourceRollList() const
{
    // Roll sources, hidden by isPaperSourceAddItem unless mIncludeRollPaper is set.
    return {11, 12, 13, 44, 45, 48, 49, 50, 52, 900};
}

QList<int64_t> QorManager::paperSourceExclusionList() const
{
    // Sources that isPaperSourceAddItem leaves out in each mode, even when the printer offers
    // them.
    return {4,  5,  6,  7,  8,  14, 15, 16, 17, 18, 19, 20, 21, 22, 26, 29, 30, 33, 35, 38,   40,   41,
            42, 43, 46, 47, 51, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 1001, 1002, 1003};
}

// ---- SDK choice and printer list

void QorManager::selectQORSDK(bool airPrint)
{
    // The pointer and the flag must change together, since the code below tests the flag to
    // interpret what the pointer returned. mData, mRange and mPrinterType are not reset and keep
    // the other SDK's contents until they are read again.
    mQorFunc = airPrint ? static_cast<CQorPresetFunc*>(mDriverless.get()) : mNative.get();
    mIsAirPrint = airPrint;
}

// Lists the native printers first and then the driverless ones, switching the SDK for each. The
// driverless SDK is still selected on return, so a caller must select the one it needs and specify
// its printer afterwards.
QList<PrinterInfo> QorManager::qorSupportPrinterList()
{
    QList<PrinterInfo> printers;
    // Must run while the SDK that made the entry is selected, because the display name is asked
    // from the current SDK.
    const auto append = [&](const QVariantMap& dictionary) {
        const QStringList listNames = dictionary.value(QStringLiteral("PrinterListNameArray")).toStringList();
        const QStringList displayNames = qorGetDisplayPrinterNamesWithPrinterIDs(listNames);
        PrinterInfo printer;
        // Without a display name the printer keeps its queue's name, so it stays selectable.
        printer.setQueueName(!displayNames.isEmpty() ? displayNames.first() : listNames.value(0));
        printer.setDeviceID(dictionary.value(QStringLiteral("DeviceID")).toString());
        printer.setModelName(dictionary.value(QStringLiteral("ModelName")).toString());
        printer.setPrinterListName(dictionary.value(QStringLiteral("PrinterListName")).toString());
        printer.setIsAirPrint(dictionary.value(QStringLiteral("isAvailableAirPrint")).toBool());
        printers << printer;
    };

    selectQORSDK(false);
    // A list that cannot be made counts as empty, so one SDK failing does not hide the printers of
    // the other.
    for (const QVariant& entry : qorCreatePrinterList(nullptr, nullptr).value_or(QVariantList())) {
        const QVariantMap dictionary = entry.toMap();
        if (dictionary.value(QStringLiteral("isAvailable")).toBool())
            append(dictionary);
    }

    selectQORSDK(true);
    for (const QVariant& entry : qorCreatePrinterList(nullptr, nullptr).value_or(QVariantList())) {
        const QVariantMap dictionary = entry.toMap();
        const QString maker = dictionary.value(QStringLiteral("Manufacturer")).toString();
        // The driverless list is filtered further: fax queues and other makers are left out. The
        // maker is compared exactly, in two spellings.
        if (dictionary.value(QStringLiteral("isAvailable")).toBool() && !dictionary.value(QStringLiteral("isFAX")).toBool()
            && (maker == QLatin1String("VARNEL") || maker == QLatin1String("Varnel")))
            append(dictionary);
    }
    return printers;
}

// Gives none when the call fails or returns no list. The two outputs are optional and are written
// only on success; printerID also needs the current ID to be a string node.
std::optional<QVariantList> QorManager::qorCreatePrinterList(QString* printerID, long* index)
{
    plist_t list = nullptr;
    plist_t currentID = nullptr;
    long currentIndex = 0;
    const int64_t result = mQorFunc->CreatePrinterList(&list, &currentID, &currentIndex);
    std::optional<QVariantList> printers;
    if (result == 0 && list) {
        printers = variantList(list);
        if (printerID && currentID && plist_get_node_type(currentID) == PLIST_STRING) {
            char* text = nullptr;
            plist_get_string_val(currentID, &text);
            *printerID = QString::fromUtf8(text);
            // plist_get_string_val allocates the text, so it is freed here, apart from the node
            // that holds it.
            std::free(text);
        }
        if (index)
            *index = currentIndex;
    }
    // The list and the ID are ours to free, whatever the call answered.
    plist_free(list);
    plist_free(currentID);
    return printers;
}

QStringList QorManager::qorGetDisplayPrinterNamesWithPrinterIDs(const QStringList& printerIDs)
{
    if (printerIDs.isEmpty())
        return {};
    // Both buffers are one flat block with a slot of QOR_QUEUE_NAME_SIZE bytes per printer; the
    // name of printer 2 starts at twice that size. The casts below present them as the arrays of
    // fixed-size names the SDK expects.
    std::vector<char> queues(printerIDs.size() * QOR_QUEUE_NAME_SIZE);
    std::vector<char> names(printerIDs.size() * QOR_QUEUE_NAME_SIZE, 0);
    for (qsizetype i = 0; i < printerIDs.size(); ++i)
        copyName(printerIDs[i], &queues[i * QOR_QUEUE_NAME_SIZE]);
    const int64_t result = mQorFunc->GetDisplayPrinterName(reinterpret_cast<char(*)[QOR_QUEUE_NAME_SIZE]>(names.data()),
                                                           reinterpret_cast<const char(*)[QOR_QUEUE_NAME_SIZE]>(queues.data()),
                                                           printerIDs.size());
    // An empty list tells the caller that no display names were had; qorSupportPrinterList then
    // uses the queue's name.
    if (result != 0)
        return {};
    QStringList displayNames;
    for (qsizetype i = 0; i < printerIDs.size(); ++i) {
        char* slot = &names[i * QOR_QUEUE_NAME_SIZE];
        // Ends the text even if the SDK filled the slot to its last byte, as the decoder reads up
        // to a zero.
        slot[QOR_QUEUE_NAME_SIZE - 1] = '\0';
        // A name that cannot be decoded is replaced by its ID, which keeps the result in step with
        // printerIDs, position by position.
        displayNames << cStringToNSString(slot).value_or(printerIDs[i]);
    }
    return displayNames;
}

QString QorManager::printerNameToPrinterID(const QString& name) const
{
    const KRPrintServer* server = KRPrintServer::shared();
    const std::optional<QList<KRPrintServer::Queue>> queues = server ? server->queues() : std::nullopt;
    // Compares against the queue's description and returns its name; the first match wins. Queues
    // with an empty description are skipped, so an empty name cannot match one, and a name without
    // a match comes back unchanged.
    for (const KRPrintServer::Queue& queue : queues.value_or(QList<KRPrintServer::Queue>()))
        if (!queue.info.isEmpty() && queue.info == name)
            return queue.name;
    return name;
}

// ---- Pass-throughs

void QorManager::qorPrinterSpecifiesWithQueueName(const QString& queueName)
{
    char queue[QOR_QUEUE_NAME_SIZE];
    copyName(queueName, queue);
    // Also fills mPrinterType, which enableColorManagement and setPrinterLUT read, so a printer
    // must be specified before they are called.
    mQorFunc->PrinterSpecifies(&mPrinterType, queue);
}

void QorManager::qorSetToDriver()
{
    mQorFunc->SetToDriver();
}

void QorManager::qorGetPrintSessionData(const std::function<void(QorPrintSession*, QorPageFormat*, QorPrintSettings*)>& block)
{
    // The page format and the settings are created here and released as soon as the block returns.
    // The session is not released here. The block runs whatever the SDK answers, so it must be
    // ready for a null session.
    QorPageFormat* pageFormat = QorPageFormatCreate();
    QorPrintSettings* settings = QorPrintSettingsCreate();
    QorPrintSession* session = nullptr;
    mQorFunc->GetPrintSessionData(&session, pageFormat, settings);
    block(session, pageFormat, settings);
    QorPrintObjectRelease(pageFormat);
    QorPrintObjectRelease(settings);
}

void QorManager::qorSetPrintSessionData(const QorPageFormat* pageFormat, const QorPrintSettings* settings)
{
    mQorFunc->SetPrintSessionData(pageFormat, settings);
}

QOR_PRINTINGINF QorManager::qorGetPrintingInfo()
{
    QOR_PRINTINGINF info{};
    // A failed call may have written part of the record, so it is cleared again and callers see
    // all zeros.
    if (mQorFunc->GetPrintingInf(&info) != 0)
        info = QOR_PRINTINGINF{};
    return info;
}

void QorManager::qorSetDataWForCurrentPrinter()
{
    // Receives the driver's alert text, which is not used here; getErrorString is the way to get
    // at one.
    unsigned short alert[QOR_ALERT_SIZE] = {};
    mQorFunc->SetDataW(alert, &mData);
}

void QorManager::qorGetDataWForCurrentPrinter()
{
    unsigned short alert[QOR_ALERT_SIZE] = {};
    mQorFunc->GetDataW(alert, &mData);
}

void QorManager::qorGetRangeForCurrentPrinter()
{
    // Replaces the stored offers. Call it after a change that affects what the printer offers and
    // before a setter that depends on the new offers, as setDiskLebelMode does.
    mQorFunc->GetRange(mRange.get());
}

QString QorManager::qorGetStringWWithID(long stringID, long valueID)
{
    // Zeroed so that the caption reads as empty if the SDK succeeds without writing to it.
    unsigned short caption[QOR_CAPTION_SIZE] = {};
    if (mQorFunc->GetStringW(caption, stringID, valueID) != 0)
        return {};
    return comvertWithSTR255W(caption);
}

PAPER_SIZE_INF QorManager::qorGetPaperSizeInfo()
{
    PAPER_SIZE_INF info{};
    mQorFunc->GetPaperSizeInfo(&info);
    return info;
}

int64_t QorManager::qorGetSouceForCD()
{
    return mQorFunc->GetSourceForCD();
}

// ---- Choice lists

QorSettingData QorManager::printerInfoWithID(long stringID, int64_t value)
{
    return QorSettingData(qorGetStringWWithID(stringID, value), value);
}

int QorManager::positionOf(const QList<QorSettingData>& list, int64_t value)
{
    // 0 means either the first entry or no match, also for an empty list. Where the difference
    // matters, compare the value at the returned position, as mediaInfoList does.
    const auto found
        = std::find_if(list.begin(), list.end(), [value](const QorSettingData& choice) { return choice.value() == value; });
    return found == list.end() ? 0 : int(found - list.begin());
}

QList<QorSettingData> QorManager::PaperSourceInfoList()
{
    return paperSourceInfoList(diskLebelModeStatus());
}

// The disc status is passed in so that it is worked out once per list, or once for all lists in
// currentSettings, and not for each entry; on a native printer it costs an SDK call.
QList<QorSettingData> QorManager::paperSourceInfoList(int discStatus)
{
    QList<QorSettingData> list;
    for (const QOR_RANGEDATA& entry : listEntries(mRange->paperSource.count, mRange->paperSourceData)) {
        if (entry.flag != 0 && isPaperSourceAddItem(entry.value, discStatus))
            list << printerInfoWithID(kPaperSourceString, entry.value);
    }
    return list;
}

QList<QorSettingData> QorManager::paperSizeInfoList()
{
    QList<QorSettingData> list;
    for (const QOR_RANGEDATA& entry : listEntries(mRange->paperSize.count, mRange->paperSizeData)) {
        if (entry.flag != 0)
            list << printerInfoWithID(kPaperSizeString, entry.value);
    }
    return list;
}

QList<QorSettingData> QorManager::feedSourceInfoList()
{
    return feedSourceInfoList(diskLebelModeStatus());
}

QList<QorSettingData> QorManager::feedSourceInfoList(int discStatus)
{
    QList<QorSettingData> list;
    for (const QOR_FEEDRANGEDATA& entry : listEntries(mRange->paperFeed.count, mRange->paperFeedData)) {
        if (entry.flag != 0 && isFeedSourceAddItem(entry.value, discStatus))
            list << printerInfoWithID(kFeedString, entry.value);
    }
    return list;
}

QList<QorSettingData> QorManager::mediaInfoList()
{
    // A driverless printer lists its media in each mode, so the status is not worked out for it.
    return mediaInfoList(mIsAirPrint ? kDiscUnsupported : diskLebelModeStatus());
}

QList<QorSettingData> QorManager::mediaInfoList(int discStatus)
{
    QList<QorSettingData> list;
    for (const QOR_RANGEDATA& entry : listEntries(mRange->mediaType.count, mRange->mediaTypeData)) {
        if (entry.flag != 0 && isMediaAddItem(entry.value, discStatus))
            list << printerInfoWithID(kMediaString, entry.value);
    }
    if (mIsAirPrint && list.size() >= 2) {
        const int automatic = positionOf(list, kAutomaticMedia);
        // positionOf gives 0 for a missing value too, so the value is checked before the move. The
        // list 5, 200, 7 becomes 200, 5, 7.
        if (list.value(automatic).value() == kAutomaticMedia)
            list.move(automatic, 0);
    }
    return list;
}

QList<QorSettingData> QorManager::allMediaInfoList()
{
    QList<QorSettingData> list;
    // Entries without their flag are included, so a medium the current settings do not offer can
    // still be named.
    for (const QOR_RANGEDATA& entry : listEntries(mRange->mediaType.count, mRange->mediaTypeData))
        list << printerInfoWithID(kMediaString, entry.value);
    return list;
}

QList<QorSettingData> QorManager::printQualityInfoList()
{
    QList<QorSettingData> list;
    for (const QOR_RANGEDATA& entry : listEntries(mRange->printQuality.count, mRange->printQualityData)) {
        if (entry.flag != 0)
            list << printerInfoWithID(kQualityString, entry.value);
    }
    return list;
}

QList<QorSettingData> QorManager::autoDuplexInfoList()
{
    QOR_RANGE range{};
    std::vector<QOR_RANGEDATA> entries;
    // This range is an extended item fetched on each call and not part of mRange; a printer
    // without it gives an empty list.
    if (mQorFunc->GetAutoDuplexRange(&range, &entries) != 0)
        return {};
    QList<QorSettingData> list;
    for (const QOR_RANGEDATA& entry : entries) {
        if (entry.flag != 0)
            list << QorSettingData(autoDuplexStringWithValue(entry.value), entry.value);
    }
    return list;
}

int QorManager::currentPaperSourceIndex()
{
    return positionOf(PaperSourceInfoList(), itemValue(QOR_ITEM_PAPER_SOURCE));
}

int QorManager::currentPaperSizeIndex()
{
    return positionOf(paperSizeInfoList(), itemValue(QOR_ITEM_PAPER_SIZE));
}

QString QorManager::currentFeedSourceName()
{
    // Searches by itself and not through positionOf, so a feed that is not listed gives an empty
    // name instead of the first feed's name.
    const QList<QorSettingData> list = feedSourceInfoList();
    const int64_t feed = itemValue(QOR_ITEM_PAPER_FEED);
    for (const QorSettingData& choice : list) {
        if (choice.value() == feed)
            return choice.displayName();
    }
    return {};
}

int QorManager::currentMediaIndex()
{
    return mediaIndexIn(mediaInfoList());
}

int QorManager::mediaIndexIn(const QList<QorSettingData>& mediaList) const
{
    const int64_t media = itemValue(QOR_ITEM_MEDIA_TYPE);
    // mediaInfoList puts the automatic medium first for driverless printers, so its position is
    // known without a search.
    if (mIsAirPrint && media == kAutomaticMedia)
        return 0;
    return positionOf(mediaList, media);
}

int QorManager::currentPrintQualityIndex()
{
    return positionOf(printQualityInfoList(), itemValue(QOR_ITEM_PRINT_QUALITY));
}

int QorManager::currentAutoDuplexIndex()
{
    QOR_RANGE range{};
    std::vector<QOR_RANGEDATA> entries;
    QOR_DATA current{};
    if (mQorFunc->GetAutoDuplexRange(&range, &entries) != 0 || mQorFunc->GetAutoDuplex(&current) != 0)
        return 0;
    int position = 0;
    // Only flagged entries are counted, to match the positions in autoDuplexInfoList. With 1
    // flagged, 2 not flagged and 3 flagged, a current value of 3 gives position 1.
    for (const QOR_RANGEDATA& entry : entries) {
        if (entry.flag == 0)
            continue;
        if (entry.value == current.value)
            return position;
        ++position;
    }
    return 0;
}

// Collects the lists and the current positions in one pass, from a single disc status. It does not
// refresh mData or mRange, so both must have been read for the current printer before.
QorManager::CurrentSettings QorManager::currentSettings()
{
    CurrentSettings settings;
    settings.discModeStatus = diskLebelModeStatus();
    settings.paperSources = paperSourceInfoList(settings.discModeStatus);
    settings.paperSourceIndex = positionOf(settings.paperSources, itemValue(QOR_ITEM_PAPER_SOURCE));
    settings.paperSizes = paperSizeInfoList();
    settings.paperSizeIndex = positionOf(settings.paperSizes, itemValue(QOR_ITEM_PAPER_SIZE));
    settings.mediaTypes = mediaInfoList(settings.discModeStatus);
    settings.mediaIndex = mediaIndexIn(settings.mediaTypes);
    settings.feedSources = feedSourceInfoList(settings.discModeStatus);
    const int64_t feed = itemValue(QOR_ITEM_PAPER_FEED);
    // If the current feed is not listed, feedSource keeps its default value. as_const keeps the
    // loop from detaching the shared list.
    for (const QorSettingData& choice : std::as_const(settings.feedSources)) {
        if (choice.value() == feed) {
            settings.feedSource = choice;
            break;
        }
    }
    settings.printQualities = printQualityInfoList();
    settings.printQualityIndex = positionOf(settings.printQualities, itemValue(QOR_ITEM_PRINT_QUALITY));
    settings.autoDuplexes = autoDuplexInfoList();
    QOR_DATA autoDuplex{};
    // Without duplex choices there is no position to find, so the SDK is not asked and the index
    // keeps its default.
    if (!settings.autoDuplexes.isEmpty() && mQorFunc->GetAutoDuplex(&autoDuplex) == 0)
        settings.autoDuplexIndex = positionOf(settings.autoDuplexes, autoDuplex.value);
    return settings;
}

int64_t QorManager::currentMarginIndex() const
{
    return itemValue(QOR_ITEM_MARGINS);
}

bool QorManager::isMarginSelectable() const
{
    const std::vector<QOR_RANGEDATA> entries = listEntries(mRange->margins.count, mRange->marginsData);
    // One margin setting on offer leaves nothing to choose, so at least two flagged entries are
    // needed.
    return std::count_if(entries.begin(), entries.end(), [](const QOR_RANGEDATA& entry) { return entry.flag != 0; }) > 1;
}

int QorManager::currentOrientaionIndex() const
{
    // The inverse of setOrientation: item value 1 is index 0, and other values are index 1.
    return itemValue(QOR_ITEM_ORIENTATION) == 1 ? 0 : 1;
}

// ---- Other queries

int QorManager::diskLebelModeStatus()
{
    if (mIsAirPrint) {
        if (!isSupportedDiskMode())
            return kDiscUnsupported;
        // Both the size and the feed must be the disc ones; the disc size with another feed counts
        // as off.
        return itemValue(QOR_ITEM_PAPER_SIZE) == kDriverlessDiscSize && itemValue(QOR_ITEM_PAPER_FEED) == kDriverlessDiscFeed
            ? kDiscModeOn
            : kDiscModeOff;
    }
    // The disc tray is read once: a native printer without one has no disc-label mode.
    const int64_t discSource = qorGetSouceForCD();
    if (discSource == 0)
        return kDiscUnsupported;
    // Native disc mode needs three matches: the tray as source, the disc size, and a disc or card
    // medium. One mismatch means off.
    if (itemValue(QOR_ITEM_PAPER_SOURCE) != discSource || itemValue(QOR_ITEM_PAPER_SIZE) != kNativeDiscSize)
        return kDiscModeOff;
    const int64_t media = itemValue(QOR_ITEM_MEDIA_TYPE);
    return isDiscMedia(media) || isIDCardMedia(media) ? kDiscModeOn : kDiscModeOff;
}

QorPaperSizeInfo QorManager::getPaperSizeInfo()
{
    const PAPER_SIZE_INF paper = qorGetPaperSizeInfo();
    const QOR_PRINTINGINF printing = qorGetPrintingInfo();
    // The driverless geometry also needs the paper size and whether the margins item is 2, the
    // value setMargin writes for borderless.
    if (mIsAirPrint)
        return QorPaperSizeInfo(paper, printing, itemValue(QOR_ITEM_PAPER_SIZE), itemValue(QOR_ITEM_MARGINS) == 2);
    return QorPaperSizeInfo(paper, printing);
}

std::optional<QString> QorManager::getErrorString()
{
    unsigned short alert[QOR_ALERT_SIZE] = {};
    // None means that the call failed, while a success without an alert gives an empty string. The
    // call is handed mData, so it also refreshes the stored item values.
    if (mQorFunc->GetDataW(alert, &mData) != 0)
        return std::nullopt;
    return comvertWithSTR1023W(alert);
}

bool QorManager::hasPaperSouceId(int64_t value) const
{
    // Like the tests below, this looks at the range read last. The setters use these tests to keep
    // values that are not on offer out of mData.
    return hasFlaggedValue(listEntries(mRange->paperSource.count, mRange->paperSourceData), value);
}

bool QorManager::hasPaperId(int64_t value) const
{
    return hasFlaggedValue(listEntries(mRange->paperSize.count, mRange->paperSizeData), value);
}

bool QorManager::hasFeedSourceId(int64_t value) const
{
    return hasFlaggedValue(listEntries(mRange->paperFeed.count, mRange->paperFeedData), value);
}

bool QorManager::hasMediaId(int64_t value) const
{
    return hasFlaggedValue(listEntries(mRange->mediaType.count, mRange->mediaTypeData), value);
}

bool QorManager::hasPrintQualityId(int64_t value) const
{
    return hasFlaggedValue(listEntries(mRange->printQuality.count, mRange->printQualityData), value);
}

bool QorManager::hasColorManagementId(int64_t value) const
{
    return hasFlaggedValue(listEntries(mRange->colorManagement.count, mRange->colorManagementData), value);
}

bool QorManager::hasColorManagementExId(int64_t value) const
{
    return hasFlaggedValue(listEntries(mRange->colorManagementEx.count, mRange->colorManagementExData), value);
}

int64_t QorManager::defaultPaperSourceID() const
{
    // The default is the first offered entry in the SDK's order, or 0 when none is offered; this
    // holds for the other default IDs below as well.
    return firstFlaggedValue(listEntries(mRange->paperSource.count, mRange->paperSourceData));
}

int64_t QorManager::defaultPaperSizeID() const
{
    return firstFlaggedValue(listEntries(mRange->paperSize.count, mRange->paperSizeData));
}

int64_t QorManager::defaultFeedSourceID() const
{
    return firstFlaggedValue(listEntries(mRange->paperFeed.count, mRange->paperFeedData));
}

int64_t QorManager::defaultMediaID() const
{
    return firstFlaggedValue(listEntries(mRange->mediaType.count, mRange->mediaTypeData));
}

bool QorManager::isSupportedDiskMode()
{
    // A driverless printer offers its sizes per margin setting, the disc size with margins only:
    // the printer has it whatever the margins are now.
    if (mIsAirPrint)
        return hasListedValue(listEntries(mRange->paperSize.count, mRange->paperSizeData), kDriverlessDiscSize)
            && hasFeedSourceId(kDriverlessDiscFeed);
    return qorGetSouceForCD() != 0;
}

bool QorManager::isDiscMedia(int64_t value)
{
    return kDiscMedia.contains(value);
}

bool QorManager::isIDCardMedia(int64_t value)
{
    return value == 198 || value == 199;
}

int64_t QorManager::defaultDiscMediaID() const
{
    // Tried in this order, and the first one on offer is taken. 26 is returned without a check,
    // but setMedia writes it only if the printer offers it.
    for (int64_t media : {127, 132, 131}) {
        if (hasMediaId(media))
            return media;
    }
    return 26;
}

bool QorManager::isPaperSourceAddItem(int64_t value)
{
    return isPaperSourceAddItem(value, diskLebelModeStatus());
}

bool QorManager::isPaperSourceAddItem(int64_t value, int discStatus) const
{
    // The exclusion list comes first and holds whatever the other settings are. Source 11 is then
    // listed only with roll paper included, and source 25 only while disc mode is on.
    if (paperSourceExclusionList().contains(value))
        return false;
    if (!mIncludeRollPaper && paperSourceRollList().contains(value))
        return false;
    return value != kDiscOnlySource || discStatus == kDiscModeOn;
}

bool QorManager::isFeedSourceAddItem(int64_t value)
{
    return isFeedSourceAddItem(value, diskLebelModeStatus());
}

bool QorManager::isFeedSourceAddItem(int64_t value, int discStatus)
{
    return value != kDriverlessDiscFeed || discStatus == kDiscModeOn;
}

bool QorManager::isMediaAddItem(int64_t value)
{
    // The driverless case is settled first, which spares working out the disc status.
    return mIsAirPrint || isMediaAddItem(value, diskLebelModeStatus());
}

bool QorManager::isMediaAddItem(int64_t value, int discStatus) const
{
    if (mIsAirPrint)
        return true;
    const bool discOrCard = isDiscMedia(value) || isIDCardMedia(value);
    // The two groups never mix on a native printer: medium 127 is listed only in disc mode, and a
    // medium that is neither disc nor card only outside it.
    return discStatus == kDiscModeOn ? discOrCard : !discOrCard;
}

// ---- Setters

void QorManager::writeItem(int item, int64_t value)
{
    // Changes the stored copy only; the driver learns of it when qorSetDataWForCurrentPrinter
    // sends mData.
    mData.items[item].value = value;
    mData.items[item].isSet = 1;
}

void QorManager::setPaperSource(int64_t value)
{
    // A value that is not on offer leaves the item unchanged, but the data is still sent. The
    // setters for size, feed, medium and quality below work the same way.
    if (hasPaperSouceId(value))
        writeItem(QOR_ITEM_PAPER_SOURCE, value);
    qorSetDataWForCurrentPrinter();
    // The source is also passed on with SetToDriver, which the setters below do not do.
    qorSetToDriver();
}

void QorManager::setPaperSize(int64_t value)
{
    if (hasPaperId(value))
        writeItem(QOR_ITEM_PAPER_SIZE, value);
    qorSetDataWForCurrentPrinter();
}

void QorManager::setFeedSource(int64_t value)
{
    if (hasFeedSourceId(value))
        writeItem(QOR_ITEM_PAPER_FEED, value);
    qorSetDataWForCurrentPrinter();
}

void QorManager::setMedia(int64_t value)
{
    if (hasMediaId(value))
        writeItem(QOR_ITEM_MEDIA_TYPE, value);
    qorSetDataWForCurrentPrinter();
}

void QorManager::setPrintQuality(int64_t value)
{
    if (hasPrintQualityId(value))
        writeItem(QOR_ITEM_PRINT_QUALITY, value);
    qorSetDataWForCurrentPrinter();
}

void QorManager::setCopies(int64_t count)
{
    // Zero and negative counts are ignored and the former number of copies stays.
    if (count > 0)
        writeItem(QOR_ITEM_COPIES, count);
    qorSetDataWForCurrentPrinter();
}

void QorManager::setMargin(bool borderless)
{
    // Written without a test against the range, so a caller should ask isMarginSelectable first if
    // the choice matters.
    writeItem(QOR_ITEM_MARGINS, borderless ? 2 : 1);
    qorSetDataWForCurrentPrinter();
}

void QorManager::setOrientation(int64_t orientation)
{
    writeItem(QOR_ITEM_ORIENTATION, orientation != 0 ? 2 : 1);
    qorSetDataWForCurrentPrinter();
}

bool QorManager::setColorManagement(int64_t value)
{
    // Unlike the setters above, a value that is not on offer sends nothing and is reported, so
    // that enableColorManagement can try the next one.
    if (!hasColorManagementId(value))
        return false;
    writeItem(QOR_ITEM_COLOR_MANAGEMENT, value);
    qorSetDataWForCurrentPrinter();
    return true;
}

bool QorManager::setColorManagementEx(int64_t value)
{
    if (!hasColorManagementExId(value))
        return false;
    writeItem(QOR_ITEM_COLOR_MANAGEMENT_EX, value);
    qorSetDataWForCurrentPrinter();
    return true;
}

void QorManager::setAutoDuplex(int64_t value)
{
    // An extended item goes straight to the SDK and does not pass through mData.
    mQorFunc->SetAutoDuplex(value);
}

int QorManager::setDiskLebelMode(bool enter)
{
    if (!isSupportedDiskMode())
        return kDiscUnsupported;
    if (enter && mIsAirPrint) {
        // The disc size is offered only with margins. If it is missing, margins are switched on
        // and the range is read again, because setPaperSize would otherwise refuse size 1000 on
        // the old range.
        if (!hasPaperId(kDriverlessDiscSize)) {
            setMargin(false);
            qorGetRangeForCurrentPrinter();
        }
        setPaperSize(kDriverlessDiscSize);
        setFeedSource(kDriverlessDiscFeed);
        return kDiscModeOn;
    }
    if (enter) {
        // The order matters: the tray and the size are sent first, then the range is read again,
        // since both defaultDiscMediaID and setMedia judge a medium by the range. With the old
        // range the disc media might not count as offered.
        setPaperSource(qorGetSouceForCD());
        setPaperSize(kNativeDiscSize);
        qorGetRangeForCurrentPrinter();
        setMedia(defaultDiscMediaID());
        qorSetToDriver();
        return kDiscModeOn;
    }
    // The defaults come from the range read last, which was read in disc mode: its first entries
    // may be the disc tray, size, feed or medium themselves, which would keep the printer in disc
    // settings, so those are passed over.
    const int64_t discSource = mIsAirPrint ? -1 : qorGetSouceForCD();
    setPaperSource(firstFlaggedValue(listEntries(mRange->paperSource.count, mRange->paperSourceData),
                                     [&](int64_t value) { return value == discSource; }));
    setPaperSize(firstFlaggedValue(listEntries(mRange->paperSize.count, mRange->paperSizeData),
                                   [&](int64_t value) { return mIsAirPrint && value == kDriverlessDiscSize; }));
    setMedia(firstFlaggedValue(listEntries(mRange->mediaType.count, mRange->mediaTypeData),
                               [&](int64_t value) { return !mIsAirPrint && (isDiscMedia(value) || isIDCardMedia(value)); }));
    // Only the driverless disc mode sets a feed on entry, so only there does it have to be moved
    // off feed 21.
    if (mIsAirPrint)
        setFeedSource(firstFlaggedValue(listEntries(mRange->paperFeed.count, mRange->paperFeedData),
                                        [](int64_t value) { return value == kDriverlessDiscFeed; }));
    return kDiscModeOff;
}

void QorManager::enableColorManagement(bool enable)
{
    if (enable) {
        // Other printer types are left exactly as they are, without falling through to the values
        // for switching off.
        if (!kColourTableTypes.contains(mPrinterType.printerTypeVivora))
            return;
        // 9 is preferred and 6 is the second choice. If neither can be written, control goes on to
        // the values used for switching off: 5, then 1.
        if (setPrinterLUT(9) || setPrinterLUT(6))
            return;
    }
    if (!setPrinterLUT(5))
        setPrinterLUT(1);
}

bool QorManager::setPrinterLUT(int64_t value)
{
    // The printer type decides which of the two items holds the setting; each is tested against
    // its own range.
    const bool written = (mPrinterType.extensionFunction & QOR_EXTENSION_COLOR_MANAGEMENT_EX) != 0 ? setColorManagementEx(value)
                                                                                                   : setColorManagement(value);
    // A driverless printer reports success even when nothing was written, which ends the caller's
    // attempts: enabling stops after 9 and disabling after 5.
    return written || mIsAirPrint;
}

// ---- Text conversions

std::optional<QString> QorManager::cStringToNSString(const char* text)
{
    if (!text)
        return std::nullopt;
    const QByteArray bytes(text);
    // UTF-8 is tried first because it is strict: the Shift_JIS bytes 83 65 cannot start a UTF-8
    // character, so they are rejected here and decoded below. Stateless makes a sequence cut off
    // at the end count as an error instead of being held back for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(bytes);
    if (!utf8.hasError())
        return decoded;
    QStringDecoder shiftJis("Shift_JIS", QStringDecoder::Flag::Stateless);
    // Qt may have been built without this codec; the text then cannot be decoded and the result is
    // none.
    if (!shiftJis.isValid())
        return std::nullopt;
    decoded = shiftJis.decode(bytes);
    if (shiftJis.hasError())
        return std::nullopt;
    return decoded;
}

QString QorManager::comvertWithSTR255W(const unsigned short* units)
{
    // The terminator must lie within the 255 units, so the longest text returned has 254; the 1023
    // form below works alike.
    return unitsToString(units, 255);
}

QString QorManager::comvertWithSTR1023W(const unsigned short* units)
{
    return unitsToString(units, 1023);
}

QString QorManager::autoDuplexStringWithValue(int64_t value)
{
    switch (value) {
    case 1: return KRLocalizedString(QStringLiteral("off"));
    case 2: return KRLocalizedString(QStringLiteral("auto_duplex_longedgebind"));
    case 3: return KRLocalizedString(QStringLiteral("auto_duplex_shortedgebind"));
    // Other values get an empty name, but autoDuplexInfoList still lists them, so positions and
    // values stay in step.
    default: return {};
    }
}
