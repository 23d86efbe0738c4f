// The start-up checks on their machine, with the real services: the build's built-in content, the
// printers of the private CUPS server, the settings suite, the instance lock and (where asked) a
// loopback content server.

#include "StartupTestSupport.h"

#include "EnvironmentScope.h"
#include "FullFileSystem.h"

#include "AppDelegate.h"

#include "KRConfig.h"
#include "network/KRServerSettings.h"
#include "KRSettings.h"
#include "KRStartupStateMachine.h"
#include "KRAppInformationManager.h"
#include "KRNetworkArtwellTemplateList.h"
#include "KRPath.h"
#include "WNUpdatelinkSettings.h"
#include "download/KRTemplateDownloadManager.h"
#include "download/KRTemplateUpdateCheck.h"
#include "KRUtil.h"
#include "TestHttpServer.h"
#include "WNDebugObject.h"
#include "WNProcessManager.h"

#include <QElapsedTimer>
#include <QProcess>

#include <gmock/gmock.h>

#include <iostream>

namespace {

using Machine = KRStartupStateMachine;

class KRStartupChecksTest : public StartupHome
{
protected:
    // Runs the start-up until it is done or stopped, or (a stall) until an alert was shown and the
    // machine did not finish within a while after it; answers the final state.
    qint64 runStartup()
    {
        Machine machine;
        KRStartupChecks checks(machine, environment);
        machine.start();
        QElapsedTimer sinceAlert;
        waitFor(
            [&] {
                const qint64 state = machine.state();
                if (state == Machine::stateDone || state == Machine::stateStopped)
                    return true;
                if (presenter->shown.isEmpty())
                    return false;
                if (!sinceAlert.isValid())
                    sinceAlert.start();
                return sinceAlert.hasExpired(1500);
            },
            60000);
        // Whatever still happens (a queued alert, a late step) happens now.
        waitFor([] { return false; }, 300);
        return machine.state();
    }

    static void storeRuler(bool on)
    {
        const auto settings = KRConfig::settings();
        ASSERT_NE(settings, nullptr);
        settings->setIsShowRuler(on);
        KRConfig::setSettings(settings);
    }
};

TEST_F(KRStartupChecksTest, aNormalStartAsksThePrinterThenTheUpdatesAndTheNoticesSideBySideAndEnds)
{
    EXPECT_EQ(runStartup(), Machine::stateDone);
    EXPECT_TRUE(presenter->shown.isEmpty()) << alertMessages().join('\n').toStdString();
    EXPECT_EQ(shell->terminateCount(), 0);
    const QStringList asked = log.entries();
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.first(), "printer");
    EXPECT_THAT(asked.mid(1), ::testing::UnorderedElementsAre("update check", "notices"));
    ASSERT_NE(fixturePrinters().selectedPrinterInfo(), nullptr);
    // A first start turns the template-update confirmation on; without network no configuration
    // date is stored.
    EXPECT_TRUE(KRConfig::settings()->isTemplateUpdateConfirmation());
    EXPECT_FALSE(KRConfig::checkAppConfigDate().has_value());
}

TEST_F(KRStartupChecksTest, thePrinterChosenBeforeQuittingIsSelectedAtTheNextStart)
{
    const std::unique_ptr<QorManager> facade = SimulatedPrinters::facade(QStringLiteral(CAPSBRIDGE_LIBRARY));
    for (const QString& chosen : {CupsFixture::shared().plainQueue(), CupsFixture::shared().photoQueue()}) {
        {
            KRPrinterManager running(*facade);
            ASSERT_TRUE(running.selectPrinterWithName(chosen, false)) << chosen.toStdString();
            AppDelegate::saveSelectedPrinter(running);  // what quitting stores
        }
        const KRPrinterManager restarted(*facade);
        ASSERT_NE(restarted.selectedPrinterInfo(), nullptr);
        EXPECT_EQ(restarted.selectedPrinterInfo()->queueName(), chosen);
        EXPECT_EQ(KRConfig::settings()->queueName(), chosen);
    }
}

struct FailureRow
{
    const char* name;
    void (*arrange)(KRStartupChecksTest& test);
    qint64 finalState;
    const char* alertKey;
    int terminations;  // the error alerts end the application; the warning does not
};

void PrintTo(const FailureRow& row, std::ostream* out)
{
    *out << row.name;
}

class KRStartupFailureTest : public KRStartupChecksTest, public ::testing::WithParamInterface<FailureRow>
{
protected:
    void TearDown() override
    {
        if (otherInstance.state() != QProcess::NotRunning) {
            otherInstance.kill();
            otherInstance.waitForFinished();
        }
        KRContentsManager::setResourcePath(QStringLiteral(LUMICRAFT_SHARE_DIR "/lumicraft"));
        KRStartupChecksTest::TearDown();
    }

public:
    // Another running instance of the program, holding the instance lock as the program does.
    QProcess otherInstance;
};

TEST_P(KRStartupFailureTest, stopsOrStallsWithItsAlert)
{
    const FailureRow& row = GetParam();
    row.arrange(*this);
    EXPECT_EQ(runStartup(), row.finalState);
    EXPECT_EQ(alertMessages(), QStringList{text(row.alertKey)});
    EXPECT_EQ(shell->terminateCount(), row.terminations);
    EXPECT_FALSE(presenter->shownOnMainThread.contains(false));
}

void holdTheInstanceLockElsewhere(KRStartupChecksTest& test)
{
    QProcess& other = static_cast<KRStartupFailureTest&>(test).otherInstance;
    other.start("flock", {"-o", WNProcessManager::lockPath(WNDebugObject::bundleIdentifier()), "sleep", "60"});
    ASSERT_TRUE(other.waitForStarted());
    ASSERT_TRUE(waitFor([] { return WNProcessManager::isAppRunning(); }));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KRStartupFailureTest,
    ::testing::Values(
        FailureRow{"anotherInstance", &holdTheInstanceLockElsewhere, Machine::stateStopped, "error_double_start", 1},
        FailureRow{"noMachineWideFolder",
                   [](KRStartupChecksTest& test) { qputenv("XDG_DATA_DIRS", (test.home + "/nothing").toUtf8()); },
                   Machine::stateStopped, "error_no_file_memory", 1},
        FailureRow{"noPrinter",
                   [](KRStartupChecksTest& test) {
                       test.environment.printerManager = []() -> KRPrinterManager& { return StartupHome::noPrinters(); };
                   },
                   Machine::stateStopped, "error_no_printer_driver", 1},
        FailureRow{"catalogueDoesNotLoad",
                   [](KRStartupChecksTest& test) { KRContentsManager::setResourcePath(test.home + "/no-resources"); },
                   Machine::stateLoadTemplate, "error_no_file_memory", 1},
        FailureRow{"smallScreen",
                   [](KRStartupChecksTest& test) { test.environment.isScreenLargeEnough = [] { return false; }; },
                   Machine::stateDone, "alert_system_requirements", 0}),
    [](const ::testing::TestParamInfo<FailureRow>& info) { return std::string(info.param.name); });

// The printers' descriptions are fetched into the program's private temporary root: a temporary
// folder ($TMPDIR) that is missing or read-only hides no printer. Where the program can make no
// folder of its own and the temporary folder takes no file either, the start-up says so, naming
// the folder and why, instead of telling of no printer.
TEST_F(KRStartupChecksTest, aTemporaryFolderThatCannotBeUsedHidesNoPrinterOrIsToldAsTheCause)
{
    // Read-only for every user, root included.
    FullFileSystem readOnly;
    const bool isReadOnly = readOnly.isMounted() && readOnly.makeReadOnly();
    // Nothing can be made below a plain file.
    const QString file = home + "/file";
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    const struct
    {
        const char* name;
        QString temporaryFolder;
        bool privateRoot;
    } rows[] = {
        {"a missing temporary folder", home + "/missing", true},
        {"a read-only temporary folder", isReadOnly ? readOnly.filePath(QString()) : QString(), true},
        {"no folder of the program's own", file + "/tmp", false},
    };
    const CupsFixture& fixture = CupsFixture::shared();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.temporaryFolder.isEmpty()) {
            std::cout << "skipped " << row.name << ": only the superuser mounts a read-only file system\n";
            continue;
        }
        // Without a folder of the program's own: the runtime folder stays usable (the instance
        // lock lies there) but its root is a file, and the cache lies below a file.
        std::map<const char*, QByteArray> variables{{"TMPDIR", row.temporaryFolder.toUtf8()}};
        if (!row.privateRoot) {
            ASSERT_TRUE(QDir(home + "/run/varnel").removeRecursively() && QFile::copy(file, home + "/run/varnel"));
            variables.emplace("XDG_CACHE_HOME", file.toUtf8() + "/cache");
        }
        SimulatedPrinters noNativePrinters;
        const EnvironmentScope environmentOfRun(variables);
        // A run's printer manager over a new instance of the driverless library.
        const std::unique_ptr<QorManager> facade = SimulatedPrinters::facade(QStringLiteral(CAPSBRIDGE_LIBRARY));
        KRPrinterManager printers(*facade);
        environment.printerManager = [&printers]() -> KRPrinterManager& { return printers; };
        presenter->shown.clear();
        if (row.privateRoot) {
            EXPECT_EQ(runStartup(), Machine::stateDone);
            EXPECT_TRUE(presenter->shown.isEmpty()) << alertMessages().join('\n').toStdString();
            QStringList queues;
            for (const auto& printer : printers.selectablePrinterList())
                queues << printer->queueName().value_or(QString());
            EXPECT_THAT(queues, ::testing::UnorderedElementsAre(fixture.plainQueue(), fixture.photoQueue()));
        } else {
            EXPECT_EQ(runStartup(), Machine::stateStopped);
            EXPECT_EQ(alertMessages(), QStringList{text("error_printer_descriptions_not_fetched")
                                                       .arg(row.temporaryFolder, qt_error_string(ENOTDIR))});
            QFile::remove(home + "/run/varnel");
        }
    }
}

// A full disc where the descriptions are fetched (the runtime folder, or without one the temporary
// folder) takes their files but not what the server sends: the start-up names the folder and the
// system's reason instead of telling of no printer.
TEST_F(KRStartupChecksTest, aFullFolderForThePrintersDescriptionsIsToldWithItsNameAndTheReason)
{
    FullFileSystem full;
    if (!full.isMounted())
        GTEST_SKIP() << "only the superuser mounts a file system of its own";
    const QString fullFolder = full.filePath(QString());
    // Nothing can be made below a plain file.
    const QString file = home + "/file";
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    const struct
    {
        const char* name;
        std::map<const char*, QByteArray> variables;
    } rows[] = {
        {"a full runtime folder", {{"XDG_RUNTIME_DIR", fullFolder.toUtf8()}}},
        {"no runtime folder, no folder of the program's own and a full temporary folder",
         {{"XDG_RUNTIME_DIR", QByteArray()}, {"XDG_CACHE_HOME", file.toUtf8() + "/cache"}, {"TMPDIR", fullFolder.toUtf8()}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SimulatedPrinters noNativePrinters;
        const EnvironmentScope environmentOfRun(row.variables);
        // What the start-up needs there before the descriptions is made first; then the disc is full.
        // Without a folder of the program's own the descriptions go to the temporary folder.
        const QString root = KRPath::privateTemporaryRoot();
        const QString folder = root.isEmpty() ? fullFolder : root;
        ASSERT_TRUE(folder.startsWith(fullFolder)) << folder.toStdString();
        ASSERT_TRUE(full.fill());
        const std::unique_ptr<QorManager> facade = SimulatedPrinters::facade(QStringLiteral(CAPSBRIDGE_LIBRARY));
        KRPrinterManager printers(*facade);
        environment.printerManager = [&printers]() -> KRPrinterManager& { return printers; };
        presenter->shown.clear();
        EXPECT_EQ(runStartup(), Machine::stateStopped);
        EXPECT_EQ(alertMessages().join('\n').toStdString(),
                  text("error_printer_descriptions_not_fetched").arg(folder, qt_error_string(ENOSPC)).toStdString());
        ASSERT_TRUE(full.release());
    }
}

TEST_F(KRStartupChecksTest, aLaunchedVersionBelowFourSwitchesTheRulerOff)
{
    const QList<std::pair<std::optional<QString>, bool>> rows{{"3.9", false}, {"4.0", true}, {std::nullopt, true}};
    for (const auto& [launched, rulerAfter] : rows) {
        SCOPED_TRACE(launched.value_or("none").toStdString());
        storeRuler(true);
        KRConfig::setLaunchedVersion(launched);
        ASSERT_EQ(runStartup(), Machine::stateDone);
        EXPECT_EQ(KRConfig::settings()->isShowRuler(), rulerAfter);
    }
}

TEST_F(KRStartupChecksTest, theConfigurationIsDownloadedOncePerCalendarYear)
{
    TestHttpServer server;
    ASSERT_TRUE(server.isListening());
    const QString savedBase = KRServerSettings::contentServerBase();
    KRServerSettings::setContentServerBase(server.baseUrl());
    KRNetworkEnvironment::setAvailabilityCheck([] { return true; });
    const QByteArray path = "/contents/lumicraft/config.json";
    server.setReply(path, TestHttpServer::Reply::ok("{\"formatVersion\": 1}", "application/json"));

    // With the confirmation off and no new version, nothing is checked or downloaded, even though
    // nothing was ever downloaded.
    KRConfig::setLaunchedVersion(KRUtil::currentKRV());
    const auto settings = KRConfig::settings();
    settings->setIsTemplateUpdateConfirmation(false);
    KRConfig::setSettings(settings);
    ASSERT_EQ(runStartup(), Machine::stateDone);
    EXPECT_EQ(server.requestCount(path), 0);
    EXPECT_FALSE(log.entries().contains("update check"));
    EXPECT_FALSE(KRConfig::checkAppConfigDate().has_value());

    // A newer version's first start turns the confirmation on: downloaded now, and the date stored.
    KRConfig::setLaunchedVersion(QStringLiteral("3.9"));
    ASSERT_EQ(runStartup(), Machine::stateDone);
    EXPECT_EQ(server.requestCount(path), 1);
    ASSERT_TRUE(KRConfig::checkAppConfigDate().has_value());
    // The same year: not again.
    ASSERT_EQ(runStartup(), Machine::stateDone);
    EXPECT_EQ(server.requestCount(path), 1);
    // In the next calendar year (however close, as 31 December to 1 January): again.
    environment.now = [] { return QDateTime(QDate(QDate::currentDate().year() + 1, 1, 1), QTime(0, 10)); };
    ASSERT_EQ(runStartup(), Machine::stateDone);
    EXPECT_EQ(server.requestCount(path), 2);

    KRServerSettings::setContentServerBase(savedBase);
}

}  // namespace

// With the build's server addresses out of reach, the update check gives up as fast as the name
// look-up fails: start-up takes about as long as without network, and nothing is shown.
TEST_F(KRStartupChecksTest, anUnreachableContentServerDelaysStartUpByLessThanASecond)
{
    KRTemplateDownloadManager manager;
    KRTemplateUpdateServices::install(std::make_shared<KRTemplateUpdateCheck>(manager));
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(runStartup(), Machine::stateDone);
    const qint64 withoutNetwork = timer.restart();

    KRNetworkEnvironment::setAvailabilityCheck([] { return true; });
    ASSERT_EQ(runStartup(), Machine::stateDone);
    const qint64 unreachable = timer.elapsed();
    RecordProperty("startupWithoutNetworkMs", int(withoutNetwork));
    RecordProperty("startupUnreachableMs", int(unreachable));

    EXPECT_LT(unreachable - withoutNetwork, 1000) << "without network " << withoutNetwork << " ms, unreachable " << unreachable << " ms";
    EXPECT_TRUE(presenter->shown.isEmpty()) << alertMessages().join('\n').toStdString();
    EXPECT_FALSE(manager.updateItemServerURL());
    EXPECT_FALSE(manager.isUpdateCategory() || manager.isNeedApplicationUpdate());
}

namespace {

// The content and support servers and the redirect service, silent on the paths start-up asks.
struct SilentServers : SilentServer
{
    static inline const QList<QByteArray> paths{"/redirect.aspx", "/contents/lumicraft/config.json",
                                                "/appinfo/lumicraft/information/information.json",
                                                "/fun/data/artwell_templates/"};
    const QString savedContent = KRServerSettings::contentServerBase();
    const QString savedSupport = KRServerSettings::supportServerBase();
    const QString savedRedirect = WNUpdatelinkSettings::redirectServiceBase();

    SilentServers()
        : SilentServer(paths)
    {
        KRServerSettings::setContentServerBase(server.baseUrl());
        KRServerSettings::setSupportServerBase(server.baseUrl());
        WNUpdatelinkSettings::setRedirectServiceBase(server.baseUrl());
    }
    ~SilentServers()
    {
        KRServerSettings::setContentServerBase(savedContent);
        KRServerSettings::setSupportServerBase(savedSupport);
        WNUpdatelinkSettings::setRedirectServiceBase(savedRedirect);
    }
};

// The web template service's list from the support server, whatever the host says of its network.
class ReachableArtwellTemplateList : public KRNetworkArtwellTemplateList
{
public:
    bool isNetworkAvailable() override { return true; }
};

}  // namespace

TEST_F(KRStartupChecksTest, serversThatNeverAnswerHoldTheStartUpNoLongerThanTheServerChecksTime)
{
    // The program's own server checks, each with something to ask: a new version's first start
    // (the update check and the configuration download), the notices, a saved web template.
    KRTemplateDownloadManager manager;
    KRTemplateUpdateServices::install(std::make_shared<KRTemplateUpdateCheck>(manager));
    KRInformationServices::install(std::make_shared<KRAppInformationManager>());
    const QString savedTemplate = KRPath::artwellTemplatesPath() + "/AW_0001";
    ASSERT_TRUE(QDir().mkpath(savedTemplate));
    KRConfig::setLaunchedVersion(QStringLiteral("3.9"));

    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(runStartup(), Machine::stateDone);
    const qint64 withoutNetwork = timer.elapsed();

    SilentServers silent;
    ASSERT_TRUE(silent.server.isListening());
    KRNetworkEnvironment::setAvailabilityCheck([] { return true; });
    KRArtwellTemplateListService::install(std::make_shared<ReachableArtwellTemplateList>());
    timer.restart();
    ASSERT_EQ(runStartup(), Machine::stateDone);
    const qint64 withSilentServers = timer.elapsed();
    RecordProperty("startupWithoutNetworkMs", int(withoutNetwork));
    RecordProperty("startupWithSilentServersMs", int(withSilentServers));

    // Each server was asked, all within the one deadline; the margin is for thread starts and the
    // transfers' last progress checks.
    constexpr qint64 marginMs = 2000;
    EXPECT_LE(withSilentServers, withoutNetwork + std::chrono::milliseconds(KRStartupChecks::serverChecksTime).count() + marginMs)
        << "without network " << withoutNetwork << " ms";
    for (const QByteArray& path : silent.paths)
        EXPECT_GE(silent.server.requestCount(path), 1) << path.toStdString();
    // Nothing answered counts as an unreachable server: nothing shown, nothing due, the
    // configuration's date not stored, the saved web template kept.
    EXPECT_TRUE(presenter->shown.isEmpty()) << alertMessages().join('\n').toStdString();
    EXPECT_FALSE(manager.isUpdateCategory() || manager.isNeedApplicationUpdate());
    EXPECT_FALSE(KRConfig::checkAppConfigDate().has_value());
    EXPECT_TRUE(QFileInfo(savedTemplate).isDir());
    EXPECT_FALSE(KRConfig::artwellCntentsRemovedDate().has_value());
    KRArtwellTemplateListService::install(nullptr);
}
