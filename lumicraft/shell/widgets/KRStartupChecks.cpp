#include "KRStartupChecks.h"

#include "KRAlertController.h"
#include "KRConfig.h"
#include "KRContentsManager.h"
#include "KRInformationServices.h"
#include "network/KRNetworkUtils.h"
#include "KRPath.h"
#include "KRPrinterManager.h"
#include "KRSettings.h"
#include "KRStartupRules.h"
#include "KRStartupStateMachine.h"
#include "download/KRTemplateUpdateServices.h"
#include "KRUtil.h"
#include "WNProcessManager.h"
#include "WNSystemPreferenceManager.h"

#include <QFileInfo>
#include <QThreadPool>

namespace {
// The oldest system release the program runs on (release index of the house's OS gate).
constexpr unsigned kOldestSupportedRelease = 9;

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
    std::lock_guard lock(mServerChecksMutex);
    mServerChecksCancelled = true;
    if (mServerChecks)
        mServerChecks->cancel();
}

void KRStartupChecks::checkStartup()
{
    if (WNProcessManager::isAppRunning()) {
        mMachine.stop();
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
    const KRPrinterManager& manager = mEnvironment.printerManager();
    if (manager.selectablePrinterList().isEmpty() || !manager.selectedPrinterInfo()) {
        mMachine.stop();
        KRAlertController::errorNoPrinterDriver();
        return;
    }
    mMachine.next();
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
