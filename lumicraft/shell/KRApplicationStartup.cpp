/*
 * Gives the process its Qt identity, then brings up the shared services in a fixed sequence.
 * start() calls nameProgram() again, so a program that named itself earlier must pass the same
 * name. Only the clean-up of leftovers goes to a pool thread.
 */
#include "KRApplicationStartup.h"

#include "KRAlertControllerErrorAlerts.h"
#include "KRAlertDialogPresenter.h"
#include "KRAlertingTemplateReports.h"
#include "KRConfig.h"
#include "KRErrorUtils.h"
#include "KRPagesStartup.h"
#include "KRPath.h"
#include "KRPrintingStartup.h"
#include "KRTemplateProject.h"
#include "NetfetchTransfer.h"

#include <QCoreApplication>
#include <QThreadPool>

QString KRApplicationStartup::buildVersion()
{
    // The macro has to expand to a string literal, because QStringLiteral builds its data at
    // compile time.
    return QStringLiteral(LUMICRAFT_VERSION);
}

void KRApplicationStartup::nameProgram(const QString& applicationName)
{
    QCoreApplication::setApplicationName(applicationName);
    QCoreApplication::setOrganizationName(QStringLiteral("Varnel"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("varnel.com"));
    QCoreApplication::setApplicationVersion(buildVersion());
}

void KRApplicationStartup::start(const QString& applicationName)
{
    nameProgram(applicationName);
    NetfetchTransfer::setUpOnMainThread();
    // What killed or crashed runs left in the private temporary folder and beside the projects last
    // saved goes, off this thread.
    const std::optional<QString> saveFolder = KRConfig::savingLatestFolder();
    // The folder is read beforehand and captured by value, so the worker needs neither KRConfig
    // nor this call's locals; without a folder only the temporary folders are swept.
    QThreadPool::globalInstance()->start([saveFolder] {
        KRPath::removeStaleTemporaryFolders();
        if (saveFolder)
            KRTemplateProject::removeStaleSaveFiles(*saveFolder);
    });

    KRAlertPresenter::install(std::make_shared<KRAlertDialogPresenter>());
    KRErrorAlerts::install(std::make_shared<KRAlertControllerErrorAlerts>());
    KRTemplateReports::install(std::make_shared<KRAlertingTemplateReports>());
    KRPrintingStartup::installServices();
    KRPagesStartup::installServices();
}
