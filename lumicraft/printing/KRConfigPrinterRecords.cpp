// KRConfig's getters and setters of the printing records, which live in this library.
#include "KRConfig.h"

#include "KRCardSettings.h"
#include "KRDiscSettings.h"
#include "KRPrinterCache.h"

namespace {
const QString discSettingsKey = QStringLiteral("DiscSettings");
const QString cardSettingsKey = QStringLiteral("CardSettings");
const QString printerCacheKey = QStringLiteral("PrinterCashe");

// The stored archive, or the archive of a new record when nothing is stored.
template <typename Record>
std::optional<QByteArray> storedOrDefault(const QString& key)
{
    if (!KRConfig::lumicraftGroupUserDefaults()->hasStoredValueForKey(key))
        return Record().data();
    return KRConfig::recordDataForKey(key);
}
} // namespace

std::shared_ptr<KRDiscSettings> KRConfig::discSettings()
{
    return KRDiscSettings::settingWithData(storedOrDefault<KRDiscSettings>(discSettingsKey));
}

void KRConfig::setDiscSettings(const std::shared_ptr<KRDiscSettings>& settings)
{
    setUserDefaultWithObject(settings ? QVariant(settings->data()) : QVariant(), discSettingsKey);
}

std::shared_ptr<KRCardSettings> KRConfig::cardSettings()
{
    return KRCardSettings::settingWithData(storedOrDefault<KRCardSettings>(cardSettingsKey));
}

void KRConfig::setCardSettings(const std::shared_ptr<KRCardSettings>& settings)
{
    setUserDefaultWithObject(settings ? QVariant(settings->data()) : QVariant(), cardSettingsKey);
}

std::shared_ptr<KRPrinterCache> KRConfig::printerCashe()
{
    return KRPrinterCache::printerCacheWithData(storedOrDefault<KRPrinterCache>(printerCacheKey));
}

void KRConfig::setPrinterCache(const std::shared_ptr<KRPrinterCache>& cache)
{
    setUserDefaultWithObject(cache ? QVariant(cache->data()) : QVariant(), printerCacheKey);
}
