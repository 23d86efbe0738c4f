// The tool on the session bus of the test's own (ctest starts each test under dbus-run-session)
// with the main program's real channel: the hand-off and its answer, impostors on either side, a
// main program that ends during a hand-off, the start of a main program that does not run, and a
// second start of the tool handing its files (or none) to the first.

#include "AreaClipDrag.h"
#include "FakeScreenGrabber.h"
#include "KRClipHandOff.h"
#include "KRClipViewController.h"
#include "KRCustomIconButton.h"
#include "KRInstanceChannel.h"
#include "KRPath.h"
#include "KRToolAppDelegate.h"
#include "KRToolChannel.h"
#include "KRToolPrintManager.h"
#include "KRToolPrinterManager.h"
#include "KRToolSettingManager.h"
#include "KRToolUtility.h"
#include "SecondStart.h"
#include "SimulatedPrinters.h"
#include "TestUserFolders.h"
#include "WaitFor.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

namespace {

// A connection of its own on the session bus, as another process has.
class BusParty
{
public:
    // The name is only this process's handle for the connection. connectToBus returns the existing
    // connection when a name is already open, so parties alive at the same time need different
    // names, or they would share one sender on the bus.
    explicit BusParty(const QString& name)
        : connection(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name))
    {
    }
    // Frees the name for the next test, whose fixture opens "tool" again. The connection itself
    // closes once the last QDBusConnection referring to it is gone, here the member destroyed
    // right after this.
    ~BusParty() { QDBusConnection::disconnectFromBus(connection.name()); }
    // A copy's destructor would disconnect the name while the original still uses it.
    BusParty(const BusParty&) = delete;
    BusParty& operator=(const BusParty&) = delete;

    // Sends a signal with no destination. The bus stamps it with this connection's own unique
    // name, so the same path and member sent by two parties differ only in their sender.
    void emitSignal(const char* path, const char* member) const
    {
        connection.send(QDBusMessage::createSignal(QLatin1String(path), QLatin1String(KRClipHandOff::kInterface),
                                                   QLatin1String(member)));
    }

    QDBusConnection connection;
};

// The condition is never true, so the wait lasts its whole time. It gives an unwanted second
// message the chance to arrive before a test checks that none did.
void spin(int milliseconds)
{
    waitFor([] { return false; }, milliseconds);
}

class KRToolChannelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // bus or without the tool's name.
        ASSERT_TRUE(toolParty.connection.isConnected()) << "no session bus: run the program under dbus-run-session";
        ASSERT_EQ(tool.claim({}, toolParty.connection), KRToolChannel::Owner);
        // Connected after the claim, so the list holds only what happens from here on.
        QObject::connect(&tool, &KRToolChannel::clipCommandsEnabledChanged, [this](bool enabled) { changes << enabled; });
    }

    // Declared before the channel, so it is destroyed after it: the channel never outlives its
    // connection.
    BusParty toolParty{QStringLiteral("tool")};
    KRToolChannel tool;
    // Each change in order. {false, true} means that the commands went off once and came back
    // once, with no flicker between.
    QList<bool> changes;
};

TEST(KRToolUtility, labelsAndTheMainProgramsArgumentPositions)
{
    // 3 and -1 lie outside the named types and must give an empty label.
    const QList<std::pair<int, QString>> labels = {{0, "Block"}, {1, "Window"}, {2, "Full"}, {3, ""}, {-1, ""}};
    for (const auto& [type, label] : labels)
        EXPECT_EQ(KRToolUtility::clipLabelWithType(KRClipType(type)), label) << type;

    // The main program reads the path at index 3 and the label at index 4, its own path being 0.
    const QStringList launched = QStringList{"/opt/lumicraft/bin/Lumicraft"}
        + KRToolUtility::clipLaunchArguments("/run/user/1/varnel/Varnel/ClipImage3.png", "");
    EXPECT_EQ(launched.mid(1, 2), QStringList({"--lumicrafttool", "--clipprint"}));
    EXPECT_EQ(launched.value(3), "/run/user/1/varnel/Varnel/ClipImage3.png");
    EXPECT_EQ(launched.value(4), "");
    // value(4) also returns an empty string when the index does not exist. Only the size proves
    // that the empty label is passed as an argument of its own.
    EXPECT_EQ(launched.size(), 5);

    // The program's own path and the option are left out, the relative name is resolved against
    // the given folder, and the absolute path stays as it is.
    EXPECT_EQ(KRToolUtility::filesInArguments({"/usr/bin/LumicraftTool", "a.jpg", "--clipview", "/tmp/b.pdf"}, "/home/me"),
              QStringList({"/home/me/a.jpg", "/tmp/b.pdf"}));
    EXPECT_TRUE(KRToolUtility::isLaunchedClipView({"/usr/bin/LumicraftTool", "a.jpg", "--clipview"}));
    // The option counts only as a whole argument; a form with a value attached is not taken for
    // it.
    EXPECT_FALSE(KRToolUtility::isLaunchedClipView({"/usr/bin/LumicraftTool", "--clipview=1"}));
}

TEST_F(KRToolChannelTest, aHandOffToTheRunningProgramSendsOneClipAndTakesOneAnswer)
{
    BusParty mainParty(QStringLiteral("main"));
    KRInstanceChannel main;
    ASSERT_EQ(main.claim({}, mainParty.connection), KRInstanceChannel::Owner);
    QList<QStringList> clips;
    QObject::connect(&main, &KRInstanceChannel::clipImageReceived,
                     [&](const QString& path, const QString& label) { clips.append({path, label}); });

    tool.handOffClip("/run/user/1/varnel/Varnel/ClipImage1.png", KRClipType::window);
    EXPECT_FALSE(tool.clipCommandsEnabled());
    ASSERT_TRUE(waitFor([&] { return !clips.isEmpty(); }));
    // The channel stands alone here, with no main program behind it to load the clip, so the test
    // sends the answer itself, from the connection that owns the main program's name.
    mainParty.emitSignal(KRClipHandOff::kApplicationPath, KRClipHandOff::kDidFinishLoadSignal);
    ASSERT_TRUE(waitFor([&] { return tool.clipCommandsEnabled(); }));
    // Time for a clip sent twice, or for a further change of the commands, to show up in the two
    // lists.
    spin(300);
    EXPECT_EQ(clips, QList<QStringList>({{"/run/user/1/varnel/Varnel/ClipImage1.png", "Window"}}));
    EXPECT_EQ(changes, QList<bool>({false, true}));
}

TEST_F(KRToolChannelTest, anAreaClipToEditGoesAsAPrivateFileToTheRunningProgramWhoseAnswerBringsTheButtonsBack)
{
    // Set up before anything asks for the clip folder, which must lie under this runtime folder.
    const TestUserFolders userFolders;
    BusParty mainParty(QStringLiteral("main-editing"));
    KRInstanceChannel main;
    ASSERT_EQ(main.claim({}, mainParty.connection), KRInstanceChannel::Owner);
    QList<QStringList> clips;
    QObject::connect(&main, &KRInstanceChannel::clipImageReceived,
                     [&](const QString& path, const QString& label) { clips.append({path, label}); });

    // A new Clip set hands clips to the main program.
    SimulatedPrinters noPrinters;
    const std::unique_ptr<QorManager> facade = SimulatedPrinters::facade();
    KRToolPrinterManager printers(*facade);
    QTemporaryDir folder;
    KRToolSettingManager settings(printers, folder.filePath("toolsetting.plist"), folder.filePath("templates"));
    // The rest depends on this default: the settings file lies in a new, empty folder, so nothing
    // saved can change it.
    ASSERT_TRUE(settings.clipSettingInfo().isEditLumicraft());
    KRToolPrintManager printManager(printers, settings);
    auto grabber = std::make_unique<FakeScreenGrabber>();
    // The false desktop has the size of the real screen, so the dragged points fall inside the
    // grabbed image.
    grabber->desktop = QImage(QGuiApplication::primaryScreen()->geometry().size(), QImage::Format_RGB32);
    grabber->desktop.fill(Qt::darkGreen);
    KRToolAppDelegate delegate(printManager, settings, printers, &tool, std::move(grabber));
    KRClipViewController& clipView = delegate.clipViewController();

    ASSERT_TRUE(dragAreaClip(clipView, {10, 10}, {60, 40}));
    ASSERT_TRUE(waitFor([&] { return !clips.isEmpty(); }));
    const QString expected = QDir(KRToolUtility::clipFolder()).filePath("ClipImage1.png");
    EXPECT_EQ(clips.first(), QStringList({expected, "Block"}));
    EXPECT_TRUE(expected.startsWith(userFolders.runtimeDir()));
    // From (10, 10) to (60, 40) the clip measures 60 - 10 = 50 by 40 - 10 = 30; the end point is
    // not counted in.
    EXPECT_EQ(QImage(expected).size(), QSize(50, 30));
    // Under the private temporary root, which only the user may enter.
    EXPECT_TRUE(expected.startsWith(KRPath::privateTemporaryRoot() + "/"));
    // On a folder, the execute permission is what lets a user enter. The mask covers entering for
    // the group and others, and listing for others.
    EXPECT_EQ(QFile::permissions(KRPath::privateTemporaryRoot()) & (QFile::ExeOther | QFile::ExeGroup | QFile::ReadOther), 0);
    EXPECT_FALSE(clipView.rangeButton()->isEnabled());

    mainParty.emitSignal(KRClipHandOff::kApplicationPath, KRClipHandOff::kDidFinishLoadSignal);
    EXPECT_TRUE(waitFor([&] { return clipView.rangeButton()->isEnabled(); }));
}

TEST_F(KRToolChannelTest, anImpostorsAnswerIsIgnoredAndTheCommandsComeBackAfterTheTimeOut)
{
    BusParty mainParty(QStringLiteral("main-silent"));
    KRInstanceChannel main;
    ASSERT_EQ(main.claim({}, mainParty.connection), KRInstanceChannel::Owner);
    // Long enough to look at the commands at 500 ms, before the time-out can have brought them
    // back.
    tool.setReplyTimeout(1500);
    tool.handOffClip("/run/user/1/varnel/Varnel/ClipImage2.png", KRClipType::area);

    BusParty stranger(QStringLiteral("stranger"));
    // Path, interface and member are those of the real answer; only the sending connection
    // differs.
    stranger.emitSignal(KRClipHandOff::kApplicationPath, KRClipHandOff::kDidFinishLoadSignal);
    spin(500);
    // Had the stranger's signal counted, the commands would be back by now, as the time-out still
    // has about a second to run.
    EXPECT_FALSE(tool.clipCommandsEnabled());
    EXPECT_TRUE(waitFor([&] { return tool.clipCommandsEnabled(); }, 3000));
    EXPECT_EQ(changes, QList<bool>({false, true}));

    // Anyone may bring up the clip view.
    int shown = 0;
    QObject::connect(&tool, &KRToolChannel::showClipViewRequested, [&] { ++shown; });
    stranger.emitSignal("/", KRClipHandOff::kShowClipViewSignal);
    EXPECT_TRUE(waitFor([&] { return shown == 1; }));
}

TEST_F(KRToolChannelTest, whenTheMainProgramEndsDuringAHandOffTheClipCommandsComeBackAtOnceAndTheNextOneTakesClips)
{
    // Only the main program's end can bring the commands back here.
    tool.setReplyTimeout(15 * 60 * 1000);
    QList<QStringList> clips;
    const auto listen = [&](KRInstanceChannel& main) {
        QObject::connect(&main, &KRInstanceChannel::clipImageReceived, [&](const QString& path, const QString& label) {
            clips.append({path, label});
        });
    };
    QElapsedTimer sinceEnd;
    {
        // Declared before the channel, so at the end of the block the channel goes first and then
        // its connection, as when a process ends.
        BusParty mainParty(QStringLiteral("main-ending"));
        KRInstanceChannel main;
        ASSERT_EQ(main.claim({}, mainParty.connection), KRInstanceChannel::Owner);
        listen(main);
        tool.handOffClip("/run/user/1/varnel/Varnel/ClipImage6.png", KRClipType::area);
        ASSERT_TRUE(waitFor([&] { return clips.size() == 1; }));
        EXPECT_FALSE(tool.clipCommandsEnabled());
        // Started inside the block, so the measured time includes the closing of the channel and
        // its connection.
        sinceEnd.start();
    }  // it ends without an answer
    ASSERT_TRUE(waitFor([&] { return tool.clipCommandsEnabled(); }, 30000));
    const qint64 backAfter = sinceEnd.elapsed();
    RecordProperty("clipCommandsBackMs", int(backAfter));
    std::cout << "clip commands back " << backAfter << " ms after the main program ended" << std::endl;
    EXPECT_EQ(changes, QList<bool>({false, true}));

    BusParty nextParty(QStringLiteral("main-next"));
    KRInstanceChannel next;
    // Succeeds only if the first main program's name has been released.
    ASSERT_EQ(next.claim({}, nextParty.connection), KRInstanceChannel::Owner);
    listen(next);
    tool.handOffClip("/run/user/1/varnel/Varnel/ClipImage7.png", KRClipType::window);
    // Both main programs append to the same list, so the second clip makes its size 2.
    ASSERT_TRUE(waitFor([&] { return clips.size() == 2; }));
    EXPECT_EQ(clips.last(), QStringList({"/run/user/1/varnel/Varnel/ClipImage7.png", "Window"}));
    EXPECT_FALSE(tool.clipCommandsEnabled());
}

TEST_F(KRToolChannelTest, withoutTheMainProgramTheToolStartsItWithTheClipArguments)
{
    QTemporaryDir folder;
    const QString received = folder.filePath("arguments.txt");
    const QString standIn = folder.filePath("Lumicraft");
    QFile script(standIn);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // printf repeats its format for each argument, giving one line apiece, and the quoted "$@"
    // keeps a path with a space in one piece.
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(received).toUtf8());
    // Linux refuses to run a file that is still open for writing, and closing also flushes the
    // text.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    tool.setLumicraftExecutable(standIn);
    tool.handOffClip("/run/user/1/varnel/Varnel/ClipImage 4.png", KRClipType::wholeScreen);
    EXPECT_FALSE(tool.clipCommandsEnabled());
    // The shell creates the file empty before printf writes to it, so its existence alone would be
    // too early; a missing file has size 0 as well.
    ASSERT_TRUE(waitFor([&] { return QFile(received).size() > 0; }));
    QFile arguments(received);
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(arguments.readAll()),
              "--lumicrafttool\n--clipprint\n/run/user/1/varnel/Varnel/ClipImage 4.png\nFull\n");

    // No program to start: the commands come back at once.
    tool.setLumicraftExecutable(folder.filePath("missing"));
    tool.handOffClip("/run/user/1/varnel/Varnel/ClipImage5.png", KRClipType::area);
    // Checked without waiting: the failed start must be handled before handOffClip returns.
    EXPECT_TRUE(tool.clipCommandsEnabled());
}

TEST_F(KRToolChannelTest, aSecondStartOfTheToolHandsItsFilesToTheFirstAndEnds)
{
    QList<QStringList> handed;
    QObject::connect(&tool, &KRToolChannel::openFilesRequested, [&](const QStringList& files) { handed << files; });
    QTemporaryDir runtime;
    QProcess second;
    // The relative name below is resolved against this folder, not the first tool's, so the second
    // start has to complete the path before handing it over.
    second.setWorkingDirectory(runtime.path());
    startSecondCopy(second, QStringLiteral(LUMICRAFT_TOOL_PROGRAM), {"photo one.jpg", "/tmp/document.pdf"}, runtime.path());
    // Waits with waitFor, not QProcess::waitForFinished, which would block the thread in which the
    // first tool's channel lives.
    ASSERT_TRUE(waitFor([&] { return second.state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    ASSERT_TRUE(waitFor([&] { return !handed.isEmpty(); }));
    EXPECT_EQ(handed, QList<QStringList>({{runtime.filePath("photo one.jpg"), "/tmp/document.pdf"}}));

    // Without files, the running tool's window comes forward.
    int forward = 0;
    QObject::connect(&tool, &KRToolChannel::showWindowRequested, [&] { ++forward; });
    // The same QProcess object keeps the working folder and environment it was given for the first
    // run.
    second.start(QStringLiteral(LUMICRAFT_TOOL_PROGRAM), {});
    ASSERT_TRUE(waitFor([&] { return second.state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(waitFor([&] { return forward == 1; }));
    // Still the one list from before: a start without files must not hand over an empty one.
    EXPECT_EQ(handed.size(), 1);
}

}  // namespace
