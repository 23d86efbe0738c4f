#pragma once

#include "KROrientation.h"
#include "sdk/KRDriverMessage.h"
#include "sdk/PrinterInfo.h"
#include "sdk/QorPaperSizeInfo.h"
#include "sdk/QorSettingData.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <cstdint>
#include <memory>
#include <optional>

// One printer the user can choose: who it is, whether the driverless library drives it, the
// setting lists its driver offers now with the current choice of each, margins or borderless,
// orientation, the geometry of the current paper and its disc-mode and ID-card capabilities.
//
// The printer manager fills and refreshes the selected record; the other records keep the state of
// their making. The save form is the dictionary in which the quick-print tool keeps a printer.
class KRPrinterInfo
{
public:
    using Choices = std::optional<QList<QorSettingData>>;
    using Choice = std::optional<QorSettingData>;

    // Disc-mode status: no disc mode, driver in disc mode, driver not in disc mode.
    enum DiskModeStatus : int64_t { kNoDiskMode = 0, kDiskModeOn = 1, kDiskModeOff = 2 };
    // Whether the printer prints ID cards from a card tray.
    enum class CardTraySupport : int64_t { none = 0, supported = 1 };

    KRPrinterInfo() = default;
    // A record for an entry of the SDK's printer list: margins, margins selectable, portrait, no
    // lists and no selections yet, an empty driver message.
    static std::shared_ptr<KRPrinterInfo> initWithQorPrinterInfo(const PrinterInfo& printer);
    // A record from the save form; none for an absent dictionary.
    static std::shared_ptr<KRPrinterInfo> initWithDictionary(const std::optional<QVariantMap>& dictionary);
    QVariantMap dictionarySaveRepresentation() const;
    // The saved fields only: no duplex list, geometry, borderless list or driver message.
    std::shared_ptr<KRPrinterInfo> clone() const;

    // ---- Queries
    bool isCanSelectPaperSize(int64_t paperSizeID) const;
    bool isAutoDuplexSupported() const;
    // Supported, and the selected two-sided value is not 1 (off); an absent selection counts as on.
    bool isAutoDuplexSelected() const;

    // Some choice of the list has the value; NO for an absent list.
    static bool hasChoiceWithValue(const Choices& choices, int64_t value);
    static QVariantList dictionaryWithQorDataArray(const Choices& choices);
    static QList<QorSettingData> arrayWithDictionaryArray(const std::optional<QVariantList>& dictionaries);

    // ---- Identity
    const std::optional<QString>& displayName() const { return mDisplayName; }
    void setDisplayName(const std::optional<QString>& name) { mDisplayName = name; }
    const std::optional<QString>& deviceID() const { return mDeviceID; }
    void setDeviceID(const std::optional<QString>& deviceID) { mDeviceID = deviceID; }
    const std::optional<QString>& modelName() const { return mModelName; }
    void setModelName(const std::optional<QString>& name) { mModelName = name; }
    const std::optional<QString>& queueName() const { return mQueueName; }
    void setQueueName(const std::optional<QString>& name) { mQueueName = name; }
    bool isAirPrint() const { return mIsAirPrint; }
    void setIsAirPrint(bool isAirPrint) { mIsAirPrint = isAirPrint; }

    // ---- Setting lists offered now and the current choices
    const Choices& paperSources() const { return mPaperSources; }
    void setPaperSources(const Choices& list) { mPaperSources = list; }
    const Choices& paperSizes() const { return mPaperSizes; }
    void setPaperSizes(const Choices& list) { mPaperSizes = list; }
    const Choices& mediaTypes() const { return mMediaTypes; }
    void setMediaTypes(const Choices& list) { mMediaTypes = list; }
    const Choices& paperFeeders() const { return mPaperFeeders; }
    void setPaperFeeders(const Choices& list) { mPaperFeeders = list; }
    const Choices& printQualities() const { return mPrintQualities; }
    void setPrintQualities(const Choices& list) { mPrintQualities = list; }
    const Choices& autoDuplexes() const { return mAutoDuplexes; }
    void setAutoDuplexes(const Choices& list) { mAutoDuplexes = list; }
    const Choice& selectedPaperSource() const { return mSelectedPaperSource; }
    void setSelectedPaperSource(const Choice& choice) { mSelectedPaperSource = choice; }
    const Choice& selectedPaperSize() const { return mSelectedPaperSize; }
    void setSelectedPaperSize(const Choice& choice) { mSelectedPaperSize = choice; }
    const Choice& selectedMediaType() const { return mSelectedMediaType; }
    void setSelectedMediaType(const Choice& choice) { mSelectedMediaType = choice; }
    const Choice& selectedFeedSource() const { return mSelectedFeedSource; }
    void setSelectedFeedSource(const Choice& choice) { mSelectedFeedSource = choice; }
    const Choice& selectedPrintQuality() const { return mSelectedPrintQuality; }
    void setSelectedPrintQuality(const Choice& choice) { mSelectedPrintQuality = choice; }
    const Choice& selectedAutoDuplex() const { return mSelectedAutoDuplex; }
    void setSelectedAutoDuplex(const Choice& choice) { mSelectedAutoDuplex = choice; }

    // ---- Margins, orientation, geometry
    // YES with margins, NO borderless.
    bool isMarginExists() const { return mIsMarginExists; }
    void setIsMarginExists(bool exists) { mIsMarginExists = exists; }
    KROrientation selectedOrientaion() const { return mSelectedOrientaion; }
    void setSelectedOrientaion(KROrientation orientation) { mSelectedOrientaion = orientation; }
    bool isMarginSelectable() const { return mIsMarginSelectable; }
    void setIsMarginSelectable(bool selectable) { mIsMarginSelectable = selectable; }
    const std::optional<QorPaperSizeInfo>& paperSizeInfo() const { return mPaperSizeInfo; }
    void setPaperSizeInfo(const std::optional<QorPaperSizeInfo>& info) { mPaperSizeInfo = info; }
    // The paper sizes that print borderless; empty when nothing does.
    const Choices& borderlessSupportMediaList() const { return mBorderlessSupportMediaList; }
    void setBorderlessSupportMediaList(const Choices& list) { mBorderlessSupportMediaList = list; }

    // ---- Disc and card
    int64_t diskModeStatus() const { return mDiskModeStatus; }
    void setDiskModeStatus(int64_t status) { mDiskModeStatus = status; }
    CardTraySupport cardTraySupport() const { return mCardTraySupport; }
    void setCardTraySupport(CardTraySupport support) { mCardTraySupport = support; }
    const std::shared_ptr<KRDriverMessage>& driverMessage() const { return mDriverMessage; }
    void setDriverMessage(const std::shared_ptr<KRDriverMessage>& message) { mDriverMessage = message; }

private:
    std::optional<QString> mDisplayName;
    std::optional<QString> mDeviceID;
    std::optional<QString> mModelName;
    std::optional<QString> mQueueName;
    bool mIsAirPrint = false;
    Choices mPaperSources;
    Choices mPaperSizes;
    Choices mMediaTypes;
    Choices mPaperFeeders;
    Choices mPrintQualities;
    Choices mAutoDuplexes;
    Choice mSelectedPaperSource;
    Choice mSelectedPaperSize;
    Choice mSelectedMediaType;
    Choice mSelectedFeedSource;
    Choice mSelectedPrintQuality;
    Choice mSelectedAutoDuplex;
    bool mIsMarginExists = false;
    KROrientation mSelectedOrientaion = KROrientation::portrait;
    bool mIsMarginSelectable = false;
    std::optional<QorPaperSizeInfo> mPaperSizeInfo;
    Choices mBorderlessSupportMediaList;
    int64_t mDiskModeStatus = kNoDiskMode;
    CardTraySupport mCardTraySupport = CardTraySupport::none;
    std::shared_ptr<KRDriverMessage> mDriverMessage;
};
