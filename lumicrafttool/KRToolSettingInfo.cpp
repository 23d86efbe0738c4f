#include "KRToolSettingInfo.h"

#include "KRPrinterManager.h"

#include <algorithm>

namespace {

const QString kSupportPaperSizesKey = QStringLiteral("SupportPaperSizes");
const QString kIsEditLumicraftKey = QStringLiteral("IsEditLumicraft");
const QString kPrinterInfoKey = QStringLiteral("PrinterInfo");

}  // namespace

KRToolSettingInfo KRToolSettingInfo::initWithDictionary(const std::optional<QVariantMap>& dictionary,
                                                        const KRPrinterManager& printers)
{
    KRToolSettingInfo set;
    if (!dictionary)
        return set;
    set.mIsEditLumicraft = dictionary->value(kIsEditLumicraftKey).toBool();
    if (dictionary->contains(kSupportPaperSizesKey))
        set.mSupportPaperSizes = dictionary->value(kSupportPaperSizesKey).toStringList();
    const QVariant printer = dictionary->value(kPrinterInfoKey);
    if (printer.typeId() == QMetaType::QVariantMap)
        set.setPrinterInfo(KRPrinterInfo::initWithDictionary(printer.toMap()), printers);
    return set;
}

QVariantMap KRToolSettingInfo::dictionaryRepresentation() const
{
    QVariantMap dictionary;
    if (mSupportPaperSizes)
        dictionary.insert(kSupportPaperSizesKey, *mSupportPaperSizes);
    dictionary.insert(kIsEditLumicraftKey, mIsEditLumicraft);
    if (mPrinterInfo)
        dictionary.insert(kPrinterInfoKey, mPrinterInfo->dictionarySaveRepresentation());
    return dictionary;
}

void KRToolSettingInfo::setPrinterInfo(const std::shared_ptr<KRPrinterInfo>& printer, const KRPrinterManager& printers)
{
    const auto& selected = printers.selectedPrinterInfo();
    const bool isSelectedPrinter = printer && selected && printer->queueName() && printer->queueName() == selected->queueName();
    const auto& allSizes = printers.allPaperSizeList();
    if (isSelectedPrinter && allSizes && !allSizes->isEmpty())
        printer->setPaperSizes(allSizes);
    mPrinterInfo = printer;
}

QList<QorSettingData> KRToolSettingInfo::usablePaperSizes(const KRPrinterManager& printers) const
{
    const QList<QorSettingData> printerSizes
        = mPrinterInfo ? mPrinterInfo->paperSizes().value_or(QList<QorSettingData>()) : QList<QorSettingData>();
    if (!mSupportPaperSizes || mSupportPaperSizes->isEmpty())
        return printerSizes;
    QList<QorSettingData> usable;
    for (const QString& shortName : *mSupportPaperSizes) {
        const int64_t paperID = printers.paperSizeIDWithSN(shortName);
        const auto found = std::find_if(printerSizes.cbegin(), printerSizes.cend(),
                                        [paperID](const QorSettingData& choice) { return choice.value() == paperID; });
        if (paperID >= 0 && found != printerSizes.cend())
            usable << *found;
    }
    return usable;
}
