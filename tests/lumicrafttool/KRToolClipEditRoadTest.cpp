// The road of a clip to edit, as a user takes it: an area clip in the tool with "edit in the main
// program" on, while the main program does not run. The tool starts the real main program (built
// beside this test program) with the clip's arguments, on a display of the test's own (Xvfb with a
// window manager), the session bus of the test's own (dbus-run-session) and the private CUPS
// server's printers; the main program opens the clip on the clip design's edit page and answers.
// When the main program then dies during the next hand-off, the clip commands come back at once.

#include "CupsFixture.h"
#include "AreaClipDrag.h"
#include "FakeScreenGrabber.h"
#include "KRClipHandOff.h"
#include "KRClipViewController.h"
#include "KRCustomIconButton.h"
#include "KRConfig.h"
#include "KRToolAppDelegate.h"
#include "KRToolChannel.h"
#include "KRToolPrintManager.h"
#include "KRToolPrinterManager.h"
#include "KRToolSettingManager.h"
#include "KRToolUtility.h"
#include "SimulatedPrinters.h"
#include "TestUserFolders.h"
#include "WaitFor.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <utility>

#include "BuildContentFolders.h"
#include "ToolRoadDisplay.h"

namespace {

const XvfbDisplay& display = toolRoadDisplay;

// The picture the area clip takes: magenta, with a cyan band across its middle.
QImage clipDesktop(const QSize& size)
{
    QImage desktop(size, QImage::Format_RGB32);
    desktop.fill(Qt::magenta);
    QPainter(&desktop).fillRect(0, size.height() / 2 - 20, size.width(), 40, Qt::cyan);
    return desktop;
}

bool isMagenta(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) > 200;
}

// The process that owns the main program's name on the bus, ended (by its id) when the test ends.
class StartedMainProgram
{
public:
    ~StartedMainProgram()
    {
        if (pid > 0)
            kill(pid, SIGTERM);
    }
    // Its command line, one entry an argument; empty until it owns the name.
    QStringList arguments()
    {
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        if (pid <= 0 && bus->isServiceRegistered(QLatin1String(KRClipHandOff::kApplicationService)))
            pid = pid_t(bus->servicePid(QLatin1String(KRClipHandOff::kApplicationService)).value());
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (pid <= 0 || !commandLine.open(QIODevice::ReadOnly))
            return {};
        QStringList arguments = QString::fromUtf8(commandLine.readAll()).split(QChar(0));
        arguments.removeLast();
        return arguments;
    }

    pid_t pid = 0;
};

}  // namespace

TEST(KRToolClipEditRoad, anAreaClipToEditStartsTheMainProgramOnTheClipDesignWithThePictureInItsFrame)
{
    ASSERT_TRUE(display.isRunning());
    ASSERT_TRUE(display.hasWindowManager());
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "no session bus: run the program under dbus-run-session";
    // The main program's start needs a printer.
    ASSERT_TRUE(CupsFixture::shared().isRunning()) << CupsFixture::shared().errorString().toStdString();
    const TestUserFolders userFolders;
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", dataHome.filePath("data").toUtf8());
    qputenv("XDG_CACHE_HOME", dataHome.filePath("cache").toUtf8());
    useBuildContentFolders();
    // The user answered the consent question on an earlier start.
    KRConfig::usageSituationSurveyEnabled(true);
    KRConfig::setDisplayedUsageSituationSurveyVersion(QStringLiteral("1.0"));

    SimulatedPrinters noPrinters;
    const std::unique_ptr<QorManager> facade = SimulatedPrinters::facade();
    KRToolPrinterManager printers(*facade);
    KRToolSettingManager settings(printers, dataHome.filePath("toolsetting.plist"), dataHome.filePath("templates"));
    ASSERT_TRUE(settings.clipSettingInfo().isEditLumicraft());
    KRToolPrintManager printManager(printers, settings);
    KRToolChannel tool;
    ASSERT_EQ(tool.claim({}), KRToolChannel::Owner);
    // Only the main program's answer brings the clip commands back.
    tool.setReplyTimeout(15 * 60 * 1000);
    QList<bool> commandChanges;
    QObject::connect(&tool, &KRToolChannel::clipCommandsEnabledChanged, [&](bool enabled) { commandChanges << enabled; });
    auto grabber = std::make_unique<FakeScreenGrabber>();
    grabber->desktop = clipDesktop(QGuiApplication::primaryScreen()->geometry().size());
    KRToolAppDelegate delegate(printManager, settings, printers, &tool, std::move(grabber));
    StartedMainProgram mainProgram;

    KRClipViewController& clipView = delegate.clipViewController();
    ASSERT_TRUE(dragAreaClip(clipView, {100, 100}, {500, 400}));
    const QString clip = QDir(KRToolUtility::clipFolder()).filePath("ClipImage1.png");
    ASSERT_TRUE(waitFor([&] { return QFile::exists(clip) && clipView.selectionView() == nullptr; }));
    EXPECT_EQ(commandChanges, QList<bool>{false});

    ASSERT_TRUE(waitFor([&] { return !mainProgram.arguments().isEmpty(); }, 60000)) << "the main program did not start";
    EXPECT_EQ(mainProgram.arguments(),
              QStringList({QDir(QCoreApplication::applicationDirPath()).filePath("Lumicraft"), "--lumicrafttool", "--clipprint",
                           clip, "Block"}));
    // The main program answers once its edit page has the clip design loaded with the clip placed.
    ASSERT_TRUE(waitFor([&] { return tool.clipCommandsEnabled(); }, 180000)) << "no answer from the main program";
    EXPECT_EQ(commandChanges, QList<bool>({false, true}));

    // What the user sees: the main window on the edit page, the clip filling the design's photo frame.
    waitFor([] { return false; }, 1500);
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    screen.save(QDir::temp().filePath("tool-clip-edit-road.png"));
    int magenta = 0;
    for (int y = 0; y < screen.height(); y += 2)
        for (int x = 0; x < screen.width(); x += 2)
            magenta += isMagenta(screen.pixel(x, y)) ? 1 : 0;
    // At least a 150 x 100 point area of the clip, counted every other pixel.
    EXPECT_GT(magenta, 150 * 100 / 4) << "see " << QDir::temp().filePath("tool-clip-edit-road.png").toStdString();

    // The next clip goes to the running program, which stops answering and is then killed: the
    // tool hears its name go and brings the clip commands back without waiting for a reply.
    ASSERT_EQ(kill(mainProgram.pid, SIGSTOP), 0);
    ASSERT_TRUE(dragAreaClip(clipView, {200, 200}, {400, 300}));
    ASSERT_TRUE(waitFor([&] { return commandChanges.size() == 3; }));
    EXPECT_FALSE(tool.clipCommandsEnabled());
    QElapsedTimer sinceEnd;
    sinceEnd.start();
    ASSERT_EQ(kill(std::exchange(mainProgram.pid, 0), SIGKILL), 0);
    ASSERT_TRUE(waitFor([&] { return tool.clipCommandsEnabled(); }, 60000)) << "the clip commands did not come back";
    std::cout << "clip commands back " << sinceEnd.elapsed() << " ms after the main program was killed" << std::endl;
    EXPECT_EQ(commandChanges, QList<bool>({false, true, false, true}));
    EXPECT_TRUE(clipView.rangeButton()->isEnabled());
}
