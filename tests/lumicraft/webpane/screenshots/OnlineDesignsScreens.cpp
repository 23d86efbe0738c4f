// The purpose page's online designs, as a new user with a network meets them, on the screen
// (scripts/screenshots runs this under Xvfb with a window manager, and under weston when it is
// installed): a second run of this program grabs the screen 20 times a second (the main window's
// place under X, the whole screen through the compositor's screenshots under Wayland) while the
// user enters online designs, leaves for a group of purposes and comes back, and (under X)
// minimises and restores the window; it tells how much of each grab is black and how much shows the
// page. Written into the folder given: the grabs (half size, numbered) in a folder per step, the
// main window with the page, and the figures in online_designs<platform>.txt. The program fails
// when a grab is black, the page does not fill the pane on a return, or the main window's native
// window changed.

#include "MainWindowRoad.h"

#include "KRPurposeSelectionPageViewController.h"
#include "KRWebEngineFactory.h"
#include "KRWebEnginePane.h"
#include "TestHttpServer.h"
#include "network/KRServerSettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>
#include <unistd.h>

namespace {

// Set in the environment of the run that grabs the screen.
constexpr char kGrabberRun[] = "LUMICRAFT_ONLINE_DESIGNS_GRABBER";
constexpr int kGrabIntervalMs = 50;
// Grabs taken once the step has ended (the page shows, the window is back), before the grabbing ends.
constexpr int kGrabsAfterTheStep = 20;
// A grab is black where this share of it (or more) is black: a surface not yet drawn, or the
// window gone (under X the empty screen is black). Text and lines stay far below it.
constexpr double kBlackShare = 0.05;
// A grab this black shows no window at all: the window minimised.
constexpr double kNoWindowShare = 0.99;

// The service page's colour.
const QColor kPageColour(0x33, 0x99, 0x66);

bool onWayland()
{
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

// The shares of the grab that are black and that show the page's colour.
std::pair<double, double> blackAndPageShares(const QImage& grab)
{
    const QImage pixels = grab.convertToFormat(QImage::Format_RGB32);
    if (pixels.isNull())
        return {1.0, 0.0};
    qint64 black = 0;
    qint64 page = 0;
    const QRgb pageColour = kPageColour.rgb();
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            black += qRed(line[x]) < 8 && qGreen(line[x]) < 8 && qBlue(line[x]) < 8 ? 1 : 0;
            page += (line[x] | 0xff000000) == pageColour ? 1 : 0;
        }
    }
    const double all = double(pixels.width()) * pixels.height();
    return {double(black) / all, double(page) / all};
}

// The compositor's picture of its screen (Wayland), through its screenshot client.
QImage compositorScreenshot(const QString& folder)
{
    QProcess shooter;
    shooter.setWorkingDirectory(folder);
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForFinished(10000))
        return {};
    QDir place(folder);
    const QStringList taken = place.entryList({QStringLiteral("*.png")});
    if (taken.isEmpty())
        return {};
    QImage shot(place.filePath(taken.first()));
    for (const QString& name : taken)
        place.remove(name);
    return shot;
}

// The grabbing run: grabs the rectangle (x y width height) of the screen (the whole screen under
// Wayland) until its standard input ends, writing a line for each grab ("grab <number> <black
// share> <page share>"), then the grabs into folder.
int grab(const QStringList& arguments)
{
    const QRect place(arguments.value(1).toInt(), arguments.value(2).toInt(), arguments.value(3).toInt(),
                      arguments.value(4).toInt());
    const QString folder = arguments.value(5);
    QTemporaryDir shots;
    QList<QImage> grabs;
    QTimer every;
    QObject::connect(&every, &QTimer::timeout, [&] {
        const QImage shot = onWayland()
            ? compositorScreenshot(shots.path())
            : QGuiApplication::primaryScreen()->grabWindow(0, place.x(), place.y(), place.width(), place.height()).toImage();
        const auto [black, page] = blackAndPageShares(shot);
        std::printf("grab %lld %.4f %.4f\n", static_cast<long long>(grabs.size()), black, page);
        std::fflush(stdout);
        grabs.append(shot.scaled(shot.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char byte = 0;
        if (read(STDIN_FILENO, &byte, 1) <= 0) {
            every.stop();
            input.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    every.start(kGrabIntervalMs);
    QCoreApplication::exec();
    QDir().mkpath(folder);
    for (qsizetype index = 0; index < grabs.size(); ++index)
        grabs.at(index).save(QStringLiteral("%1/grab-%2.png").arg(folder).arg(index, 3, 10, QLatin1Char('0')));
    return 0;
}

// The grabs of one step, taken by a second run of this program.
class Grabs
{
public:
    Grabs(const QRect& place, const QString& folder)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(kGrabberRun), QStringLiteral("1"));
        mGrabber.setProcessEnvironment(environment);
        mGrabber.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&mGrabber, &QProcess::readyReadStandardOutput, [this] { readGrabs(); });
        mGrabber.start(QCoreApplication::applicationFilePath(),
                       {QString::number(place.x()), QString::number(place.y()), QString::number(place.width()),
                        QString::number(place.height()), folder});
        mClock.start();
    }
    bool hasStarted()
    {
        return waitFor([&] { return grabs > 0; }, 20000);
    }
    // The step has ended: a few more grabs, then the grabbing ends.
    void finish()
    {
        const int until = grabs + kGrabsAfterTheStep;
        waitFor([&] { return grabs >= until; }, 30000);
        mGrabber.closeWriteChannel();
        mGrabber.waitForFinished(60000);
        perSecond = grabs * 1000.0 / std::max<qint64>(1, mClock.elapsed());
    }
    QString figures() const
    {
        return QStringLiteral("%1 grabs (%2 a second), %3 without the window, %4 black (the blackest %5 % black), the "
                              "page on %6 % of the last")
            .arg(grabs)
            .arg(perSecond, 0, 'f', 1)
            .arg(withoutWindow)
            .arg(black)
            .arg(mostBlack * 100, 0, 'f', 1)
            .arg(lastPageShare * 100, 0, 'f', 1);
    }

    int grabs = 0;
    int black = 0;
    int withoutWindow = 0;
    double mostBlack = 0;
    double lastPageShare = 0;
    double perSecond = 0;

private:
    void readGrabs()
    {
        while (mGrabber.canReadLine()) {
            const QList<QByteArray> words = mGrabber.readLine().trimmed().split(' ');
            if (words.value(0) != "grab")
                continue;
            const double share = words.value(2).toDouble();
            ++grabs;
            const bool noWindow = share >= kNoWindowShare;
            withoutWindow += noWindow ? 1 : 0;
            black += share >= kBlackShare && !noWindow ? 1 : 0;
            mostBlack = noWindow ? mostBlack : std::max(mostBlack, share);
            lastPageShare = words.value(3).toDouble();
        }
    }

    QProcess mGrabber;
    QElapsedTimer mClock;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(kGrabberRun)) {
        QGuiApplication app(argc, argv);
        return grab(QCoreApplication::arguments());
    }
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    KRWebEngineFactory::prepareApplication();
    QApplication app(argc, argv);
    if (!QDir().mkpath(folder) || !MainWindowRoad::preparePrinters()) {
        std::fprintf(stderr, "no folder %s or no printers: %s\n", qPrintable(folder),
                     qPrintable(CupsFixture::shared().errorString()));
        return 1;
    }
    TestHttpServer server;
    server.setReply("/fun/artwell/app",
                    TestHttpServer::Reply::ok("<html><body style=\"background: " + kPageColour.name().toLatin1()
                                                  + "\"><h1>Online designs</h1></body></html>",
                                              "text/html"));
    KRServerSettings::setSupportServerBase(server.baseUrl());
    KRWebPaneFactory::install(std::make_shared<KRWebEngineFactory>());

    MainWindowRoad road;
    if (!road.start())
        return 1;
    KRNetworkEnvironment::setAvailabilityCheck([] { return true; });
    KRMainWindow& window = road.window();
    waitFor([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }, 20000);
    // The window has drawn itself.
    waitFor([] { return false; }, 500);
    const WId shownWith = window.winId();
    const QPointer<QWindow> handle = window.windowHandle();
    const QString platform = onWayland() ? QStringLiteral("_wayland") : QString();
    const QRect place = window.geometry();
    auto* purposes = road.page<KRPurposeSelectionPageViewController>();
    auto* online = window.findChild<QPushButton*>(QStringLiteral("artwellButton"));
    if (!purposes || !online || !online->isVisible()) {
        std::fprintf(stderr, "no online designs button\n");
        return 1;
    }
    QString summary;
    bool sound = true;

    // Enters online designs and waits until the grabs show the page.
    const auto enter = [&](const QString& step) {
        Grabs grabs(place, folder + QStringLiteral("/online_designs%1_%2").arg(platform, step));
        if (!grabs.hasStarted())
            return std::optional<double>();
        online->click();
        const bool shown = waitFor([&] { return grabs.lastPageShare > 0.2; }, 60000);
        grabs.finish();
        summary += QStringLiteral("%1: page shown %2; %3\n").arg(step, shown ? "yes" : "no", grabs.figures());
        sound = sound && shown && grabs.black == 0;
        return shown ? std::optional<double>(grabs.lastPageShare) : std::nullopt;
    };
    const std::optional<double> firstShare = enter(QStringLiteral("first_entry"));
    if (!firstShare)
        return 1;
    window.grab().save(folder + QStringLiteral("/online_designs%1_page.png").arg(platform));

    // Leave for the first group of purposes and come back: the page fills the pane as at first.
    if (!MainWindowRoad::clickItem(purposes->groupCollectionViewComtroller(), 0)
        || !waitFor([&] { return purposes->currentMenuType() == KRPurposeSelectionPageViewController::MenuCategory; })) {
        std::fprintf(stderr, "no group of purposes chosen\n");
        return 1;
    }
    const std::optional<double> returnShare = enter(QStringLiteral("return"));
    sound = sound && returnShare && *returnShare >= *firstShare * 0.98;

    // Minimise and restore (a Wayland client cannot restore its own window).
    if (!onWayland()) {
        Grabs grabs(place, folder + QStringLiteral("/online_designs_restore"));
        if (!grabs.hasStarted())
            return 1;
        window.showMinimized();
        waitFor([&] { return !window.windowHandle()->isExposed(); }, 20000);
        window.showNormal();
        window.activateWindow();
        const bool back = waitFor([&] { return window.windowHandle()->isExposed() && grabs.lastPageShare > 0.2; }, 20000);
        grabs.finish();
        summary += QStringLiteral("minimise and restore: page shown again %1; %2\n").arg(back ? "yes" : "no", grabs.figures());
        sound = sound && back && grabs.black == 0;
    }
    const bool sameWindow = window.winId() == shownWith && window.windowHandle() == handle;
    summary += QStringLiteral("main window's native window the same throughout: %1\n").arg(sameWindow ? "yes" : "no");
    delete window.findChild<KRWebEnginePane*>();

    std::printf("%s", qPrintable(summary));
    QFile text(folder + QStringLiteral("/online_designs%1.txt").arg(platform));
    if (text.open(QIODevice::WriteOnly))
        text.write(summary.toUtf8());
    return sound && sameWindow ? 0 : 1;
}
