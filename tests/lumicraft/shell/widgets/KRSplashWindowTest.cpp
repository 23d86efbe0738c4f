// The splash and About window offscreen, running the real start-up of StartupHome.

#include "StartupTestSupport.h"

#include "KRMainWindowShell.h"
#include "KRSplashWindow.h"
#include "KRStartupStateMachine.h"

#include "NetfetchCore.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace {

using StartupMachine = KRStartupStateMachine;

// Checks the start-up window from inside its own blocking call. showSplashWindow and
// showAboutLumicraftWindow return once the window has finished, so each test arms a timer or an
// alert hook first, lets it observe or close the window from the nested event loop, and asserts
// afterwards. The callback given to showSplashWindow tells a completed start-up from a stopped
// one: it runs in the first case and must stay silent in the others. The fixture's presenter,
// shell and log show which alerts, terminations and service calls the run caused.
class KRSplashWindowTest : public StartupHome
{
};

// Escape and the window manager's close on the splash, as a user would try them.
void tryToCloseByHand(QDialog* window)
{
    // sendEvent delivers the key before it returns, so close() is a second, separate attempt on
    // the same window.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &escape);
    window->close();
}

TEST_F(KRSplashWindowTest, theSplashRunsTheStartUpModallyAndClosesItselfWhenDone)
{
    KRSplashWindow splash;
    splash.setStartupEnvironment(environment);
    // Starts with the value the test rejects, so a watch timer that did not fire cannot pass for a
    // good result.
    bool frameless = false;
    bool modalDuringRun = false;
    QList<int> barValues;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QDialog* window = splash.window();
        frameless = window->windowFlags().testFlag(Qt::FramelessWindowHint);
        // Accumulates with or, because one tick during the run is enough; the shell is no longer
        // modal once the run is over.
        modalDuringRun = modalDuringRun || shell->isMenuModal();
        barValues.append(splash.indicator()->value());
    });
    watch.start(30);
    // No bar value expected here is -1, so a callback that did not run fails the comparison with
    // indicatorMaximum.
    int finishedAtValue = -1;
    splash.showSplashWindow([&] {
        finishedAtValue = splash.indicator()->value();
        // The window must already be hidden when the callback runs, so whatever follows the
        // start-up does not appear behind the splash.
        EXPECT_FALSE(splash.window()->isVisible());
    });
    watch.stop();

    EXPECT_EQ(finishedAtValue, KRSplashWindow::indicatorMaximum);
    EXPECT_EQ(splash.state(), StartupMachine::stateDone);
    EXPECT_TRUE(frameless);
    EXPECT_TRUE(modalDuringRun);
    EXPECT_FALSE(shell->isMenuModal());
    EXPECT_TRUE(presenter->shown.isEmpty()) << alertMessages().join('\n').toStdString();
    // The bar may pause but not go back: samples 10, 10, 40 pass, while 10, 40, 30 fail.
    EXPECT_TRUE(std::is_sorted(barValues.begin(), barValues.end()));
    // One entry each for the printer, the update check and the notices.
    EXPECT_EQ(log.entries().size(), 3);
    EXPECT_FALSE(splash.wasClosedByUser());
}

// An update check that asks a server, and keeps how its request ended.
class AskingTemplateUpdates : public KRTemplateUpdateServices
{
public:
    explicit AskingTemplateUpdates(const QUrl& url)
        : mUrl(url)
    {
    }
    // Blocks its calling thread until the request ends. The promise takes one value, so an
    // instance serves a single start-up; a second call would throw at set_value.
    void confirmTemplateUpdate() override
    {
        NetfetchRequest request;
        request.url = mUrl;
        const NetfetchResult result = NetfetchCore().synchronousRequest(request);
        // An empty optional means the request ended without an error, which keeps a normal answer
        // distinct from every error kind.
        ended.set_value(result.error ? std::optional(result.error->kind) : std::nullopt);
    }
    std::promise<std::optional<NetfetchError::Kind>> ended;

private:
    QUrl mUrl;
};

TEST_F(KRSplashWindowTest, closingTheSplashWhileAServerIsSilentEndsTheStartUpAtOnceWithoutGoingOn)
{
    SilentServer silent({"/updates"});
    const auto updates = std::make_shared<AskingTemplateUpdates>(silent.server.url("/updates"));
    KRTemplateUpdateServices::install(updates);
    auto updateEnded = updates->ended.get_future();
    // Held by pointer so that the test can destroy the window at a chosen moment and include the
    // destructor's wait in the measured time.
    auto splash = std::make_unique<KRSplashWindow>();
    splash->setStartupEnvironment(environment);
    QElapsedTimer sinceClosed;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Closes once, and not before the server has counted the request, so the cancellation hits
        // a request under way. The timer is invalid until its start, which makes it the flag for
        // having closed.
        if (!sinceClosed.isValid() && silent.server.requestCount("/updates") > 0) {
            sinceClosed.start();
            tryToCloseByHand(splash->window());
        }
    });
    watch.start(30);
    bool finished = false;
    splash->showSplashWindow([&] { finished = true; });
    watch.stop();
    // Read before the reset below, which destroys the object that answers.
    const bool closedByUser = splash->wasClosedByUser();
    const qint64 state = splash->state();
    splash.reset();  // waits for the start-up's worker and its server checks
    const qint64 endedMs = sinceClosed.elapsed();

    EXPECT_FALSE(finished);
    EXPECT_TRUE(closedByUser);
    EXPECT_EQ(state, StartupMachine::stateStopped);
    // The worker has finished by now, so get() finds its value ready. An empty optional compares
    // unequal to Cancelled, so a request that ended normally fails here too.
    EXPECT_EQ(updateEnded.get(), NetfetchError::Kind::Cancelled);
    // Cancelled, not waited out.
    EXPECT_LT(endedMs, std::chrono::milliseconds(KRStartupChecks::serverChecksTime).count()) << endedMs << " ms";
    EXPECT_TRUE(presenter->shown.isEmpty()) << alertMessages().join('\n').toStdString();
    // Closing the splash by hand stops the start-up but does not itself ask the shell to
    // terminate.
    EXPECT_EQ(shell->terminateCount(), 0);
    EXPECT_FALSE(shell->isMenuModal());
}

TEST_F(KRSplashWindowTest, aFailedCheckStopsTheBarAndEndsTheApplicationThroughItsAlert)
{
    environment.printerManager = []() -> KRPrinterManager& { return noPrinters(); };
    KRSplashWindow splash;
    splash.setStartupEnvironment(environment);
    int barWhenAlerted = -1;
    presenter->onShow = [&](const KRAlert&) {
        // Taken at the moment of the alert and compared after the further 500 ms of event loop, so
        // a bar that kept moving behind the alert is noticed.
        barWhenAlerted = splash.indicator()->value();
        // The application would end here; the test ends the run after a few more ticks.
        QTimer::singleShot(500, &splash, [&] { splash.stopModal(); });
    };
    bool finished = false;
    splash.showSplashWindow([&] { finished = true; });

    EXPECT_FALSE(finished);
    EXPECT_EQ(splash.state(), StartupMachine::stateStopped);
    EXPECT_EQ(alertMessages(), QStringList{text("error_no_printer_driver")});
    EXPECT_EQ(shell->terminateCount(), 1);
    EXPECT_EQ(splash.indicator()->value(), barWhenAlerted);
    EXPECT_LT(barWhenAlerted, 55);
}

TEST_F(KRSplashWindowTest, theProgramsShellEndsTheSplashRunWhenAFailedChecksAlertEndsTheApplication)
{
    // The program's own shell, not the recording one: the checks run before the main loop does.
    KRApplicationShell::install(std::make_shared<KRMainWindowShell>(nullptr));
    environment.printerManager = []() -> KRPrinterManager& { return noPrinters(); };
    KRSplashWindow splash;
    splash.setStartupEnvironment(environment);
    bool hung = false;
    // A guard against blocking for good: if the alert does not end the modal run within 15
    // seconds, this ends it and the test fails with a message.
    QTimer::singleShot(15000, &splash, [&] {
        hung = true;
        splash.stopModal();
    });
    bool finished = false;
    splash.showSplashWindow([&] { finished = true; });
    // Read before the extra turn of the main loop, so it shows how the run itself left the window.
    const bool visibleAfterwards = splash.window()->isVisible();
    // The end asked for also ends every later event loop of this process: one turn of the main
    // loop clears it for the tests that follow.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();

    EXPECT_FALSE(hung) << "the splash stayed after its alert";
    EXPECT_FALSE(finished);
    EXPECT_FALSE(visibleAfterwards);
    EXPECT_EQ(alertMessages(), QStringList{text("error_no_printer_driver")});
}

TEST_F(KRSplashWindowTest, theAboutFormHasATitleBarAndNoBarAndStartsNothing)
{
    KRSplashWindow about;
    about.setStartupEnvironment(environment);
    bool visible = false;
    // This flag and the next start as true and the others as false or empty, each the opposite of
    // what is expected, so the checks fail if the timer's function does not run.
    bool frameless = true;
    bool barVisible = true;
    QString version;
    // Must be armed before the About call, which blocks; closing the window at the end of this
    // function is what lets that call return.
    QTimer::singleShot(100, &about, [&] {
        QDialog* window = about.window();
        visible = window->isVisible();
        frameless = window->windowFlags().testFlag(Qt::FramelessWindowHint);
        barVisible = about.indicator()->isVisible();
        // The lookup goes by object name, so the string has to match the label's name letter for
        // letter; findChild returns null when nothing matches.
        version = window->findChild<QLabel*>("versionFeild")->text();
        window->close();
    });
    about.showAboutLumicraftWindow();

    EXPECT_TRUE(visible);
    EXPECT_FALSE(frameless);
    EXPECT_FALSE(barVisible);
    EXPECT_EQ(version, KRStringWithFormat(text("about_version"), {QStringLiteral(LUMICRAFT_VERSION)}));
    EXPECT_EQ(about.mode(), KRSplashWindow::modeAbout);
    EXPECT_EQ(about.state(), StartupMachine::stateAbout);
    // The About form shares the class and the environment with the splash, yet must not ask any of
    // the logged services.
    EXPECT_TRUE(log.entries().isEmpty());
    EXPECT_FALSE(about.window()->isVisible());
}

}  // namespace
