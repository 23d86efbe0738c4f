#include "KRUsageSituationSurveyWindow.h"

#include "AnalyticsEndpoint.h"
#include "ConfinedChild.h"
#include "EnvironmentScope.h"
#include "FullFileSystem.h"
#include "network/KRNetworkUtils.h"
#include "KRAlertPresenter.h"
#include "KRApplicationShellStandIn.h"
#include "KRLocalization.h"
#include "KRPath.h"
#include "ScriptedAlertPresenter.h"
#include "WNPropertyListSerialization.h"
#include "analytics/KRUsageSituationSurveySchedule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

namespace {

// Fresh user folders, the machine-wide data folder of the test (where the installer's record
// lives), and the analytics endpoint on a loopback server; consent starts off.
class KRUsageSituationSurveyTest : public AnalyticsEndpointTest
{
protected:
    void SetUp() override
    {
        // The base class is set up first and torn down last, so the changes made here lie inside
        // its own.
        AnalyticsEndpointTest::SetUp();
        KRConfig::usageSituationSurveyEnabled(false);
        // Both values are process-wide and would leak into later tests, so they are saved before
        // they are changed. The version is changed by the tests themselves.
        mSavedDataDirs = qgetenv("XDG_DATA_DIRS");
        qputenv("XDG_DATA_DIRS", mDataDir.path().toUtf8());
        mSavedVersion = QCoreApplication::applicationVersion();
        shell = std::make_shared<KRApplicationShellStandIn>();
        KRApplicationShell::install(shell);
        KRAlertPresenter::install(alerts);
    }
    void TearDown() override
    {
        KRAlertPresenter::install(nullptr);
        KRApplicationShell::install(nullptr);
        QCoreApplication::setApplicationVersion(mSavedVersion);
        qputenv("XDG_DATA_DIRS", mSavedDataDirs);
        AnalyticsEndpointTest::TearDown();
    }

    static void recordInstallerConsent(bool consented)
    {
        // The path lies in the data folder that SetUp has just redirected, so this must not be
        // called before it. The parent folder does not exist in a fresh data folder and is made
        // first.
        QDir().mkpath(QFileInfo(KRPath::kelvaroInfoPath()).absolutePath());
        WNPropertyListSerialization::writePropertyList(QVariantMap{{"Research Analytics", consented}},
                                                       KRPath::kelvaroInfoPath(), WNPropertyListSerialization::Format::Xml);
    }

    // Shows the consent window and presses one of its buttons (null: closes it another way);
    // answers whether the close block ran.
    static bool answer(const char* button)
    {
        KRUsageSituationSurveyWindow consent;
        // The show call below blocks until the window is closed. The zero timer is queued
        // beforehand and runs inside that event loop, where it finds the window already up.
        QTimer::singleShot(0, [&] {
            if (button)
                consent.window()->findChild<QPushButton*>(QLatin1String(button))->click();
            else
                consent.window()->reject();
        });
        bool closed = false;
        consent.showUsageSituationSurveyWindow([&] { closed = true; });
        // Read right after the show call returns, so a close block that ran later or not at all
        // gives false.
        return closed;
    }

    std::shared_ptr<KRApplicationShellStandIn> shell;
    std::shared_ptr<ScriptedAlertPresenter> alerts = std::make_shared<ScriptedAlertPresenter>();

private:
    QTemporaryDir mDataDir;
    QByteArray mSavedDataDirs;
    QString mSavedVersion;
};

}  // namespace

TEST_F(KRUsageSituationSurveyTest, isDueOnTheFirstStartAndAgainOnlyForANewerVersionWithoutConsent)
{
    struct Case
    {
        const char* why;
        // No value means the window was never shown to this user.
        std::optional<QString> displayed;
        bool consent;
        // No value means the installer left no record, which is different from a recorded refusal.
        std::optional<bool> installerConsent;
        const char* version;
        bool due;
    };
    // Versions are compared by their first two numbers: 2.1.3 still counts as 2.1, while 2.2.0 is
    // newer. A refusal recorded by the installer does not spare the user the question, and consent
    // ends the asking for later versions too.
    const Case cases[] = {
        {"first start", std::nullopt, false, std::nullopt, "2.1.0", true},
        {"first start, installer declined", std::nullopt, false, false, "2.1.0", true},
        {"declined for 2.1, second start of 2.1", "2.1", false, std::nullopt, "2.1.3", false},
        {"declined for 2.1, first start of 2.2", "2.1", false, std::nullopt, "2.2.0", true},
        {"accepted: never asked again", "2.1", true, std::nullopt, "2.2.0", false},
        {"shown for a newer version than this one", "2.2", false, std::nullopt, "2.1.0", false},
    };
    for (const Case& c : cases) {
        // Fresh user folders keep the settings of one case out of the next. The installer's record
        // is machine-wide and lies outside them, so it is removed separately.
        TestUserFolders fresh;
        QFile::remove(KRPath::kelvaroInfoPath());
        if (c.installerConsent)
            recordInstallerConsent(*c.installerConsent);
        KRConfig::setDisplayedUsageSituationSurveyVersion(c.displayed);
        KRConfig::usageSituationSurveyEnabled(c.consent);
        QCoreApplication::setApplicationVersion(QString::fromLatin1(c.version));
        EXPECT_EQ(KRUsageSituationSurveySchedule::isDueAtStartup(), c.due) << c.why;
        // In these cases the question is a plain query: neither the consent nor the displayed
        // version may change through asking.
        EXPECT_EQ(KRConfig::isUsageSituationSurvey(), c.consent) << c.why;
        EXPECT_EQ(KRConfig::displayedUsageSituationSurveyVersion(), c.displayed) << c.why;
    }
}

TEST_F(KRUsageSituationSurveyTest, aFirstStartAfterTheInstallerRecordedConsentStartsWithConsentAndNoWindow)
{
    recordInstallerConsent(true);
    QCoreApplication::setApplicationVersion(QStringLiteral("2.1.0"));
    // Here the query itself does the work: it takes over the installer's consent, stores it and
    // marks 2.1 as shown. The checks below therefore have to come after this call.
    EXPECT_FALSE(KRUsageSituationSurveySchedule::isDueAtStartup());
    EXPECT_TRUE(KRConfig::isUsageSituationSurvey());
    EXPECT_EQ(KRConfig::displayedUsageSituationSurveyVersion(), QStringLiteral("2.1"));
}

TEST_F(KRUsageSituationSurveyTest, yesStartsTheQueueAndNoForgetsItAndSendsNothingMore)
{
    QCoreApplication::setApplicationVersion(QStringLiteral("2.1.0"));
    KRAnalytics4Manager& analytics = KRAnalytics4Manager::sharedManager();
    // Consent is off from SetUp, so the event is dropped and not kept for later.
    analytics.sendAppStart(KRLaunchType::normal);
    EXPECT_TRUE(queue().isEmpty()) << "nothing is kept before the user says yes";

    EXPECT_TRUE(answer("buttonYes"));
    EXPECT_TRUE(KRConfig::isUsageSituationSurvey());
    EXPECT_EQ(KRConfig::displayedUsageSituationSurveyVersion(), QStringLiteral("2.1"));
    // The window must give back its modal state when it closes.
    EXPECT_EQ(shell->modalStatus(), 0u);
    analytics.sendAppStart(KRLaunchType::saveFile);
    drain();
    // One event arrives, the one sent after Yes; the start reported before the answer must not
    // turn up late.
    ASSERT_EQ(postedEvents().size(), 1);
    EXPECT_EQ(postedEvents().first().value("name").toString(), "app_start");

    // Queued while the endpoint is away, then withdrawn: the record is gone and nothing follows.
    KRNetworkEnvironment::setAvailabilityCheck([] { return false; });
    // With the endpoint reported as unavailable the event stays in the queue, which gives the
    // refusal below something to delete.
    analytics.sendAppStart(KRLaunchType::gallery);
    EXPECT_EQ(queue().size(), 1);
    EXPECT_TRUE(answer("buttonNo"));
    EXPECT_FALSE(KRConfig::isUsageSituationSurvey());
    EXPECT_TRUE(queue().isEmpty());
    KRNetworkEnvironment::setAvailabilityCheck([] { return true; });
    analytics.sendAppStart(KRLaunchType::artwell);
    drain();
    // The single request is the one from the first drain. Neither the withdrawn event nor the one
    // sent after the refusal was posted.
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(KRUsageSituationSurveyTest, closingTheWindowOtherwiseKeepsConsentButCountsAsShown)
{
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.1"));
    KRConfig::usageSituationSurveyEnabled(true);
    // The null button rejects the dialog instead of pressing an answer. The close block still
    // runs, and 3.0.1 is noted as 3.0.
    EXPECT_TRUE(answer(nullptr));
    EXPECT_TRUE(KRConfig::isUsageSituationSurvey());
    EXPECT_EQ(KRConfig::displayedUsageSituationSurveyVersion(), QStringLiteral("3.0"));
}

TEST_F(KRUsageSituationSurveyTest, theExplanationLinksOnlyItsTwoPolicyAddressesToTheBrowser)
{
    QList<QUrl> opened;
    // Replaces the browser with a list, so that a link followed by the window can be checked
    // without opening anything.
    KRNetworkUtils::setBrowserOpener([&](const QUrl& url) { opened.append(url); });
    KRUsageSituationSurveyWindow consent;
    QTextBrowser* text = consent.window()->findChild<QTextBrowser*>("textView");
    const QString html = text->toHtml();
    EXPECT_TRUE(html.contains("href=\"https://www.varnel.com/privacy/\"")) << qPrintable(html);
    EXPECT_EQ(html.count("href="), 2);
    // The signal is emitted by hand in place of a click. The second address is not one of the
    // policy links and must not reach the opener.
    emit text->anchorClicked(QUrl("https://www.varnel.com/privacy/"));
    emit text->anchorClicked(QUrl("file:///etc/passwd"));
    // The opener holds a reference to the local list, so it is taken out before the list goes out
    // of scope.
    KRNetworkUtils::setBrowserOpener({});
    EXPECT_EQ(opened, QList<QUrl>{QUrl("https://www.varnel.com/privacy/")});
}

// An answer the settings file does not take is told once the window has closed, naming the file and
// the cause, and is not taken: a folder stands at the file, or the disk is full (a mount: root only).
TEST_F(KRUsageSituationSurveyTest, anAnswerThatCannotBeStoredIsToldWithItsCause)
{
    const FullFileSystem disk;
    struct Case
    {
        const char* name;
        bool onTheDisk;
        QString configHome;
        std::function<bool(const QString& settingsFile)> refuseWrites;
        QString cause;
    };
    const Case cases[] = {
        {"a folder at the settings file", false, folders.configHome(), [](const QString& path) { return QDir().mkpath(path); },
         QString()},
        {"a full disk", true, disk.filePath("config"), [&](const QString&) { return disk.fill(); },
         KRLocalizedString("save_failed_disk_full")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves out the disk case alone; the folder case needs no special rights and still runs.
        if (c.onTheDisk && !disk.isMounted())
            continue;  // no permission to mount a small file system (needs root)
        const EnvironmentScope configHome({{"XDG_CONFIG_HOME", QFile::encodeName(c.configHome)}});
        const QString settingsFile = KRUserDefaults::pathForSuite(KRConfig::suiteName);
        // A successful save creates the file, and the asserted removal then proves that it was at
        // this path. The path is now free for a folder, and the full disk has no old file left to
        // fall back on.
        ASSERT_TRUE(KRConfig::usageSituationSurveyEnabled(false));
        ASSERT_TRUE(QFile::remove(settingsFile));
        ASSERT_TRUE(c.refuseWrites(settingsFile));
        alerts->shown.clear();

        // The window closes and runs its close block even though the answer could not be stored.
        EXPECT_TRUE(answer("buttonYes"));
        EXPECT_FALSE(KRConfig::isUsageSituationSurvey());
        ASSERT_EQ(alerts->shown.size(), 1);
        EXPECT_EQ(alerts->shown.first().messageText, KRLocalizedString("alert_consent_not_saved"));
        const QString told = alerts->shown.first().informativeText;
        EXPECT_TRUE(told.contains(settingsFile) && told.contains(c.cause)) << qPrintable(told);
        disk.release();
    }
}

// Without /proc (some containers) the answer is kept, by another user and by the superuser.
TEST_F(KRUsageSituationSurveyTest, anAnswerIsKeptWithoutProc)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a mount namespace without /proc needs root";
    // Both users are tried because the superuser passes permission checks that stop an ordinary
    // user.
    for (const uid_t user : {uid_t(0), ConfinedChild::unprivilegedUser}) {
        SCOPED_TRACE(user);
        // Runs in the child process and reports by its result: an empty string means the answer
        // was kept and no alert came up, other text names what went wrong.
        const auto answerYes = [&]() -> std::string {
            // The folders are made inside the child function, so the answer is not written to
            // those of the fixture.
            const TestUserFolders ownFolders;
            if (!answer("buttonYes") || !KRConfig::isUsageSituationSurvey())
                return "the answer was not kept";
            return alerts->shown.isEmpty() ? std::string() : "told: " + alerts->shown.first().informativeText.toStdString();
        };
        // EXPECT_EXIT runs its statement in a separate process, so what the child does to its
        // surroundings does not reach the tests that follow.
        EXPECT_EXIT(ConfinedChild::run(ConfinedChild::withoutProc, answerYes, user), ::testing::ExitedWithCode(0), "");
    }
}
