#pragma once

#include "../ManagerTestEnvironment.h"

#include "KRAlertController.h"
#include "KRApplicationShell.h"
#include "KRApplicationShellStandIn.h"
#include "KREditDataManager.h"
#include "KREditSessionObjectContext.h"
#include "KRPrintAnalyticsRecorder.h"
#include "KRPrinterManagerServices.h"
#include "ScriptedAlertPresenter.h"

#include <QLocale>

// What a print from the edit page finds installed: an edit session's object context and a fresh
// edit session, a shell, alerts answered without a screen, and recorded print analytics. Printer
// services a test installs go with the rest at its end.
class PrintSessionEnvironment : public ManagerTestEnvironment
{
protected:
    void SetUp() override
    {
        ManagerTestEnvironment::SetUp();
        KRObjectContext::install(std::make_shared<KREditSessionObjectContext>());
        KREditDataManager::sharedManager().reset();
        KRApplicationShell::install(shell);
        KRAlertPresenter::install(alerts);
        KRPrintAnalytics::install(analytics);
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        KRPrintAnalytics::install(nullptr);
        KRAlertPresenter::install(nullptr);
        KRApplicationShell::install(nullptr);
        KRObjectContext::install(nullptr);
        KRPrinterServices::install(nullptr);
        KREditDataManager::sharedManager().reset();
        ManagerTestEnvironment::TearDown();
    }

    std::shared_ptr<KRApplicationShellStandIn> shell = std::make_shared<KRApplicationShellStandIn>();
    std::shared_ptr<ScriptedAlertPresenter> alerts = std::make_shared<ScriptedAlertPresenter>();
    std::shared_ptr<KRPrintAnalyticsRecorder> analytics = std::make_shared<KRPrintAnalyticsRecorder>();
};
