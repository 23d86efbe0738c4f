// KRConfig's getters and setters of the printing records, which live in this library. The getters
// never answer none: stored data that does not read as a record gives a new record (the defaults, or
// the empty cache).
#include "KRConfig.h"

#include "KRCardSettings.h"
#include "KRDiscSettings.h"
#include "KRPrinterCache.h"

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
}  // namespace

std::shared_ptr<KRDiscSettings> KRConfig::discSettings()
{
    auto settings = KRDiscSettings::settingWithData(storedOrDefault<KRDiscSettings>(discSettingsKey));
    return settings ? settings : std::make_shared<KRDiscSettings>();
}

void KRConfig::setDiscSettings(const std::shared_ptr<KRDiscSettings>& settings)
{
    setUserDefaultWithObject(settings ? QVariant(settings->data()) : QVariant(), discSettingsKey);
}

std::shared_ptr<KRCardSettings> KRConfig::cardSettings()
{
    auto settings = KRCardSettings::settingWithData(storedOrDefault<KRCardSettings>(cardSettingsKey));
    return settings ? settings : std::make_shared<KRCardSettings>();
}

void KRConfig::setCardSettings(const std::shared_ptr<KRCardSettings>& settings)
{
    setUserDefaultWithObject(settings ? QVariant(settings->data()) : QVariant(), cardSettingsKey);
}

std::shared_ptr<KRPrinterCache> KRConfig::printerCashe()
{
    auto cache = KRPrinterCache::printerCacheWithData(storedOrDefault<KRPrinterCache>(printerCacheKey));
    return cache ? cache : std::make_shared<KRPrinterCache>();
}

void KRConfig::setPrinterCache(const std::shared_ptr<KRPrinterCache>& cache)
{
    setUserDefaultWithObject(cache ? QVariant(cache->data()) : QVariant(), printerCacheKey);
}
