#pragma once

#include "KRAnalyticsParams.h"
#include "KRAnalyticsPrintAttribute.h"
#include "KRAnalyticsPrinterRecord.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// Whether the print had margins, as the "print" event reports it.
enum class KRAnalyticsBorderType : quint64 {
    borderless = 0,
    border = 1,  // printed with margins
};

// The parameters of the "print" event, made from the printer, the print job's attributes and up to
// three custom parameters. The printer's model name and the template id each go under one of
// several keys, by the printer's model series and the template's type.
struct KRAnalyticsPrintInfo
{
    std::optional<QString> printerName;   // model series groups 0 and 1
    std::optional<QString> printerName2;  // group 2
    std::optional<QString> printerName3;  // group 3
    std::optional<QString> printerDriver;
    std::optional<QString> templateID;   // template type 0
    std::optional<QString> templateID2;  // type 1
    std::optional<QString> templateID3;  // type 2
    std::optional<QString> templateID4;  // type 3
    KRPrintType printType = KRPrintType::newEdit;
    quint64 printPageCount = 0;
    quint64 printCount = 0;
    std::optional<QString> paperSizeSN;
    KRAnalyticsBorderType borderTypeID = KRAnalyticsBorderType::borderless;
    int64_t feedSourceID = 0;
    int64_t mediaTypeID = 0;
    int64_t printQualityID = 0;
    int64_t duplexID = -1;  // -1: the printer offered no duplex choice
    KRPrintPage printPage = KRPrintPage::allPages;
    int64_t printSettingChenged = 0;
    std::optional<QString> openSaveFormatVersion;
    std::optional<QString> customParam1;
    std::optional<QString> customParam2;
    std::optional<QString> customParam3;

    static KRAnalyticsPrintInfo initWithPrinter(const KRAnalyticsPrinterRecord& printer,
                                                const KRAnalyticsPrintAttribute& attribute,
                                                const std::optional<QStringList>& customParams);

    KRAnalyticsParams sendParams() const;
    // "NewEdit", "ReEdit", "DiscTest", ... for the print type; "NewEdit" for an unknown one.
    static QString printTypeText(KRPrintType printType);
};
