#include "KRToolAlerts.h"

#include "KRAlertController.h"
#include "KRLocalization.h"

void KRToolAlerts::noPrinterDriver()
{
    KRAlertController::alert(KRLocalizedString(QStringLiteral("error_no_printer_driver")), QString());
}
