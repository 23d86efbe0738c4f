// The program's start-up as a returning user meets it (the consent window answered), offscreen on a
// 1920 x 1080 screen, with the private CUPS server's printers:
// the time from starting the Lumicraft process to its splash's first paint, beside starting a bare
// Qt window process (BareWindow) to its first paint, in alternating rounds, with the shared objects
// each process has mapped by then; and the time from the splash's closing to the main window's first
// paint (the purpose page). The paints are read from Qt's own painting log of each process; the
// splash's closing is its last entry there (hiding the splash marks it dirty), a tick of the bar
// after its last paint. The splash bar alone takes about 2 s by design.

#include "BenchTiming.h"
#include "CupsFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int kRounds = 7;
constexpr int kWaitMs = 30000;

struct Paints
{
    std::optional<double> first;          // the first window painted
    std::optional<double> lastSplash;     // the splash's last paint before the main window's first
    std::optional<double> splashClosed;   // the splash's last painting-log entry before then
    std::optional<double> mainWindow;     // the main window's first paint
    qsizetype mappedObjects = 0;          // shared objects mapped at the first paint
};

// The shared objects (the program's libraries, Qt's plugins) the process has mapped.
qsizetype mappedSharedObjects(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return 0;
    QSet<QByteArray> objects;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype path = line.indexOf('/');
        if (path >= 0 && line.indexOf(".so", path) >= 0)
            objects.insert(line.mid(path));
    }
    return objects.size();
}

// Starts the program and notes, from its painting log, when its windows are first flushed to the
// screen; stops it once the window named mainClass has been painted (or at once when none is named).
Paints run(const QString& program, const QProcessEnvironment& environment, const QString& splashClass,
           const QString& mainClass)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProgram(program);
    Paints paints;
    QElapsedTimer clock;
    QByteArray pending;
    const auto done = [&] { return paints.first && (mainClass.isEmpty() || paints.mainWindow); };
    QObject::connect(&process, &QProcess::readyReadStandardError, [&] {
        pending += process.readAllStandardError();
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            const double now = double(clock.nsecsElapsed()) / 1e6;
            const bool aboutSplash = !splashClass.isEmpty() && line.contains(splashClass.toLatin1()) && !paints.mainWindow;
            if (aboutSplash)
                paints.splashClosed = now;
            if (!line.contains("Flushing"))
                continue;
            if (!paints.first) {
                paints.first = now;
                paints.mappedObjects = mappedSharedObjects(process.processId());
            }
            if (aboutSplash)
                paints.lastSplash = now;
            if (!mainClass.isEmpty() && line.contains(mainClass.toLatin1()) && !paints.mainWindow)
                paints.mainWindow = now;
        }
    });
    clock.start();
    process.start();
    while (!done() && process.state() != QProcess::NotRunning && clock.elapsed() < kWaitMs)
        process.waitForReadyRead(50);
    process.kill();
    process.waitForFinished();
    return paints;
}


// Writes a file below the folder, with the folders it needs; false when it cannot.
bool writeFile(const QDir& folder, const QString& name, const QByteArray& contents)
{
    QFile file(folder.filePath(name));
    return QDir().mkpath(QFileInfo(file).absolutePath()) && file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

void printRatios(const char* name, const std::vector<double>& project, const std::vector<double>& peer)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < project.size(); ++i)
        ratios.push_back(project[i] / peer[i]);
    std::printf("%s: project %.0f ms, bare window process %.0f ms, ratio median %.2f (min %.2f, max %.2f) over %zu rounds\n",
                name, medianOf(project), medianOf(peer), medianOf(ratios), *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()), ratios.size());
    std::fflush(stdout);
}

void printSpread(const char* name, const std::vector<double>& times)
{
    std::printf("%s: median %.0f ms (min %.0f, max %.0f)\n", name, medianOf(times),
                *std::min_element(times.begin(), times.end()), *std::max_element(times.begin(), times.end()));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!CupsFixture::shared().isRunning()) {
        std::fprintf(stderr, "the private CUPS server did not start: %s\n", qPrintable(CupsFixture::shared().errorString()));
        return 1;
    }
    QTemporaryDir home;
    const QDir homeFolder(home.path());
    // The offscreen platform's own screen (800 x 600) is below the program's minimum and would stop
    // the start-up at the system-requirements alert.
    const bool written = writeFile(homeFolder, QStringLiteral("screen.json"),
                                   R"({"screens": [{"name": "Bench", "x": 0, "y": 0, "width": 1920, "height": 1080,
                                       "logicalDpi": 96, "dpr": 1}]})")
        && writeFile(homeFolder, QStringLiteral("config/Varnel/group.com.varnel.Lumicraft.plist"),
                     R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict><key>DisplayedUsageSituationSurveyVersion</key><string>)"
                         + QByteArray(LUMICRAFT_VERSION).left(3) + "</string></dict></plist>\n");
    if (!written) {
        std::fprintf(stderr, "the bench's home folder could not be written\n");
        return 1;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + homeFolder.filePath(QStringLiteral("screen.json")));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.widgets.painting=true"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), QStringLiteral(LUMICRAFT_SHARE_DIR ":/usr/local/share:/usr/share"));
    const QString lumicraft = QStringLiteral(LUMICRAFT_PROGRAM);
    const QString bare = QStringLiteral(BARE_WINDOW_PROGRAM);
    const QString splash = QStringLiteral("KRSplashWindowBase");
    const QString mainWindow = QStringLiteral("KRMainWindow");

    // One start of each first: the program's first start writes the user's folders.
    run(lumicraft, environment, splash, mainWindow);
    run(bare, environment, {}, {});
    std::vector<double> projectSplash, peer, splashToMain, closedToMain;
    std::vector<double> projectObjects, peerObjects;
    for (int round = 0; round < kRounds; ++round) {
        std::optional<Paints> project, window;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == (round % 2 == 0))
                project = run(lumicraft, environment, splash, mainWindow);
            else
                window = run(bare, environment, {}, {});
        }
        if (!project->first || !project->lastSplash || !project->splashClosed || !project->mainWindow || !window->first) {
            std::fprintf(stderr, "a process did not paint its window within %d s\n", kWaitMs / 1000);
            return 1;
        }
        projectSplash.push_back(*project->first);
        peer.push_back(*window->first);
        splashToMain.push_back(*project->mainWindow - *project->lastSplash);
        closedToMain.push_back(*project->mainWindow - *project->splashClosed);
        projectObjects.push_back(double(project->mappedObjects));
        peerObjects.push_back(double(window->mappedObjects));
    }
    printRatios("start-up to the first painted window (the splash)", projectSplash, peer);
    std::printf("shared objects mapped at the first paint: project %.0f, bare window process %.0f (medians)\n",
                medianOf(projectObjects), medianOf(peerObjects));
    printSpread("splash's last paint to the main window's first paint", splashToMain);
    printSpread("splash closed to the main window's first paint", closedToMain);
    return 0;
}
