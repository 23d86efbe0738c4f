#include "KRConfigPrinterRecords.h"

#include "KRCardSettings.h"
#include "KRConfig.h"
#include "KRDiscSettings.h"
#include "KRPrinterCache.h"
#include "KRUserDefaults.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
const QString discSettingsKey = QStringLiteral("DiscSettings");
const QString cardSettingsKey = QStringLiteral("CardSettings");
const QString printerCacheKey = QStringLiteral("PrinterCashe");

// The stored archive, or the archive of a new record when nothing is stored.
template<typename Record>
std::optional<QByteArray> storedOrDefault(const QString& key)
{
    if (!KRConfig::lumicraftGroupUserDefaults()->hasStoredValueForKey(key))
        return Record().data();
    return KRConfig::recordDataForKey(key);
}

// The printer cache of the archive read or stored last, decoded again only when the stored archive
// changed; callers get their own copy.
struct DecodedCache
{
    QMutex mutex;
    std::optional<QByteArray> data;
    std::shared_ptr<KRPrinterCache> cache;
};

DecodedCache& decodedCache()
{
    static DecodedCache last;
    return last;
}
}  // namespace

std::shared_ptr<KRDiscSettings> KRConfigPrinterRecords::discSettings()
{
    auto settings = KRDiscSettings::settingWithData(storedOrDefault<KRDiscSettings>(discSettingsKey));
    return settings ? settings : std::make_shared<KRDiscSettings>();
}

void KRConfigPrinterRecords::setDiscSettings(const std::shared_ptr<KRDiscSettings>& settings)
{
    KRConfig::setUserDefaultWithObject(settings ? QVariant(settings->data()) : QVariant(), discSettingsKey);
}

std::shared_ptr<KRCardSettings> KRConfigPrinterRecords::cardSettings()
{
    auto settings = KRCardSettings::settingWithData(storedOrDefault<KRCardSettings>(cardSettingsKey));
    return settings ? settings : std::make_shared<KRCardSettings>();
}

void KRConfigPrinterRecords::setCardSettings(const std::shared_ptr<KRCardSettings>& settings)
{
    KRConfig::setUserDefaultWithObject(settings ? QVariant(settings->data()) : QVariant(), cardSettingsKey);
}

std::shared_ptr<KRPrinterCache> KRConfigPrinterRecords::printerCashe()
{
    const std::optional<QByteArray> data = storedOrDefault<KRPrinterCache>(printerCacheKey);
    DecodedCache& last = decodedCache();
    QMutexLocker locker(&last.mutex);
    if (!last.cache || data != last.data) {
        last.cache = KRPrinterCache::printerCacheWithData(data);
        if (!last.cache)
            last.cache = std::make_shared<KRPrinterCache>();
        last.data = data;
    }
    return last.cache->clone();
}

void KRConfigPrinterRecords::setPrinterCache(const std::shared_ptr<KRPrinterCache>& cache)
{
    // Stored at every printer selection: the caller does not wait for the disc, and the next read
    // does not decode what was just encoded.
    const std::optional<QByteArray> data = cache ? std::optional<QByteArray>(cache->data()) : std::nullopt;
    KRConfig::lumicraftGroupUserDefaults()->setObjectInBackground(data ? QVariant(*data) : QVariant(), printerCacheKey);
    if (!data)
        return;
    DecodedCache& last = decodedCache();
    QMutexLocker locker(&last.mutex);
    last.data = data;
    last.cache = cache->clone();
}
