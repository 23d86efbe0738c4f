// The application manager: modal status and menus, the one road of menu commands and keys, the
// save check's answers.

#include "ShellFixture.h"

#include "KRAddressBookSelection.h"
#include "KRAddressDataManager.h"
#include "KRApplicationPageTransitions.h"
#include "KRApplicationPrintAnalytics.h"
#include "KRConfig.h"
#include "KRConfirmResult.h"
#include "KREditDataManager.h"
#include "KRLocalization.h"
#include "KRSettingsWindow.h"
#include "KRUsageSituationSurveyWindow.h"
#include "TestHttpServer.h"
#include "WaitFor.h"
#include "analytics/KRAnalytics4Manager.h"
#include "analytics/KRDayUsageData.h"
#include "analytics/KRUsageTracker.h"
#include "network/KRNetworkEnvironment.h"
#include "network/KRNetworkUtils.h"
#include "network/KRServerSettings.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <future>

namespace {

using KRApplicationManagerTest = ShellFixture;

TEST_F(KRApplicationManagerTest, endingTheModalStatusWhileASheetIsStillAttachedKeepsTheMenusModal)
{
    main().goHomePage();
    QDialog sheet(window.get());
    sheet.setWindowModality(Qt::WindowModal);
    sheet.show();
    manager().changeModalStatus(KRApplicationShell::ModalStatusSheet);
    EXPECT_FALSE(item("file")->isEnabled());

    manager().changeModalStatus(KRApplicationShell::ModalStatusNone);
    EXPECT_EQ(manager().modalStatus(), 2u);
    EXPECT_FALSE(item("file")->isEnabled());
    EXPECT_FALSE(item("about")->isEnabled());

    sheet.hide();
    manager().changeModalStatus(KRApplicationShell::ModalStatusNone);
    EXPECT_EQ(manager().modalStatus(), 0u);
    EXPECT_TRUE(item("file")->isEnabled());
    EXPECT_TRUE(item("about")->isEnabled());
}

TEST_F(KRApplicationManagerTest, theMenusComeBackWhenTheLastModalWindowClosesInEitherOrder)
{
    main().goHomePage();
    KRConfig::usageSituationSurveyEnabled(false);
    for (const bool sayYes : {true, false}) {
        // Preferences (modeless) asks for consent in a modal window; the menus are modal meanwhile.
        KRSettingsWindow preferences;
        preferences.showWindow();
        QCheckBox* reporting = preferences.window()->findChild<QCheckBox*>("buttonUsage");
        ASSERT_NE(reporting, nullptr);
        bool menusWereModal = false;
        QTimer::singleShot(0, [&] {
            menusWereModal = !item("file")->isEnabled() && !item("quit_app")->isEnabled();
            KRUsageSituationSurveyWindow* question = preferences.usageWindow();
            ASSERT_NE(question, nullptr);
            question->window()->findChild<QPushButton*>(sayYes ? "buttonYes" : "buttonNo")->click();
        });
        if (!reporting->isChecked())
            reporting->click();
        else {
            reporting->click();  // off at once, then on through the question
            reporting->click();
        }
        EXPECT_TRUE(menusWereModal) << sayYes;
        EXPECT_EQ(manager().modalStatus(), 0u) << sayYes;
        EXPECT_TRUE(item("file")->isEnabled()) << sayYes;
        EXPECT_TRUE(item("quit_app")->isEnabled()) << sayYes;
        EXPECT_TRUE(item("preferences")->isEnabled()) << sayYes;
        preferences.close();
        EXPECT_TRUE(item("file")->isEnabled()) << sayYes;
    }

    // A modal window that outlives a sheet keeps the menus modal until it closes.
    QDialog sheet(window.get());
    sheet.setWindowModality(Qt::WindowModal);
    sheet.show();
    manager().changeModalStatus(KRApplicationShell::ModalStatusSheet);
    QDialog modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    manager().changeModalStatus(KRApplicationShell::ModalStatusModalWindow);
    sheet.hide();
    manager().changeModalStatus(KRApplicationShell::ModalStatusNone);
    EXPECT_EQ(manager().modalStatus(), 1u);
    EXPECT_FALSE(item("file")->isEnabled());
    modal.hide();
    manager().changeModalStatus(KRApplicationShell::ModalStatusNone);
    EXPECT_EQ(manager().modalStatus(), 0u);
    EXPECT_TRUE(item("file")->isEnabled());
}

TEST_F(KRApplicationManagerTest, windowsReachTheTextEditingMenusThroughTheInstalledShell)
{
    KRApplicationShell::sharedManager().editStringEnabled(true);
    EXPECT_TRUE(item("copy")->isVisible());
    EXPECT_TRUE(item("paste")->isEnabled());
    KRApplicationShell::sharedManager().editStringEnabled(false);
    EXPECT_FALSE(item("copy")->isVisible());
}

TEST_F(KRApplicationManagerTest, menuCommandsRunHereOrGoToThePageAsKeys)
{
    main().goEditPage();
    KRMenu::setMenuStatusWithPage(3);
    item("trimming")->trigger();
    item("move_center")->trigger();
    EXPECT_EQ(page()->keyTypes, QList<unsigned>({KRKeyTypeTrimming, KRKeyTypeMoveCenter}));

    // New project goes back to the purpose page (through the edit page's going-back hook).
    item("new_project")->trigger();
    EXPECT_EQ(page()->page(), 1u);
}

TEST_F(KRApplicationManagerTest, aMappedKeyActsOnceAndNeverWhileItsItemIsDisabled)
{
    main().goEditPage();
    KRMenu::setMenuStatusWithPage(3);
    QKeyEvent trim(QEvent::KeyPress, Qt::Key_T, Qt::ControlModifier, QStringLiteral("t"));
    QCoreApplication::sendEvent(window.get(), &trim);
    EXPECT_EQ(page()->keyTypes, QList<unsigned>({KRKeyTypeTrimming}));

    KRMenu::editTrimingEnabled(false);
    QKeyEvent again(QEvent::KeyPress, Qt::Key_T, Qt::ControlModifier, QStringLiteral("t"));
    QCoreApplication::sendEvent(window.get(), &again);
    EXPECT_EQ(page()->keyTypes.size(), 1);
    // Keys without a menu item still reach the page.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &escape);
    EXPECT_EQ(page()->keyTypes.last(), unsigned(KRKeyTypeEscape));
}

TEST_F(KRApplicationManagerTest, theSaveCheckAsksNothingOffTheEditPageOrWithoutEdits)
{
    KREditDataManager::sharedManager().setIsEdited(true);
    const std::function<void()> moves[]
        = {[&] { main().goHomePage(); }, [&] { main().goDesignSelectionPage(); }, [&] { main().goEditPage(); }};
    for (const auto& move : moves) {
        move();
        KRMenu::setMenuStatusWithPage(page()->page());
        int answers = 0;
        bool answer = false;
        manager().saveCheck([&](bool goOn) {
            ++answers;
            answer = goOn;
        });
        EXPECT_EQ(answers, 1);
        EXPECT_TRUE(answer);
    }
    // Nothing loaded on the edit page: nothing that could be saved.
    EXPECT_TRUE(presenter->shown.isEmpty());
    KREditDataManager::sharedManager().setIsEdited(false);
}

// Prints report through the installed analytics: the event is queued and the sheets are counted
// for today only while the user has consented (the network is off here, so nothing leaves).
TEST_F(KRApplicationManagerTest, printsAreQueuedAndCountedOnlyWithConsent)
{
    const auto queuedPrints = [] {
        const QStringList queue
            = KRConfig::lumicraftGroupUserDefaults()->objectForKey(KRConfig::analyticsQueueKey).toStringList();
        return queue.filter(QStringLiteral("\"print\"")).size();
    };
    const auto printedSheets = [] {
        quint64 sheets = 0;
        for (const QVariant& day : KRConfig::dailyUsageData().value_or(QVariantMap()))
            sheets += KRDayUsageData::initWithDayData(day.toMap()).pv();
        return sheets;
    };
    for (const bool consent : {false, true}) {
        KRConfig::usageSituationSurveyEnabled(consent);
        manager().appStartUp();
        KRApplicationPrintAnalytics analytics;
        analytics.sendPrint(KRAnalyticsPrinterRecord{}, KRAnalyticsPrintAttribute{}, std::nullopt);
        analytics.incrementTodayUsagePV(3);
        if (KRUsageTracker* tracker = manager().tracker())
            tracker->waitForPendingWork();
        EXPECT_EQ(queuedPrints(), consent ? 1 : 0) << consent;
        EXPECT_EQ(printedSheets(), consent ? 3u : 0u) << consent;
    }
    KRConfig::usageSituationSurveyEnabled(false);
}

// The screens walked through reach the usage tracker while it runs; a null id means no page.
TEST_F(KRApplicationManagerTest, pageTransitionsReachTheRunningUsageTracker)
{
    KRApplicationPageTransitions transitions;
    KRConfig::usageSituationSurveyEnabled(true);
    manager().appStartUp();
    ASSERT_NE(manager().tracker(), nullptr);
    transitions.setTransitionID(QStringLiteral("LA_PHOTO"));
    EXPECT_EQ(manager().tracker()->currentPageID(), std::optional<QString>(QStringLiteral("LA_PHOTO")));
    transitions.setTransitionID(QString());
    EXPECT_EQ(manager().tracker()->currentPageID(), std::nullopt);
    KRConfig::usageSituationSurveyEnabled(false);
}

// Quitting with consent while the analytics endpoint never finishes an answer waits only the quit's
// short limit; the quit's records stay queued for the next start.
TEST_F(KRApplicationManagerTest, quittingWithAStalledAnalyticsEndpointWaitsOnlyItsLimitAndKeepsTheRecords)
{
    TestHttpServer endpoint;
    endpoint.setReply("/mp/collect", TestHttpServer::Reply::ok(QByteArray(100, 'x')).stallAfter(0));
    KRServerSettings::setAnalyticsEndpointBase(endpoint.baseUrl());
    KRServerSettings::setAnalyticsApiSecret(QStringLiteral("Secret-0123456789abcde"));
    KRServerSettings::setAnalyticsStreamId(QStringLiteral("ABCDE12345"));
    KRNetworkEnvironment::setAvailabilityCheck([] { return true; });
    KRConfig::usageSituationSurveyEnabled(true);
    manager().appStartUp();

    QElapsedTimer clock;
    clock.start();
    manager().appEnd();
    EXPECT_LE(clock.elapsed(), 3000 + 1000);
    const QStringList queue
        = KRConfig::lumicraftGroupUserDefaults()->objectForKey(KRConfig::analyticsQueueKey).toStringList();
    EXPECT_EQ(queue.filter(QStringLiteral("\"app_end\"")).size(), 1) << queue.join('\n').toStdString();

    // The pass stopped at the limit ends by itself soon after.
    while (KRAnalytics4Manager::sharedManager().isSending())
        QThread::msleep(5);
    KRConfig::usageSituationSurveyEnabled(false);
    KRServerSettings::setAnalyticsEndpointBase({});
    KRServerSettings::setAnalyticsApiSecret({});
    KRServerSettings::setAnalyticsStreamId({});
}

// Help asks the support server where its page is without holding the window: the command returns
// while the server still holds its answer, the page then opens in the browser, and a server that
// cannot be reached is told in an alert.
TEST_F(KRApplicationManagerTest, helpAsksTheSupportServerWithoutHoldingTheWindow)
{
    const QByteArray helpPath = "/appinfo/lumicraft/redirect/lumicraft/help.php";
    std::promise<void> answer;
    TestHttpServer server;
    server.setHandler(helpPath, [answered = answer.get_future().share()](const TestHttpServer::Request&) {
        answered.wait();
        return TestHttpServer::Reply::ok("help", "text/html");
    });
    const QString savedSupport = KRServerSettings::supportServerBase();
    KRServerSettings::setSupportServerBase(server.baseUrl());
    QList<QUrl> opened;
    KRNetworkUtils::setBrowserOpener([&opened](const QUrl& url) { opened << url; });
    KRNetworkEnvironment::setAvailabilityCheck([] { return true; });
    KRMenu::setMenuStatusWithPage(1);

    item("show_help")->trigger();
    EXPECT_TRUE(waitFor([&] { return server.requests().size() == 1; }, 30000));
    EXPECT_TRUE(opened.isEmpty());
    answer.set_value();
    EXPECT_TRUE(waitFor([&] { return !opened.isEmpty(); }, 30000));
    EXPECT_EQ(opened.value(0).path().toStdString(), helpPath.toStdString());
    EXPECT_TRUE(presenter->shown.isEmpty());

    KRServerSettings::setSupportServerBase(QStringLiteral("http://127.0.0.1:1"));
    item("show_help")->trigger();
    EXPECT_TRUE(waitFor([&] { return !presenter->shown.isEmpty(); }, 30000));
    EXPECT_EQ(presenter->shown.value(0).messageText, KRLocalizedString(QStringLiteral("alert_help_unreachable")));
    EXPECT_EQ(opened.size(), 1);
    KRServerSettings::setSupportServerBase(savedSupport);
    KRNetworkUtils::setBrowserOpener({});
}

// Starting over clears the print selection of the user's address book, not of a stand-in.
TEST_F(KRApplicationManagerTest, startingOverClearsTheAddressBooksPrintSelection)
{
    QTemporaryDir folder;
    KRAddressDataManager book(QUrl::fromLocalFile(folder.filePath(QStringLiteral("store"))));
    KRAddressDataInfo recipient;
    recipient.setAddress1(QStringLiteral("1-1 Chiyoda"));
    ASSERT_TRUE(book.registerAddressDataWithAddressInfo(recipient));
    book.selectAllAddressData();
    ASSERT_EQ(book.selectedAddressList().size(), 1);
    KRAddressSelectionServices::install(std::make_shared<KRAddressBookSelection>(book));
    KRNavigationManager::sharedManager().refreshSelectionAndCache();
    EXPECT_TRUE(book.selectedAddressList().isEmpty());
    KRAddressSelectionServices::install(nullptr);
}

}  // namespace
