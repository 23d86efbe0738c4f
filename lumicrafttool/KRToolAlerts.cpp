#include "KRToolAlerts.h"

#include "KRAlertController.h"
#include "KRLocalization.h"

#include <QFileInfo>

void KRToolAlerts::noPrinterDriver()
{
    KRAlertController::alert(KRLocalizedString(QStringLiteral("error_no_printer_driver")), QString());
}

void KRToolAlerts::droppedFolders(const QStringList& folders)
{
    QStringList names;
    for (const QString& folder : folders)
        names << QFileInfo(folder).fileName();
    KRAlertController::alert(KRLocalizedString(QStringLiteral("tool_drop_folder_title")),
                             KRLocalizedString(QStringLiteral("tool_drop_folder_message"))
                                 .replace(QStringLiteral("%@"), names.join(QLatin1Char('\n'))));
}
