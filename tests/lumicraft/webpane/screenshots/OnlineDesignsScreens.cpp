// The first entry to the purpose page's online designs, as a new user with a network makes it, on
// the screen (scripts/screenshots runs this under Xvfb with a window manager): a second run of this
// program grabs the main window's place on the screen 20 times a second from before the click
// until a second after the page shows, and tells how much of each grab is black. Written into the
// folder given: the grabs (half size, numbered) in online_designs_first_entry/, the main window
// with the page, and the figures in online_designs_first_entry.txt. The program fails when a grab
// is black or the main window's native window changed.

#include "MainWindowRoad.h"

#include "KRWebEngineFactory.h"
#include "KRWebEnginePane.h"
#include "TestHttpServer.h"
#include "network/KRServerSettings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QSocketNotifier>
#include <QWindow>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

// Set in the environment of the run that grabs the screen.
constexpr char kGrabberRun[] = "LUMICRAFT_ONLINE_DESIGNS_GRABBER";
constexpr int kGrabIntervalMs = 50;
// Grabs taken once the page shows, before the grabbing ends.
constexpr int kGrabsAfterThePage = 20;
// A grab is black where this share of it (or more) is black: the window gone, or a surface not
// yet drawn. Text and lines stay far below it.
constexpr double kBlackShare = 0.05;

// The service page's colour.
const QColor kPageColour(0x33, 0x99, 0x66);

double blackShare(const QImage& grab)
{
    const QImage pixels = grab.convertToFormat(QImage::Format_RGB32);
    qint64 black = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            black += qRed(line[x]) < 8 && qGreen(line[x]) < 8 && qBlue(line[x]) < 8 ? 1 : 0;
    }
    return pixels.isNull() ? 1.0 : double(black) / (double(pixels.width()) * pixels.height());
}

// The grabbing run: grabs the rectangle (x y width height) of the screen until its standard input
// ends, writing a line for each grab ("grab <number> <black share>"), then the grabs into folder.
int grab(const QStringList& arguments)
{
    const QRect place(arguments.value(1).toInt(), arguments.value(2).toInt(), arguments.value(3).toInt(),
                      arguments.value(4).toInt());
    const QString folder = arguments.value(5);
    QList<QImage> grabs;
    QTimer every;
    QObject::connect(&every, &QTimer::timeout, [&] {
        const QImage shot
            = QGuiApplication::primaryScreen()->grabWindow(0, place.x(), place.y(), place.width(), place.height()).toImage();
        std::printf("grab %lld %.4f\n", static_cast<long long>(grabs.size()), blackShare(shot));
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

// The screen's colour at the middle of the widget.
QColor shownAtMiddleOf(QWidget* widget)
{
    const QPoint middle = widget->mapToGlobal(widget->rect().center());
    return QGuiApplication::primaryScreen()->grabWindow(0, middle.x(), middle.y(), 1, 1).toImage().pixelColor(0, 0);
}

struct Figures
{
    int grabs = 0;
    int black = 0;
    double mostBlack = 0;
    int grabsAfterThePage = 0;
    bool pageShown = false;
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
    waitFor([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }, -1);
    // The window has drawn itself.
    waitFor([] { return false; }, 500);
    const WId shownWith = window.winId();

    QProcess grabber;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kGrabberRun), QStringLiteral("1"));
    grabber.setProcessEnvironment(environment);
    grabber.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QRect place = window.geometry();
    Figures figures;
    QObject::connect(&grabber, &QProcess::readyReadStandardOutput, [&] {
        while (grabber.canReadLine()) {
            const QList<QByteArray> words = grabber.readLine().trimmed().split(' ');
            if (words.value(0) != "grab")
                continue;
            const double share = words.value(2).toDouble();
            ++figures.grabs;
            figures.black += share >= kBlackShare ? 1 : 0;
            figures.mostBlack = std::max(figures.mostBlack, share);
            figures.grabsAfterThePage += figures.pageShown ? 1 : 0;
        }
    });
    const QString grabs = folder + QStringLiteral("/online_designs_first_entry");
    grabber.start(QCoreApplication::applicationFilePath(),
                  {QString::number(place.x()), QString::number(place.y()), QString::number(place.width()),
                   QString::number(place.height()), grabs});
    if (!waitFor([&] { return figures.grabs > 0; }, 20000)) {
        std::fprintf(stderr, "the screen grabs did not start\n");
        return 1;
    }

    auto* online = window.findChild<QPushButton*>(QStringLiteral("artwellButton"));
    if (!online || !online->isVisible()) {
        std::fprintf(stderr, "no online designs button\n");
        return 1;
    }
    online->click();
    QPointer<KRWebEnginePane> pane;
    figures.pageShown = waitFor(
        [&] {
            pane = window.findChild<KRWebEnginePane*>();
            return pane && pane->view() && pane->view()->isVisible() && shownAtMiddleOf(pane) == kPageColour;
        },
        60000);
    waitFor([&] { return figures.grabsAfterThePage >= kGrabsAfterThePage; }, 20000);
    grabber.closeWriteChannel();
    grabber.waitForFinished(-1);
    const WId after = window.winId();
    const bool saved = window.screen()
                           ->grabWindow(0, place.x(), place.y(), place.width(), place.height())
                           .save(folder + QStringLiteral("/online_designs_page.png"));
    delete pane;

    const QString summary = QStringLiteral("online designs, first entry: page shown %1; %2 grabs (%3 ms apart), %4 black "
                                           "(the blackest %5 % black); main window's X window %6 before, %7 after\n")
                                .arg(figures.pageShown ? "yes" : "no")
                                .arg(figures.grabs)
                                .arg(kGrabIntervalMs)
                                .arg(figures.black)
                                .arg(figures.mostBlack * 100, 0, 'f', 1)
                                .arg(shownWith)
                                .arg(after);
    std::printf("%s", qPrintable(summary));
    QFile text(folder + QStringLiteral("/online_designs_first_entry.txt"));
    if (text.open(QIODevice::WriteOnly))
        text.write(summary.toUtf8());
    return figures.pageShown && saved && figures.black == 0 && after == shownWith ? 0 : 1;
}
