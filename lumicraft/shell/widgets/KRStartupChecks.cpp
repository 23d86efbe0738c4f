#include "KRStartupChecks.h"

#include "KRAlertController.h"
#include "KRConfig.h"
#include "KRContentsManager.h"
#include "KRInformationServices.h"
#include "KRLocalization.h"
#include "network/KRNetworkUtils.h"
#include "KRNoPrinterCause.h"
#include "KRPath.h"
#include "KRPrintServer.h"
#include "KRPrinterManager.h"
#include "KRSettings.h"
#include "KRStartupRules.h"
#include "KRStartupStateMachine.h"
#include "download/KRTemplateUpdateServices.h"
#include "KRUtil.h"
#include "WNLog.h"
#include "WNProcessManager.h"
#include "WNSystemPreferenceManager.h"

#include <QFileInfo>
#include <QThreadPool>

#include <atomic>

namespace {
// The oldest system release the program runs on (release index of the house's OS gate).
constexpr unsigned kOldestSupportedRelease = 9;

// Why the start-up ends goes to the log too, for whoever looks into a start that did not happen.
void logStartupEnd(const QString& reason)
{
    WNLog::sharedObject().writeLog(QStringLiteral("E:The start-up ends: %1").arg(reason));
}

QString localized(const char* key)
{
    return KRLocalizedString(QLatin1String(key));
}

// The purpose page shows the root template categories' icons and sample pictures as soon as the
// splash closes; they are decoded now, off the main thread, while the splash finishes, and kept by
// the catalogue's category records.
void prepareCategoryImages()
{
    const auto templates = KRContentsManager::sharedManager().templateContentsInfo();
    if (!templates)
        return;
    QThreadPool::globalInstance()->start([categories = templates->categories()] {
        for (const auto& category : categories) {
            category->icon();
            category->sampleImageData();
        }
    });
}
}  // namespace

KRStartupChecks::Environment KRStartupChecks::Environment::standard()
{
    return {[]() -> KRPrinterManager& { return KRPrinterManager::sharedManager(); }, &KRUtil::checkScreenSize,
            &QDateTime::currentDateTime};
}

KRStartupChecks::KRStartupChecks(KRStartupStateMachine& machine, Environment environment)
    : mMachine(machine)
    , mEnvironment(std::move(environment))
    , mScreenLargeEnough(!mEnvironment.isScreenLargeEnough || mEnvironment.isScreenLargeEnough())
{
    using Machine = KRStartupStateMachine;
    machine.setHandler(Machine::stateCheckStartup, [this] { checkStartup(); });
    machine.setHandler(Machine::statePreparePrinter, [this] { preparePrinter(); });
    machine.setHandler(Machine::stateConfirmTemplateUpdate, [this] { confirmTemplateUpdate(); });
    machine.setHandler(Machine::stateLoadTemplate, [this] { loadTemplate(); });
    // The notices are read side by side with the other server checks, from the update state on.
    machine.setHandler(Machine::stateConfirmInformationURL, [this] { mMachine.next(); });
    machine.setHandler(Machine::stateConfirmArtwellTemplates, [this] { confirmArtwellTemplates(); });
}

KRStartupChecks::~KRStartupChecks()
{
    cancelServerChecks();
}

void KRStartupChecks::cancelServerChecks()
{
    std::atomic_ref<int>(mPrintServerQuestionCancelled).store(1);
    std::lock_guard lock(mServerChecksMutex);
    mServerChecksCancelled = true;
    if (mServerChecks)
        mServerChecks->cancel();
}

void KRStartupChecks::checkStartup()
{
    if (WNProcessManager::isAppRunning()) {
        mMachine.stop();
        logStartupEnd(localized("error_double_start"));
        KRAlertController::errorDoubleStart();
        return;
    }
    if (WNSystemPreferenceManager::sharedManager().compareOSVersionWithName(kOldestSupportedRelease) == -1) {
        KRAlertController::errorUnsupportedOS();
        return;
    }
    if (!QFileInfo(KRPath::templatePath()).isDir()) {
        mMachine.stop();
        KRAlertController::errorNoFileAndMemory();
        return;
    }
    if (!mScreenLargeEnough)
        KRAlertController::alertSystemRequirements();
    processVersionUpgrade();
    mMachine.next();
}

void KRStartupChecks::processVersionUpgrade()
{
    if (!KRStartupRules::shouldSwitchRulerOff(KRConfig::launchedVersion()))
        return;
    const auto settings = KRConfig::settings();
    if (!settings)
        return;
    settings->setIsShowRuler(false);
    KRConfig::setSettings(settings);
}

void KRStartupChecks::preparePrinter()
{
    // The printer list asks the print server with the library's own long time limits: the server
    // is asked first, within the server checks' time, so that one that does not answer or is not
    // running ends the start-up with its own reason.
    if (const KRPrintServer* server = KRPrintServer::shared()) {
        using Availability = KRPrintServer::Availability;
        const auto time = std::chrono::duration_cast<std::chrono::milliseconds>(serverChecksTime);
        switch (server->availability(int(time.count()), &mPrintServerQuestionCancelled)) {
        case Availability::cancelled: return;  // the splash was closed
        case Availability::notRunning: endStartup(localized("error_print_server_not_running")); return;
        case Availability::silent: endStartup(localized("error_print_server_silent")); return;
        case Availability::answers: break;
        }
    }
    const KRPrinterManager& manager = mEnvironment.printerManager();
    if (manager.selectablePrinterList().isEmpty() || !manager.selectedPrinterInfo()) {
        // Printers whose descriptions could not be fetched are not missing: the folder is told.
        if (const std::optional<QString> cause = KRNoPrinterCause::descriptionsNotFetched(manager)) {
            endStartup(*cause);
            return;
        }
        mMachine.stop();
        logStartupEnd(localized("error_no_printer_driver"));
        KRAlertController::errorNoPrinterDriver();
        return;
    }
    mMachine.next();
}

void KRStartupChecks::endStartup(const QString& reason)
{
    mMachine.stop();
    logStartupEnd(reason);
    KRAlertController::error(reason, QString());
}

void KRStartupChecks::confirmTemplateUpdate()
{
    const auto settings = KRConfig::settings();
    if (settings && KRUtil::isVersionUpFirstLaunch()) {
        settings->setIsTemplateUpdateConfirmation(true);
        KRConfig::setSettings(settings);
    }
    const bool withTemplateUpdate = settings && settings->isTemplateUpdateConfirmation();
    startServerChecks(withTemplateUpdate);
    mMachine.next();
}

void KRStartupChecks::startServerChecks(bool withTemplateUpdate)
{
    std::shared_future<void> updateCheck;
    {
        std::lock_guard lock(mServerChecksMutex);
        mServerChecks = std::make_unique<KRServerCheckGroup>(serverChecksTime);
        if (mServerChecksCancelled)
            mServerChecks->cancel();
        if (withTemplateUpdate) {
            updateCheck = mServerChecks->start([] { KRTemplateUpdateServices::shared().confirmTemplateUpdate(); });
            mLaterServerChecks.push_back(mServerChecks->start([this] { confirmAppConfig(); }));
        }
        if (KRUtil::isMoreThanCatalina())
            mLaterServerChecks.push_back(mServerChecks->start([] { KRInformationServices::shared().loadInformation(); }));
        mLaterServerChecks.push_back(mServerChecks->start(&KRContentsManager::confirmArtwellTemplatePublishing));
    }
    // The catalogue loads only after the update check, which may remove folders it reads.
    if (updateCheck.valid())
        updateCheck.wait();
}

void KRStartupChecks::confirmAppConfig()
{
    if (!KRStartupRules::needsAppConfigDownload(KRConfig::checkAppConfigDate(), mEnvironment.now()))
        return;
    // A failed download keeps the stored date, so the next start tries again.
    if (KRNetworkUtils::downloadAppConfig())
        KRConfig::setCheckAppConfigDateNow();
}

void KRStartupChecks::loadTemplate()
{
    // The completion runs on the main thread; a failed load leaves the machine in this state.
    KRContentsManager::sharedManager().loadContents([this, alive = std::weak_ptr<int>(mAlive)](bool loaded) {
        if (alive.expired())
            return;
        if (loaded) {
            prepareCategoryImages();
            mMachine.next();
        }
        else
            KRAlertController::errorNoFileAndMemory();
    });
}

void KRStartupChecks::confirmArtwellTemplates()
{
    for (const std::shared_future<void>& check : mLaterServerChecks)
        check.wait();
    mMachine.next();
}
