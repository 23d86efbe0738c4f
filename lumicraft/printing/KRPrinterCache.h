#pragma once

#include "KRPrinterCacheData.h"

#include <QByteArray>
#include <QList>

#include <memory>
#include <optional>

// The printers' learnt facts, oldest entry first, stored as a keyed archive under "PrinterCashe" of
// the configuration suite and shared by both programs.
class KRPrinterCache
{
public:
    static constexpr qint64 formatVersion = 20220829;

    KRPrinterCache() = default;

    // The cache of an archive; none for absent data or data that is not an archive of a cache. An
    // archive of another format version, lacking a key, or with a value or entry not of its form
    // reads as an empty cache.
    static std::shared_ptr<KRPrinterCache> printerCacheWithData(const std::optional<QByteArray>& data);
    QByteArray data() const;
    // A deep copy: changing its entries leaves this cache as it is.
    std::shared_ptr<KRPrinterCache> clone() const;

    // A copy of the first entry whose key equals the given one; none when there is none.
    std::shared_ptr<KRPrinterCacheData> casheDataWithPrinterInfo(const KRCachePrinterInfo& printerInfo) const;
    // Removes every entry with the new entry's key and appends the new one.
    void addCasheData(const std::shared_ptr<KRPrinterCacheData>& data);
    // Keeps only the entries of the given printers, in order; nothing for an empty list.
    void removeNotExistPrinterWithEnablePrinters(const QList<KRCachePrinterInfo>& enablePrinters);

    QVariantList encodePrinterCasheDataList() const;
    static QList<std::shared_ptr<KRPrinterCacheData>> printerCasheDataListWithDecodeData(const QVariantList& list);

    const QList<std::shared_ptr<KRPrinterCacheData>>& printerCacheDataList() const { return mPrinterCacheDataList; }
    void setPrinterCacheDataList(const QList<std::shared_ptr<KRPrinterCacheData>>& list) { mPrinterCacheDataList = list; }

private:
    QList<std::shared_ptr<KRPrinterCacheData>> mPrinterCacheDataList;
};
