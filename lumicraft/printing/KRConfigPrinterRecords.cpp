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
    // The archive is decoded again only when the stored data changed; callers get their own copy.
    static QMutex mutex;
    static std::optional<QByteArray> decodedData;
    static std::shared_ptr<KRPrinterCache> decoded;
    const std::optional<QByteArray> data = storedOrDefault<KRPrinterCache>(printerCacheKey);
    QMutexLocker locker(&mutex);
    if (!decoded || data != decodedData) {
        decoded = KRPrinterCache::printerCacheWithData(data);
        if (!decoded)
            decoded = std::make_shared<KRPrinterCache>();
        decodedData = data;
    }
    return decoded->clone();
}

void KRConfigPrinterRecords::setPrinterCache(const std::shared_ptr<KRPrinterCache>& cache)
{
    // Stored at every printer selection: the caller does not wait for the disc.
    KRConfig::lumicraftGroupUserDefaults()->setObjectInBackground(cache ? QVariant(cache->data()) : QVariant(),
                                                                  printerCacheKey);
}
