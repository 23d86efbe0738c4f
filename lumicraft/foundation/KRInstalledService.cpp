/*
 * Builds one message and sends it to both standard error and the program's log, prefixed there
 * with "E:".
 */
#include "KRInstalledService.h"

#include "WNLog.h"

#include <QtGlobal>

void KRReportMissingService(const char* interfaceName)
{
    const QString message
        = QStringLiteral("%1 was asked for before the program installed one").arg(QLatin1String(interfaceName));
    qCritical("%s", qPrintable(message));
    WNLog::sharedObject().writeLog(QStringLiteral("E:") + message);
}
