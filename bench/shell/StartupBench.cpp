// The program's start-up, offscreen, over the shipped catalogue and the private CUPS server's
// printers: the median time to the end of the checks (state 9) and to the main window's first
// paint after the splash closed, beside a bare QMainWindow's first paint. The splash bar alone
// takes about 2 s by design.

#include "BenchTiming.h"
#include "CupsFixture.h"
#include "KRAlertController.h"
#include "KRApplicationManager.h"
#include "KRContentsManager.h"
#include "KRMainViewController.h"
#include "KRMainWindow.h"
#include "KRPrinterManager.h"
#include "KRSplashWindow.h"
#include "KRStartupStateMachine.h"
#include "SimulatedPrinters.h"
#include "network/KRNetworkEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// Notes the first paint of a widget.
class FirstPaint : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

void waitUntil(const std::function<bool()>& condition)
{
    while (!condition())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Milliseconds until window's first paint once shown.
double untilFirstPaint(QWidget& window, const QElapsedTimer& clock)
{
    FirstPaint paint;
    window.installEventFilter(&paint);
    window.show();
    waitUntil([&] { return paint.painted; });
    window.removeEventFilter(&paint);
    return double(clock.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_DIRS", QByteArray(LUMICRAFT_SHARE_DIR));
    QDir(home.path()).mkpath(QStringLiteral("run"));
    QFile::setPermissions(home.path() + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", (home.path() + "/run").toUtf8());
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationDomain(QStringLiteral("varnel.com"));
    QCoreApplication::setApplicationName(QStringLiteral("Lumicraft"));
    KRContentsManager::setResourcePath(QStringLiteral(LUMICRAFT_SHARE_DIR "/lumicraft"));
    KRNetworkEnvironment::setAvailabilityCheck([] { return false; });
    if (!CupsFixture::shared().isRunning()) {
        std::fprintf(stderr, "the private CUPS server did not start: %s\n", qPrintable(CupsFixture::shared().errorString()));
        return 1;
    }
    static SimulatedPrinters noNativePrinters;
    static std::unique_ptr<QorManager> facade = SimulatedPrinters::facade(QStringLiteral(CAPSBRIDGE_LIBRARY));
    static KRPrinterManager printers(*facade);
    KRStartupChecks::Environment environment;
    environment.printerManager = []() -> KRPrinterManager& { return printers; };
    environment.isScreenLargeEnough = [] { return true; };
    environment.now = &QDateTime::currentDateTime;

    constexpr int runs = 5;
    std::vector<double> toDone;
    std::vector<double> toPaint;
    for (int run = 0; run < runs; ++run) {
        KRMainWindow window;
        window.resize(1200, 800);
        KRApplicationManager::installShared();
        KRApplicationManager::sharedManager().setMainWindow(&window);
        QElapsedTimer clock;
        clock.start();
        KRSplashWindow splash;
        splash.setStartupEnvironment(environment);
        double done = 0;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (done == 0 && splash.state() == KRStartupStateMachine::stateDone)
                done = double(clock.nsecsElapsed()) / 1e6;
        });
        watch.start(1);
        bool started = false;
        splash.showSplashWindow([&] { started = true; });
        watch.stop();
        if (!started) {
            std::fprintf(stderr, "the start-up failed\n");
            return 1;
        }
        KRApplicationManager::sharedManager().setUpMainWindow(&window);
        KRApplicationManager::sharedManager().moveTopPage();
        toDone.push_back(done);
        toPaint.push_back(untilFirstPaint(window, clock));
    }
    std::vector<double> bare;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        QMainWindow window;
        window.resize(1200, 800);
        bare.push_back(untilFirstPaint(window, clock));
    }
    std::printf("start-up to state 9: median %.0f ms over %d runs\n", median(toDone), runs);
    printComparison("start-up to the main window's first paint", median(toPaint), median(bare));
    return 0;
}
