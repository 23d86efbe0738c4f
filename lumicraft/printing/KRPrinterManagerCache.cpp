// The printer manager's use of the printer cache: what the driver can only tell by trying settings
// is learnt once per printer and kept in the configuration suite.
#include "KRPrinterManager.h"

#include "KRConfig.h"
#include "KRConfigPrinterRecords.h"
#include "KRPrinterCache.h"
#include "sdk/QorManager.h"

namespace {
KRCachePrinterInfo cacheKey(const KRPrinterInfo& printer)
{
    return KRCachePrinterInfo(printer.queueName(), printer.deviceID(), printer.isAirPrint());
}
}  // namespace

void KRPrinterManager::removeNotExistPrinterCache()
{
    // A stored cache that cannot be read comes back empty, and is replaced by the empty one here.
    const std::shared_ptr<KRPrinterCache> cache = KRConfigPrinterRecords::printerCashe();
    QList<KRCachePrinterInfo> selectable;
    for (const std::shared_ptr<KRPrinterInfo>& printer : mSelectablePrinterList)
        selectable << cacheKey(*printer);
    cache->removeNotExistPrinterWithEnablePrinters(selectable);
    KRConfigPrinterRecords::setPrinterCache(cache);
}

void KRPrinterManager::loadSelectedPrinterCacheData()
{
    const KRCachePrinterInfo key = cacheKey(*mSelectedPrinterInfo);
    mCasheData = KRConfigPrinterRecords::printerCashe()->casheDataWithPrinterInfo(key);
    if (!mCasheData)
        mCasheData = KRPrinterCacheData::initWithPrinterInfo(key);
}

void KRPrinterManager::initPaperSourceCash()
{
    mMarginSources = mCasheData->marginSources();
    mNoMarginSources = mCasheData->noMarginSources();
    if (mMarginSources && mNoMarginSources)
        return;

    KRPrinterInfo& record = *mSelectedPrinterInfo;
    const KRPrinterInfo::Choice rememberedSource = record.selectedPaperSource();
    QList<QorSettingData> withMargins;
    QList<QorSettingData> borderless;
    for (const QorSettingData& source : record.paperSources().value_or(QList<QorSettingData>())) {
        selectPaperSourceWithValue(source.value());
        mQor.qorGetDataWForCurrentPrinter();
        updateMarginState(record);
        (record.isMarginExists() ? withMargins : borderless) << source;
    }
    mMarginSources = withMargins;
    mNoMarginSources = borderless;
    // Set back in the SDK only; the record shows it after the next refresh.
    if (rememberedSource)
        mQor.setPaperSource(rememberedSource->value());
    mCasheData->setMarginSources(mMarginSources);
    mCasheData->setNoMarginSources(mNoMarginSources);
}

void KRPrinterManager::initPaperSizeCash()
{
    KRPrinterInfo& record = *mSelectedPrinterInfo;
    mAllPaperSizeList = mCasheData->allPaperSizeList();
    mAllMediaList = mCasheData->allMediaList();
    record.setBorderlessSupportMediaList(mCasheData->borderlessSizeList());

    if (!mAllPaperSizeList || !record.borderlessSupportMediaList()) {
        selectMargin(false);
        if (record.isMarginExists()) {
            // Nothing prints borderless in this state; the margin setting stays as it is.
            record.setBorderlessSupportMediaList(QList<QorSettingData>());
        } else {
            record.setBorderlessSupportMediaList(record.paperSizes().value_or(QList<QorSettingData>()));
            selectMargin(true);
        }
        mAllPaperSizeList = record.paperSizes().value_or(QList<QorSettingData>());
        mCasheData->setAllPaperSizeList(mAllPaperSizeList);
        mCasheData->setBorderlessSizeList(record.borderlessSupportMediaList());
    }
    if (!mAllMediaList) {
        mAllMediaList = mQor.allMediaInfoList();
        mCasheData->setAllMediaList(mAllMediaList);
    }
}

void KRPrinterManager::initIDCardTraySupport()
{
    KRPrinterInfo& record = *mSelectedPrinterInfo;
    record.setCardTraySupport(KRPrinterInfo::CardTraySupport::none);
    if (record.diskModeStatus() == KRPrinterInfo::kNoDiskMode)
        return;
    mIdCardMedias = mCasheData->idCardMedias();
    if (!mIdCardMedias) {
        selectDiscLabelMode(true);
        QList<QorSettingData> cardMedia;
        for (const QorSettingData& media : record.mediaTypes().value_or(QList<QorSettingData>())) {
            if (cardMediaTypeWithMediaID(media.value()) != 0)
                cardMedia << media;
        }
        mIdCardMedias = cardMedia;
        selectDiscLabelMode(false);
        mCasheData->setIdCardMedias(mIdCardMedias);
    }
    if (!mIdCardMedias->isEmpty())
        record.setCardTraySupport(KRPrinterInfo::CardTraySupport::supported);
}

void KRPrinterManager::saveSelectedPrinterCasheData()
{
    const std::shared_ptr<KRPrinterCache> cache = KRConfigPrinterRecords::printerCashe();
    // A selection that learnt nothing leaves the stored cache as it is: storing it would only move
    // the entry to the end, and the order is read by nobody.
    const std::shared_ptr<KRPrinterCacheData> stored = cache->casheDataWithPrinterInfo(mCasheData->printerInfo());
    if (stored && stored->dictionaryRepresentation() == mCasheData->dictionaryRepresentation())
        return;
    cache->addCasheData(mCasheData->clone());
    KRConfigPrinterRecords::setPrinterCache(cache);
}
