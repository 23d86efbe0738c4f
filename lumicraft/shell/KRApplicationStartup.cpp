#include "KRApplicationStartup.h"

#include "KRAlertControllerErrorAlerts.h"
#include "KRAlertDialogPresenter.h"
#include "KRAlertingTemplateReports.h"
#include "KRErrorUtils.h"
#include "KRPagesStartup.h"
#include "KRPath.h"
#include "KRPrintingStartup.h"
#include "NetfetchTransfer.h"

#include <QCoreApplication>
#include <QThreadPool>

QString KRApplicationStartup::buildVersion()
{
    return QStringLiteral(LUMICRAFT_VERSION);
}

void KRApplicationStartup::start(const QString& applicationName)
{
    QCoreApplication::setApplicationName(applicationName);
    QCoreApplication::setOrganizationName(QStringLiteral("Varnel"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("varnel.com"));
    QCoreApplication::setApplicationVersion(buildVersion());
    NetfetchTransfer::setUpOnMainThread();
    // What killed or crashed runs left in the private temporary folder goes, off this thread.
    QThreadPool::globalInstance()->start([] { KRPath::removeStaleTemporaryFolders(); });

    KRAlertPresenter::install(std::make_shared<KRAlertDialogPresenter>());
    KRErrorAlerts::install(std::make_shared<KRAlertControllerErrorAlerts>());
    KRTemplateReports::install(std::make_shared<KRAlertingTemplateReports>());
    KRPrintingStartup::installServices();
    KRPagesStartup::installServices();
}
