/*
 * Picks the alert text for having no printer, preferring a failed description fetch over the
 * general message.
 */
#include "KRNoPrinterCause.h"

#include "KRLocalization.h"
#include "KRPrinterManager.h"

#include <QDir>

std::optional<QString> KRNoPrinterCause::descriptionsNotFetched(const KRPrinterManager& printers)
{
    const std::optional<QorPPDFetchFailure> failure = printers.printerPPDFetchFailure();
    if (!failure)
        return std::nullopt;
    // Both values go into one arg() call, so a percent sign with a digit in the folder name is not
    // taken for a placeholder.
    return KRLocalizedString(QStringLiteral("error_printer_descriptions_not_fetched"))
        .arg(QDir::toNativeSeparators(failure->folder), qt_error_string(failure->error));
}

QString KRNoPrinterCause::text(const KRPrinterManager& printers)
{
    return descriptionsNotFetched(printers).value_or(KRLocalizedString(QStringLiteral("error_no_printer_driver")));
}
