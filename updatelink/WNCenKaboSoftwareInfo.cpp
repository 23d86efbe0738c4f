/*
 * Loads one property-list dictionary and splits it into seven software descriptions, each under a
 * fixed key. The URL is read once, and every description is built from that single result and tied
 * to the same host object for its later system and country checks.
 */
#include "WNCenKaboSoftwareInfo.h"

#include "WNSystemPreferenceManager.h"

std::shared_ptr<WNCenKaboSoftwareInfo> WNCenKaboSoftwareInfo::initWithContentsOfURL(const QUrl& url)
{
    return initWithContentsOfURL(url, WNSystemPreferenceManager::sharedManager());
}

std::shared_ptr<WNCenKaboSoftwareInfo> WNCenKaboSoftwareInfo::initWithContentsOfURL(const QUrl& url,
                                                                                    const WNSystemPreferenceManager& host)
{
    auto list = std::shared_ptr<WNCenKaboSoftwareInfo>(new WNCenKaboSoftwareInfo());
    // A failed load becomes an empty map, so the list itself is still returned, with every entry
    // null.
    const QVariantMap entries = WNCenSoftwareInfo::dictionaryWithContentsOfURL(url).value_or(QVariantMap());
    auto info = [&](const char* key) -> Info {
        const QVariant entry = entries.value(QLatin1String(key));
        // An absent key yields an invalid QVariant, so this one test covers both missing and
        // wrongly typed entries.
        if (entry.typeId() != QMetaType::QVariantMap)
            return nullptr;
        return WNCenSoftwareInfo::initWithDictionary(entry.toMap(), host);
    };
    list->mPrinterDriverInfo = info("PrinterDriverInfo");
    list->mPsDriverInfo = info("PSDriverInfo");
    list->mLpDriverInfo = info("LPDriverInfo");
    list->mPsDriverForLPInfo = info("PSDriverForLPInfo");
    list->mScannerDriverInfo = info("ScannerDriverInfo");
    list->mScannerDriver2Info = info("ScannerDriver2Info");
    list->mManualInfo = info("MANUAL1");
    return list;
}
