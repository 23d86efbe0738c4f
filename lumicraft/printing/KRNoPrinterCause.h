#pragma once

#include <QString>

#include <optional>

class KRPrinterManager;

// Why the printer manager has no printer to offer, in the words an alert tells it: printers whose
// descriptions could not be fetched are not missing, so their folder and the system's reason are
// named; otherwise no printer the program can use was found.
namespace KRNoPrinterCause {

// The text of "error_printer_descriptions_not_fetched" for the manager's last failed fetch; none
// when its descriptions were fetched.
std::optional<QString> descriptionsNotFetched(const KRPrinterManager& printers);
// That text, else the text of "error_no_printer_driver".
QString text(const KRPrinterManager& printers);

}  // namespace KRNoPrinterCause
