#include "KRApplicationStartup.h"

#include "KRAddressBookStoreServices.h"
#include "KRAlertControllerErrorAlerts.h"
#include "KRAlertingTemplateReports.h"
#include "KRConfig.h"
#include "KREditSessionObjectContext.h"
#include "KREditSessionProjectInfoStore.h"
#include "KRErrorUtils.h"
#include "KRImageEffectManager.h"
#include "KRMainWindowShell.h"
#include "KRObjectOperation.h"
#include "KRPath.h"
#include "KRPrinterManagerServices.h"
#include "KRSettings.h"
#include "KRSheetEditSessionPresenter.h"
#include "KRTemplateProject.h"

#include <QCoreApplication>
#include <QThreadPool>

QString KRApplicationStartup::buildVersion()
{
    return QStringLiteral(LUMICRAFT_VERSION);
}

void KRApplicationStartup::start(const QString& applicationName, QWidget* mainWindow)
{
    QCoreApplication::setApplicationName(applicationName);
    QCoreApplication::setOrganizationName(QStringLiteral("Varnel"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("varnel.com"));
    QCoreApplication::setApplicationVersion(buildVersion());
    // What killed or crashed runs left in the private temporary folder goes, off this thread.
    QThreadPool::globalInstance()->start([] { KRPath::removeStaleTemporaryFolders(); });

    KRApplicationShell::install(std::make_shared<KRMainWindowShell>(mainWindow));
    KRErrorAlerts::install(std::make_shared<KRAlertControllerErrorAlerts>());
    KRTemplateReports::install(std::make_shared<KRAlertingTemplateReports>());
    KRProjectInfoStore::install(std::make_shared<KREditSessionProjectInfoStore>());
    KREditSessionPresenter::install(std::make_shared<KRSheetEditSessionPresenter>());
    KRObjectContext::install(std::make_shared<KREditSessionObjectContext>());
    KRAddressStoreServices::install(std::make_shared<KRAddressBookStoreServices>());
    KRObjectOperation::installServices();
    KRTemplateProject::setPhotoSaveFormatSetting([] {
        const auto settings = KRConfig::settings();
        return settings ? settings->photoSaveFormat() : quint64(0);
    });
    const auto printer = std::make_shared<KRPrinterManagerServices>();
    KRPrinterServices::install(printer);
    KRPrinterPaperQuery::install(printer);
    KRCorrectionServices::install(KRImageEffectManager::sharedManager());
}
