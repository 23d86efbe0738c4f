/*
 * Gathers what is known of a print job into one flat record and then turns that record into event
 * parameters. Building it asks the classifiers which of several fields takes the model name and
 * which takes the template id, so one printer name field and one template field at most are
 * filled. Sending does no sorting of its own: it leaves out the empty optional fields and writes
 * everything else as text.
 */
#include "KRAnalyticsPrintInfo.h"

#include "KRAnalyticsClassifiers.h"

#include <array>

namespace {

// Keeps a missing value out of the map altogether. A value that is present but empty would still
// be inserted.
void setIfPresent(KRAnalyticsParams& params, const QString& key, const std::optional<QString>& value)
{
    if (value)
        params.insert(key, *value);
}

}  // namespace

KRAnalyticsPrintInfo KRAnalyticsPrintInfo::initWithPrinter(const KRAnalyticsPrinterRecord& printer,
                                                           const KRAnalyticsPrintAttribute& attribute,
                                                           const std::optional<QStringList>& customParams)
{
    // The classifiers' answers index the tables below without a range check, so each table needs
    // an entry for each number they can return, 0 to 3. Groups 0 and 1 share the first printer
    // field; a printer without a model name falls in group 0 and leaves that field empty.
    KRAnalyticsPrintInfo info;
    // By the printer's model series group, 0 to 3.
    const std::array<std::optional<QString>*, 4> printerKeys{&info.printerName, &info.printerName, &info.printerName2,
                                                             &info.printerName3};
    *printerKeys[size_t(KRAnalyticsClassifiers::printerNameTypeWithInfo(printer))] = printer.modelName;
    info.printerDriver = KRAnalyticsClassifiers::driverNameWithInfo(printer);

    // The type is the table index, so the field's number is one higher: "LA_DP01" is type 2 and
    // goes to templateID3.
    if (attribute.templateID) {
        const std::array<std::optional<QString>*, 4> templateKeys{&info.templateID, &info.templateID2, &info.templateID3,
                                                                  &info.templateID4};
        *templateKeys[size_t(KRAnalyticsClassifiers::templateTypeWithID(*attribute.templateID))] = attribute.templateID;
    }
    info.printType = attribute.printType;
    info.printCount = attribute.printCount;
    info.paperSizeSN = attribute.paperSizeSN;
    info.printPage = attribute.printPage;
    info.printPageCount = attribute.printPageCount;
    info.printSettingChenged = int64_t(attribute.printSettingChenged);
    info.openSaveFormatVersion = attribute.openSaveFormatVersion;

    info.borderTypeID = printer.isMarginExists ? KRAnalyticsBorderType::border : KRAnalyticsBorderType::borderless;
    info.feedSourceID = printer.feedSource;
    info.mediaTypeID = printer.mediaType;
    info.printQualityID = printer.printQuality;
    // A choice whose value is 0 must stay distinct from a printer that offers none, hence -1.
    info.duplexID = printer.autoDuplex.value_or(-1);

    // Position decides the field. A list of one leaves the other two unset, and entries after the
    // third are ignored.
    if (customParams) {
        const std::array<std::optional<QString>*, 3> customKeys{&info.customParam1, &info.customParam2, &info.customParam3};
        for (qsizetype index = 0; index < customParams->size() && index < qsizetype(customKeys.size()); ++index)
            *customKeys[size_t(index)] = customParams->at(index);
    }
    return info;
}

QString KRAnalyticsPrintInfo::printTypeText(KRPrintType printType)
{
    // In the order of the print types' numbers.
    static const std::array<const char*, 9> texts{"NewEdit",       "ReEdit",       "DiscTest",     "CardTest", "ToolPrintDrop",
                                                  "ToolPrintClip", "ToolClipEdit", "GalleryPrint", "Artwell"};
    // The enum's number is the index, so a new print type needs its text at the same place in the
    // array. 8 gives "Artwell"; 9 is out of range and falls back to the first text.
    const auto index = static_cast<quint64>(printType);
    return QString::fromLatin1(index < texts.size() ? texts[size_t(index)] : texts[0]);
}

KRAnalyticsParams KRAnalyticsPrintInfo::sendParams() const
{
    KRAnalyticsParams params;
    setIfPresent(params, QStringLiteral("printer_name"), printerName);
    setIfPresent(params, QStringLiteral("printer_name2"), printerName2);
    setIfPresent(params, QStringLiteral("printer_name3"), printerName3);
    setIfPresent(params, QStringLiteral("template_id"), templateID);
    setIfPresent(params, QStringLiteral("template_id2"), templateID2);
    setIfPresent(params, QStringLiteral("template_id3"), templateID3);
    setIfPresent(params, QStringLiteral("template_id4"), templateID4);
    setIfPresent(params, QStringLiteral("printer_driver"), printerDriver);
    // Page and sheet counts go out exact here, not in the coarse ranges.
    params.insert(QStringLiteral("page_count"), QString::number(printPageCount));
    params.insert(QStringLiteral("print_count"), QString::number(printCount));
    params.insert(QStringLiteral("print_type"), printTypeText(printType));
    setIfPresent(params, QStringLiteral("paper_size"), paperSizeSN);
    params.insert(QStringLiteral("border_type"),
                  borderTypeID == KRAnalyticsBorderType::border ? QStringLiteral("Border") : QStringLiteral("Borderless"));
    params.insert(QStringLiteral("feed_source"), QString::number(feedSourceID));
    params.insert(QStringLiteral("media_type"), QString::number(mediaTypeID));
    params.insert(QStringLiteral("print_quality"), QString::number(printQualityID));
    params.insert(QStringLiteral("duplex"), QString::number(duplexID));
    // Any value other than currentPage is reported as all pages.
    params.insert(QStringLiteral("print_page"),
                  printPage == KRPrintPage::currentPage ? QStringLiteral("CurrentPage") : QStringLiteral("AllPages"));
    params.insert(QStringLiteral("printsetting_change"), QString::number(printSettingChenged));
    setIfPresent(params, QStringLiteral("fileformat_version"), openSaveFormatVersion);
    setIfPresent(params, QStringLiteral("custom_param1"), customParam1);
    setIfPresent(params, QStringLiteral("custom_param2"), customParam2);
    setIfPresent(params, QStringLiteral("custom_param3"), customParam3);
    return params;
}
