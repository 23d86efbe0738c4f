#include "KRConfigPrinterRecords.h"

#include "KRCardSettings.h"
#include "KRConfig.h"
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
    auto cache = KRPrinterCache::printerCacheWithData(storedOrDefault<KRPrinterCache>(printerCacheKey));
    return cache ? cache : std::make_shared<KRPrinterCache>();
}

void KRConfigPrinterRecords::setPrinterCache(const std::shared_ptr<KRPrinterCache>& cache)
{
    KRConfig::setUserDefaultWithObject(cache ? QVariant(cache->data()) : QVariant(), printerCacheKey);
}
