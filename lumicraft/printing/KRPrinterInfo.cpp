/*
 * Makes printer records from the SDK's printer list or from a saved dictionary, writes them back,
 * copies them and answers questions about their choices. Saving, reading and cloning cover the
 * same fields: the names, the driver kind, five setting lists with their selections, margins and
 * orientation. The two-sided settings, paper geometry, borderless list, disc and card state and
 * driver message belong to the live driver and are not carried over. A round trip through the
 * dictionary is not exact, because an absent list comes back as an empty one.
 */
#include "KRPrinterInfo.h"

#include "KRPropertyListCoercion.h"
#include "WNCollectionExtension.h"

#include <algorithm>

namespace {
// Saved dictionaries depend on these exact texts. The "...List" keys hold what is offered, the
// shorter ones such as "PaperSize" the current choice.
const QString displayNameKey = QStringLiteral("DisplayName");
const QString queueNameKey = QStringLiteral("QueueName");
const QString deviceIDKey = QStringLiteral("DeviceID");
const QString modelNameKey = QStringLiteral("ModelName");
const QString isAirPrintKey = QStringLiteral("IsAirPrint");
const QString paperSourceListKey = QStringLiteral("PaperSourceList");
const QString paperSizesListKey = QStringLiteral("PaperSizesList");
const QString mediaTypesListKey = QStringLiteral("MediaTypesList");
const QString paperFeedersListKey = QStringLiteral("PaperFeedersList");
const QString printQualitiesListKey = QStringLiteral("PrintQualitiesList");
const QString paperSourceKey = QStringLiteral("PaperSource");
const QString paperSizeKey = QStringLiteral("PaperSize");
const QString mediaKey = QStringLiteral("Media");
// The lower-case "s" is part of the saved format; spelling it otherwise would lose the feed source
// of existing dictionaries.
const QString feedSourceKey = QStringLiteral("Feedsource");
const QString qualityKey = QStringLiteral("Quality");
const QString marginKey = QStringLiteral("Margin");
const QString orientationKey = QStringLiteral("Orientation");
const QString marginSelectableKey = QStringLiteral("MarginSelectable");

// An invalid QVariant stands for no choice, so that it can go through setObjectIfNotNil like the
// names do.
QVariant choiceOrNone(const KRPrinterInfo::Choice& choice)
{
    return choice ? QVariant(choice->dictionaryRepresentation()) : QVariant();
}

// Only a null QString counts as absent: QString() gives none, while an empty but non-null text
// stays a present empty text.
std::optional<QString> presentText(const QString& text)
{
    return text.isNull() ? std::nullopt : std::optional<QString>(text);
}

}  // namespace

std::shared_ptr<KRPrinterInfo> KRPrinterInfo::initWithQorPrinterInfo(const PrinterInfo& printer)
{
    auto record = std::make_shared<KRPrinterInfo>();
    // The names cross over here: the SDK's queueName() is kept as the display name and its
    // printerListName() as the queue name. The manager binds the driver by the record's queue
    // name, so the two must not be exchanged.
    record->mDisplayName = presentText(printer.queueName());
    record->mQueueName = presentText(printer.printerListName());
    record->mDeviceID = presentText(printer.deviceID());
    record->mModelName = presentText(printer.modelName());
    record->mIsAirPrint = printer.isAirPrint();
    // Both margin members default to false, so they are set here to let a new record start with
    // margins until the manager reads the driver.
    record->mIsMarginExists = true;
    record->mIsMarginSelectable = true;
    record->mDriverMessage = std::make_shared<KRDriverMessage>();
    return record;
}

// Only an absent dictionary gives null. An empty one gives a full record with no names, empty
// lists and both margin flags false.
std::shared_ptr<KRPrinterInfo> KRPrinterInfo::initWithDictionary(const std::optional<QVariantMap>& dictionary)
{
    if (!dictionary)
        return nullptr;
    const QVariantMap& saved = *dictionary;
    auto record = std::make_shared<KRPrinterInfo>();
    record->mDisplayName = KRPropertyListCoercion::textIfPresent(saved, displayNameKey);
    record->mQueueName = KRPropertyListCoercion::textIfPresent(saved, queueNameKey);
    record->mDeviceID = KRPropertyListCoercion::textIfPresent(saved, deviceIDKey);
    record->mModelName = KRPropertyListCoercion::textIfPresent(saved, modelNameKey);
    record->mIsAirPrint = saved.value(isAirPrintKey).toBool();
    // arrayWithDictionaryArray returns a plain list, so each of these five lists is present
    // afterwards, though empty when its key was missing.
    record->mPaperSources = arrayWithDictionaryArray(KRPropertyListCoercion::listIfPresent(saved, paperSourceListKey));
    record->mPaperSizes = arrayWithDictionaryArray(KRPropertyListCoercion::listIfPresent(saved, paperSizesListKey));
    record->mMediaTypes = arrayWithDictionaryArray(KRPropertyListCoercion::listIfPresent(saved, mediaTypesListKey));
    record->mPaperFeeders = arrayWithDictionaryArray(KRPropertyListCoercion::listIfPresent(saved, paperFeedersListKey));
    record->mPrintQualities = arrayWithDictionaryArray(KRPropertyListCoercion::listIfPresent(saved, printQualitiesListKey));
    // A missing selection reads back as a choice with no caption and value 0.
    record->mSelectedPaperSource = QorSettingData(saved.value(paperSourceKey).toMap());
    record->mSelectedPaperSize = QorSettingData(saved.value(paperSizeKey).toMap());
    record->mSelectedMediaType = QorSettingData(saved.value(mediaKey).toMap());
    record->mSelectedFeedSource = QorSettingData(saved.value(feedSourceKey).toMap());
    record->mSelectedPrintQuality = QorSettingData(saved.value(qualityKey).toMap());
    // The margin is saved as a number; toBool() turns 1 into true and 0 or a missing key into
    // false.
    record->mIsMarginExists = saved.value(marginKey).toBool();
    record->mSelectedOrientaion = static_cast<KROrientation>(saved.value(orientationKey).toLongLong());
    record->mIsMarginSelectable = saved.value(marginSelectableKey).toBool();
    return record;
}

// Absent names and selections leave their keys out, but the five lists are written even when
// absent, then as empty lists.
QVariantMap KRPrinterInfo::dictionarySaveRepresentation() const
{
    using WNCollectionExtension::objectOrNil;
    using WNCollectionExtension::setObjectIfNotNil;
    QVariantMap dictionary;
    setObjectIfNotNil(dictionary, objectOrNil(mDisplayName), displayNameKey);
    setObjectIfNotNil(dictionary, objectOrNil(mQueueName), queueNameKey);
    setObjectIfNotNil(dictionary, objectOrNil(mDeviceID), deviceIDKey);
    setObjectIfNotNil(dictionary, objectOrNil(mModelName), modelNameKey);
    dictionary.insert(isAirPrintKey, mIsAirPrint);
    dictionary.insert(paperSourceListKey, dictionaryWithQorDataArray(mPaperSources));
    dictionary.insert(paperSizesListKey, dictionaryWithQorDataArray(mPaperSizes));
    dictionary.insert(mediaTypesListKey, dictionaryWithQorDataArray(mMediaTypes));
    dictionary.insert(paperFeedersListKey, dictionaryWithQorDataArray(mPaperFeeders));
    dictionary.insert(printQualitiesListKey, dictionaryWithQorDataArray(mPrintQualities));
    setObjectIfNotNil(dictionary, choiceOrNone(mSelectedPaperSource), paperSourceKey);
    setObjectIfNotNil(dictionary, choiceOrNone(mSelectedPaperSize), paperSizeKey);
    setObjectIfNotNil(dictionary, choiceOrNone(mSelectedMediaType), mediaKey);
    setObjectIfNotNil(dictionary, choiceOrNone(mSelectedFeedSource), feedSourceKey);
    setObjectIfNotNil(dictionary, choiceOrNone(mSelectedPrintQuality), qualityKey);
    // An integer 1 or 0, not a boolean.
    dictionary.insert(marginKey, QVariant::fromValue<qint64>(mIsMarginExists ? 1 : 0));
    // Stored as the enum's own number, which initWithDictionary casts back; the order of the
    // enum's values is therefore part of the saved format.
    dictionary.insert(orientationKey, QVariant::fromValue(static_cast<qint64>(mSelectedOrientaion)));
    dictionary.insert(marginSelectableKey, mIsMarginSelectable);
    return dictionary;
}

// Copies field by field, so a new field that should survive copying has to be added here as well
// as in dictionarySaveRepresentation and initWithDictionary. The lists are held by value, so
// changing the copy leaves this record alone. The copy's driver message is null; the manager
// creates one when it needs it.
std::shared_ptr<KRPrinterInfo> KRPrinterInfo::clone() const
{
    auto copy = std::make_shared<KRPrinterInfo>();
    copy->mDisplayName = mDisplayName;
    copy->mDeviceID = mDeviceID;
    copy->mModelName = mModelName;
    copy->mQueueName = mQueueName;
    copy->mIsAirPrint = mIsAirPrint;
    copy->mPaperSources = mPaperSources;
    copy->mPaperSizes = mPaperSizes;
    copy->mMediaTypes = mMediaTypes;
    copy->mPaperFeeders = mPaperFeeders;
    copy->mPrintQualities = mPrintQualities;
    copy->mSelectedPaperSource = mSelectedPaperSource;
    copy->mSelectedPaperSize = mSelectedPaperSize;
    copy->mSelectedMediaType = mSelectedMediaType;
    copy->mSelectedFeedSource = mSelectedFeedSource;
    copy->mSelectedPrintQuality = mSelectedPrintQuality;
    copy->mIsMarginExists = mIsMarginExists;
    copy->mSelectedOrientaion = mSelectedOrientaion;
    copy->mIsMarginSelectable = mIsMarginSelectable;
    return copy;
}

// Compares values only and ignores captions. The test for an absent list comes first, since the
// iterators below dereference it.
bool KRPrinterInfo::hasChoiceWithValue(const Choices& choices, int64_t value)
{
    return choices && std::any_of(choices->begin(), choices->end(), [value](const QorSettingData& choice) {
               return choice.value() == value;
           });
}

bool KRPrinterInfo::isCanSelectPaperSize(int64_t paperSizeID) const
{
    return hasChoiceWithValue(mPaperSizes, paperSizeID);
}

// A present but empty list counts as unsupported too.
bool KRPrinterInfo::isAutoDuplexSupported() const
{
    return mAutoDuplexes && !mAutoDuplexes->isEmpty();
}

bool KRPrinterInfo::isAutoDuplexSelected() const
{
    // A missing selection stands in as 0, which is not 1 and so counts as on. With a non-empty
    // list, value 1 gives false, value 2 gives true and no selection gives true; with an empty
    // list the result is false whatever is selected.
    return isAutoDuplexSupported() && (mSelectedAutoDuplex ? mSelectedAutoDuplex->value() : 0) != 1;
}

// Absent and empty both give an empty list, unlike the cache entry's conversion, which keeps them
// apart.
QVariantList KRPrinterInfo::dictionaryWithQorDataArray(const Choices& choices)
{
    QVariantList dictionaries;
    if (choices) {
        for (const QorSettingData& choice : *choices)
            dictionaries << choice.dictionaryRepresentation();
    }
    return dictionaries;
}

// An element that is not a dictionary becomes a choice made from an empty map, so positions in the
// list are kept.
QList<QorSettingData> KRPrinterInfo::arrayWithDictionaryArray(const std::optional<QVariantList>& dictionaries)
{
    QList<QorSettingData> choices;
    if (dictionaries) {
        for (const QVariant& dictionary : *dictionaries)
            choices << QorSettingData(dictionary.toMap());
    }
    return choices;
}
