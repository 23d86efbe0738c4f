#pragma once

#include "CataloguePrinterHome.h"

#include "KRAlertController.h"
#include "KRApplicationShellStandIn.h"
#include "KRCategoryGroupInfo.h"
#include "KREditDataManager.h"
#include "KREditSessionPresenterStandIn.h"
#include "KRNavigationManager.h"
#include "ScriptedAlertPresenter.h"
#include "WaitFor.h"

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

// The selection screens over the built-in content of the build, with the private CUPS server's
// driverless printers (photo printer selected), a main window of the shell stand-in, scripted alerts
// and a clean navigation state.
class SelectionScreens : public CataloguePrinterHome
{
protected:
    void SetUp() override
    {
        CataloguePrinterHome::SetUp();
        // A failed assertion in the base setup only returns from that function, so the failure has
        // to be checked here before going on.
        if (HasFatalFailure())
            return;
        shell = std::make_shared<KRApplicationShellStandIn>();
        KRApplicationShell::install(shell);
        shell->mainWindow()->resize(1100, 760);
        shell->mainWindow()->show();
        alerts = std::make_shared<ScriptedAlertPresenter>();
        KRAlertPresenter::install(alerts);
        presenter = std::make_shared<KREditSessionPresenterStandIn>();
        KREditSessionPresenter::install(presenter);
        KRNavigationManager::installShared();
        // The navigation manager is shared by the tests of one process, so choices left by an
        // earlier test are dropped first.
        navigation().refreshSelectionAndCache();
        KREditDataManager::sharedManager().setAnalyticsEventTrigger(QString());
        ASSERT_TRUE(load());
        ASSERT_TRUE(selectPrinter(CupsFixture::shared().photoQueue()));
    }
    void TearDown() override
    {
        // Teardown also runs after a setup that stopped early, when there is no shell yet.
        if (shell) {
            for (QDialog* dialog : shell->mainWindow()->findChildren<QDialog*>())
                dialog->hide();
        }
        KRAlertPresenter::install(nullptr);
        KREditSessionPresenter::install(nullptr);
        KRNavigationServices::install(nullptr);
        KRApplicationShell::install(nullptr);
        CataloguePrinterHome::TearDown();
    }

    static KRNavigationManager& navigation() { return KRNavigationManager::sharedManager(); }
    static bool selectPrinter(const QString& queue)
    {
        return KRPrinterManager::sharedManager().selectPrinterWithName(queue, false);
    }
    static std::shared_ptr<KRCategoryInfo> category(const QString& id)
    {
        return KRContentsManager::sharedManager().categoryInfoWithID(id);
    }
    // The shown sheet of that interface file, once it is open.
    QDialog* openSheet(const QString& name) const
    {
        QDialog* found = nullptr;
        // The sheet is looked up anew on each try, since it may not have been created at the first
        // one. If the wait runs out, the result is null, so callers check it before passing it to
        // click().
        waitFor([&] {
            found = shell->mainWindow()->findChild<QDialog*>(name);
            return found && found->isVisible();
        });
        return found && found->isVisible() ? found : nullptr;
    }
    static void click(QDialog* sheet, const char* button)
    {
        auto* target = sheet->findChild<QAbstractButton*>(QString::fromLatin1(button));
        // A missing button ends only this helper, not the calling test, which goes on with the
        // failure recorded.
        ASSERT_NE(target, nullptr) << button;
        target->click();
    }
    QStringList alertMessages() const
    {
        QStringList messages;
        // One entry for each alert in the order shown, as message|informative text; the bar is
        // there even if a part is empty.
        for (const KRAlert& alert : alerts->shown)
            messages.append(alert.messageText + QLatin1Char('|') + alert.informativeText);
        return messages;
    }

    std::shared_ptr<KRApplicationShellStandIn> shell;
    std::shared_ptr<ScriptedAlertPresenter> alerts;
    std::shared_ptr<KREditSessionPresenterStandIn> presenter;
};
