/*
 * Keeps cached settings per printer, matched by printer info, and stores them as a versioned keyed
 * archive. Reading checks the archive, then the version, then every entry before decoding any of
 * them. Lookups hand out clones, so a changed entry takes effect only when it is given back
 * through addCasheData(), which replaces the one for the same printer.
 */
#include "KRPrinterCache.h"

#include "KRArchivedValue.h"
#include "KRKeyedArchiver.h"

namespace {
const QString cacheClass = QStringLiteral("KRPrinterCache");
const QString formatVersionKey = QStringLiteral("FormatVersion");
const QString printerListKey = QStringLiteral("PrinterList");
}  // namespace

std::shared_ptr<KRPrinterCache> KRPrinterCache::printerCacheWithData(const std::optional<QByteArray>& data)
{
    if (!data)
        return nullptr;
    // Null means the bytes are no such archive; from here on, an archive with an unusable version
    // or list gives an empty cache instead.
    const auto archived = KRKeyedArchiver::rootObject(*data, {cacheClass});
    if (!archived)
        return nullptr;
    auto cache = std::make_shared<KRPrinterCache>();
    const QVariant version = archived->value(formatVersionKey);
    const QVariant list = archived->value(printerListKey);
    // Compared as doubles, so a fractional version is not cut down to a matching whole number.
    if (!KRArchivedValue::isNumber(version) || version.toDouble() != double(formatVersion) || !KRArchivedValue::isList(list))
        return cache;
    // An entry that is not of the entry form makes the whole list unusable.
    for (const QVariant& entry : list.toList()) {
        if (!KRPrinterCacheData::isEntryDictionary(entry))
            return cache;
    }
    // The decoder does no checking of its own and relies on the loop above having passed every
    // entry.
    cache->mPrinterCacheDataList = printerCasheDataListWithDecodeData(list.toList());
    return cache;
}

QByteArray KRPrinterCache::data() const
{
    return KRKeyedArchiver::archivedData(
        KRArchivedObject({cacheClass, QStringLiteral("NSObject")},
                         {{formatVersionKey, formatVersion}, {printerListKey, encodePrinterCasheDataList()}}));
}

std::shared_ptr<KRPrinterCacheData> KRPrinterCache::casheDataWithPrinterInfo(const KRCachePrinterInfo& printerInfo) const
{
    for (const auto& entry : mPrinterCacheDataList) {
        // The first match wins, and the clone keeps the caller's edits out of the cache.
        if (entry->printerInfo().isEqualToPrinterInfo(printerInfo))
            return entry->clone();
    }
    return nullptr;
}

void KRPrinterCache::addCasheData(const std::shared_ptr<KRPrinterCacheData>& data)
{
    if (!data)
        return;
    // Removing before appending leaves one entry for this printer, now last in the list. The
    // object itself is stored, not a clone, so later changes made through the caller's pointer
    // reach the cache.
    mPrinterCacheDataList.removeIf([&](const std::shared_ptr<KRPrinterCacheData>& entry) {
        return entry->printerInfo().isEqualToPrinterInfo(data->printerInfo());
    });
    mPrinterCacheDataList << data;
}

void KRPrinterCache::removeNotExistPrinterWithEnablePrinters(const QList<KRCachePrinterInfo>& enablePrinters)
{
    // With an empty list none_of is true for every entry, so without this return the whole cache
    // would be wiped.
    if (enablePrinters.isEmpty())
        return;
    // With entries for A, B and C and only A and C enabled, B is dropped and the others keep their
    // order.
    mPrinterCacheDataList.removeIf([&](const std::shared_ptr<KRPrinterCacheData>& entry) {
        return std::none_of(enablePrinters.begin(), enablePrinters.end(), [&](const KRCachePrinterInfo& printer) {
            return entry->printerInfo().isEqualToPrinterInfo(printer);
        });
    });
}

QVariantList KRPrinterCache::encodePrinterCasheDataList() const
{
    QVariantList list;
    for (const auto& entry : mPrinterCacheDataList)
        list << entry->dictionaryRepresentation();
    return list;
}

QList<std::shared_ptr<KRPrinterCacheData>> KRPrinterCache::printerCasheDataListWithDecodeData(const QVariantList& list)
{
    QList<std::shared_ptr<KRPrinterCacheData>> entries;
    for (const QVariant& dictionary : list)
        entries << KRPrinterCacheData::initWithDictionary(dictionary.toMap());
    return entries;
}

std::shared_ptr<KRPrinterCache> KRPrinterCache::clone() const
{
    auto copy = std::make_shared<KRPrinterCache>();
    // Each entry is cloned, so the two caches share no data and can be changed independently.
    for (const std::shared_ptr<KRPrinterCacheData>& entry : mPrinterCacheDataList)
        copy->mPrinterCacheDataList << (entry ? entry->clone() : entry);
    return copy;
}
