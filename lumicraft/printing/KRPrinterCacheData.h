#pragma once

#include "KRCachePrinterInfo.h"
#include "sdk/QorSettingData.h"

#include <QList>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <optional>

// What was learnt about one printer by trying settings on its driver. Each list is absent until
// learnt.
class KRPrinterCacheData
{
public:
    using Choices = std::optional<QList<QorSettingData>>;

    KRPrinterCacheData() = default;
    explicit KRPrinterCacheData(const KRCachePrinterInfo& printerInfo)
        : mPrinterInfo(printerInfo)
    {
    }

    static std::shared_ptr<KRPrinterCacheData> initWithPrinterInfo(const KRCachePrinterInfo& printerInfo);
    // From an entry dictionary of the archive: "QueueName", "DeviceID", "IsAirPrint" (absent: no) and
    // the six choice lists.
    static std::shared_ptr<KRPrinterCacheData> initWithDictionary(const QVariantMap& dictionary);
    // The value is an entry dictionary: texts, a boolean number and lists of choice dictionaries
    // ("DisplayName" text, "Value" number) under the entry's keys, where present.
    static bool isEntryDictionary(const QVariant& value);
    // The entry dictionary; absent values leave their keys out.
    QVariantMap dictionaryRepresentation() const;
    std::shared_ptr<KRPrinterCacheData> clone() const { return std::make_shared<KRPrinterCacheData>(*this); }

    static std::optional<QVariantList> dictionaryRepresentationWithQorSettingDatas(const Choices& choices);
    static Choices qorSettingDataWithDictionaryDates(const std::optional<QVariantList>& dictionaries);

    const KRCachePrinterInfo& printerInfo() const { return mPrinterInfo; }
    void setPrinterInfo(const KRCachePrinterInfo& info) { mPrinterInfo = info; }
    const Choices& allPaperSizeList() const { return mAllPaperSizeList; }
    void setAllPaperSizeList(const Choices& list) { mAllPaperSizeList = list; }
    const Choices& allMediaList() const { return mAllMediaList; }
    void setAllMediaList(const Choices& list) { mAllMediaList = list; }
    const Choices& borderlessSizeList() const { return mBorderlessSizeList; }
    void setBorderlessSizeList(const Choices& list) { mBorderlessSizeList = list; }
    const Choices& marginSources() const { return mMarginSources; }
    void setMarginSources(const Choices& list) { mMarginSources = list; }
    const Choices& noMarginSources() const { return mNoMarginSources; }
    void setNoMarginSources(const Choices& list) { mNoMarginSources = list; }
    const Choices& idCardMedias() const { return mIdCardMedias; }
    void setIdCardMedias(const Choices& list) { mIdCardMedias = list; }

private:
    KRCachePrinterInfo mPrinterInfo;
    Choices mAllPaperSizeList;
    Choices mAllMediaList;
    Choices mBorderlessSizeList;
    Choices mMarginSources;
    Choices mNoMarginSources;
    Choices mIdCardMedias;
};
