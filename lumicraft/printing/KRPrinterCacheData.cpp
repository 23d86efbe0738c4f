/*
 * Turns one printer's cache entry into a dictionary and back, and checks the shape of a dictionary
 * read from outside. The same key constants serve the check, the reading and the writing, so the
 * three must be changed together. When writing, an absent list leaves its key out while an empty
 * list is stored as an empty list, which keeps "not learnt yet" apart from "learnt, and there are
 * none".
 */
#include "KRPrinterCacheData.h"

#include "KRArchivedValue.h"
#include "KRPropertyListCoercion.h"

namespace {
// These texts are the stored format. A renamed key makes the value in existing entries look
// absent, and an absent value passes the check, so the loss would go unnoticed.
const QString queueNameKey = QStringLiteral("QueueName");
const QString deviceIDKey = QStringLiteral("DeviceID");
const QString isAirPrintKey = QStringLiteral("IsAirPrint");
const QString allPaperSizeKey = QStringLiteral("AllPaperSizeList");
const QString allMediaKey = QStringLiteral("AllMediaList");
const QString borderlessSizeKey = QStringLiteral("BorderlessSizeList");
const QString marginSourcesKey = QStringLiteral("MarginSources");
const QString noMarginSourcesKey = QStringLiteral("NoMarginSources");
const QString idCardMediasKey = QStringLiteral("IDCardMedias");

// An empty list passes, and so does a choice lacking either field; a single element of the wrong
// form fails the whole list.
bool isChoiceList(const QVariant& value)
{
    using namespace KRArchivedValue;
    if (!isList(value))
        return false;
    for (const QVariant& choice : value.toList()) {
        // toMap() gives an empty map for anything that is not a map, and in an empty map both
        // fields count as absent. Without the isDictionary test a bare text in the list would
        // pass.
        const QVariantMap dictionary = choice.toMap();
        if (!isDictionary(choice) || !isAbsentOr(dictionary, QStringLiteral("DisplayName"), isText)
            || !isAbsentOr(dictionary, QStringLiteral("Value"), isNumber))
            return false;
    }
    return true;
}

void insertIfPresent(QVariantMap& dictionary, const QString& key, const std::optional<QVariantList>& list)
{
    if (list)
        dictionary.insert(key, *list);
}
}  // namespace

std::shared_ptr<KRPrinterCacheData> KRPrinterCacheData::initWithPrinterInfo(const KRCachePrinterInfo& printerInfo)
{
    return std::make_shared<KRPrinterCacheData>(printerInfo);
}

// One wrong value, even a single choice deep in one of the six lists, rejects the whole entry.
// Unknown extra keys are not looked at and do no harm.
bool KRPrinterCacheData::isEntryDictionary(const QVariant& value)
{
    using namespace KRArchivedValue;
    if (!isDictionary(value))
        return false;
    const QVariantMap dictionary = value.toMap();
    if (!isAbsentOr(dictionary, queueNameKey, isText) || !isAbsentOr(dictionary, deviceIDKey, isText)
        || !isAbsentOr(dictionary, isAirPrintKey, isNumber))
        return false;
    for (const QString& key :
         {allPaperSizeKey, allMediaKey, borderlessSizeKey, marginSourcesKey, noMarginSourcesKey, idCardMediasKey}) {
        if (!isAbsentOr(dictionary, key, isChoiceList))
            return false;
    }
    return true;
}

// Does not check the shape itself; isEntryDictionary is the test for that.
std::shared_ptr<KRPrinterCacheData> KRPrinterCacheData::initWithDictionary(const QVariantMap& dictionary)
{
    // A missing "IsAirPrint" gives an invalid QVariant, whose toBool() is false.
    auto entry = std::make_shared<KRPrinterCacheData>(KRCachePrinterInfo(
        KRPropertyListCoercion::stringValue(dictionary, queueNameKey),
        KRPropertyListCoercion::stringValue(dictionary, deviceIDKey), dictionary.value(isAirPrintKey).toBool()));
    entry->mAllPaperSizeList
        = qorSettingDataWithDictionaryDates(KRPropertyListCoercion::listValue(dictionary, allPaperSizeKey));
    entry->mAllMediaList = qorSettingDataWithDictionaryDates(KRPropertyListCoercion::listValue(dictionary, allMediaKey));
    entry->mBorderlessSizeList
        = qorSettingDataWithDictionaryDates(KRPropertyListCoercion::listValue(dictionary, borderlessSizeKey));
    entry->mMarginSources = qorSettingDataWithDictionaryDates(KRPropertyListCoercion::listValue(dictionary, marginSourcesKey));
    entry->mNoMarginSources
        = qorSettingDataWithDictionaryDates(KRPropertyListCoercion::listValue(dictionary, noMarginSourcesKey));
    entry->mIdCardMedias = qorSettingDataWithDictionaryDates(KRPropertyListCoercion::listValue(dictionary, idCardMediasKey));
    return entry;
}

QVariantMap KRPrinterCacheData::dictionaryRepresentation() const
{
    QVariantMap dictionary;
    if (mPrinterInfo.queueName())
        dictionary.insert(queueNameKey, *mPrinterInfo.queueName());
    if (mPrinterInfo.deviceID())
        dictionary.insert(deviceIDKey, *mPrinterInfo.deviceID());
    // Written for false as well, unlike the two names, which are left out when absent.
    dictionary.insert(isAirPrintKey, mPrinterInfo.isAirPrint());
    insertIfPresent(dictionary, allPaperSizeKey, dictionaryRepresentationWithQorSettingDatas(mAllPaperSizeList));
    insertIfPresent(dictionary, allMediaKey, dictionaryRepresentationWithQorSettingDatas(mAllMediaList));
    insertIfPresent(dictionary, borderlessSizeKey, dictionaryRepresentationWithQorSettingDatas(mBorderlessSizeList));
    insertIfPresent(dictionary, marginSourcesKey, dictionaryRepresentationWithQorSettingDatas(mMarginSources));
    insertIfPresent(dictionary, noMarginSourcesKey, dictionaryRepresentationWithQorSettingDatas(mNoMarginSources));
    insertIfPresent(dictionary, idCardMediasKey, dictionaryRepresentationWithQorSettingDatas(mIdCardMedias));
    return dictionary;
}

// Absent stays absent and an empty list stays empty, so insertIfPresent can tell the two apart.
std::optional<QVariantList> KRPrinterCacheData::dictionaryRepresentationWithQorSettingDatas(const Choices& choices)
{
    if (!choices)
        return std::nullopt;
    QVariantList dictionaries;
    for (const QorSettingData& choice : *choices)
        dictionaries << choice.dictionaryRepresentation();
    return dictionaries;
}

KRPrinterCacheData::Choices
KRPrinterCacheData::qorSettingDataWithDictionaryDates(const std::optional<QVariantList>& dictionaries)
{
    if (!dictionaries)
        return std::nullopt;
    QList<QorSettingData> choices;
    // An element that is not a dictionary is not dropped: it becomes a choice made from an empty
    // map, so three elements in always give three choices out.
    for (const QVariant& dictionary : *dictionaries)
        choices << QorSettingData(dictionary.toMap());
    return choices;
}
