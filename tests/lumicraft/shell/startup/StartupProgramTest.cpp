// The main program itself, started as a user starts it, on folders of the test's own and without a
// session bus: a print server that never answers and one that is not running end its start-up with
// their own reason, closing the splash while the print server is asked ends the process, and a
// second copy on the same account is refused, a lock that cannot be held (or one replaced once
// looked at) ends the start with its cause. The reason is read from the program's log (the debug
// settings turn it on); the splash is closed on an Xvfb display of the test's own, as the window
// manager closes it. Every wait is bounded and names the step it waited for.

#include "CupsFixture.h"
#include "EnvironmentScope.h"
#include "KRLocalization.h"
#include "LongPathFolder.h"
#include "PrivateSessionBus.h"
#include "ProgramHome.h"
#include "RunAsUser.h"
#include "WNProcessManager.h"
#include "WaitFor.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// After the test framework, which has names X11 defines as macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace {

// The owner of another user's home, in the tests that run as root.
constexpr uid_t otherUser = 65534;

// The longest a test waits for one step, well inside the time ctest gives the whole test program.
constexpr int kStepWaitMs = 60000;

// Waits for one step of a test: a step that does not come within kStepWaitMs says which it was.
::testing::AssertionResult reached(const char* step, const std::function<bool()>& condition)
{
    if (waitFor(condition, kStepWaitMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "waited " << kStepWaitMs / 1000 << " s for " << step;
}

// A socket on 127.0.0.1 that takes connections and never says a word; listening() false makes it
// a port where nothing listens (a print server that is not running).
class SilentPrintServer
{
public:
    explicit SilentPrintServer(bool listening)
    {
        mSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(mSocket, reinterpret_cast<sockaddr*>(&address), length) != 0
            || ::getsockname(mSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        mPort = ntohs(address.sin_port);
        if (listening)
            ::listen(mSocket, 8);
        else
            closeSocket(mSocket);  // the port stays unused for the test's short while
    }
    ~SilentPrintServer()
    {
        closeSocket(mAccepted);
        closeSocket(mSocket);
    }
    SilentPrintServer(const SilentPrintServer&) = delete;
    SilentPrintServer& operator=(const SilentPrintServer&) = delete;

    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(mPort); }
    bool isReady() const { return mPort != 0; }
    // Whether a connection has come in (it is taken and kept open, unanswered).
    bool hasBeenAsked()
    {
        if (mAccepted < 0 && mSocket >= 0) {
            pollfd incoming{mSocket, POLLIN, 0};
            if (::poll(&incoming, 1, 0) > 0)
                mAccepted = ::accept4(mSocket, nullptr, nullptr, SOCK_CLOEXEC);
        }
        return mAccepted >= 0;
    }

private:
    static void closeSocket(int& socket)
    {
        if (socket >= 0)
            ::close(socket);
        socket = -1;
    }

    int mSocket = -1;
    int mAccepted = -1;
    quint16 mPort = 0;
};

// An Xvfb display of the test's own, stopped when the object ends.
class PrivateDisplay
{
public:
    PrivateDisplay()
    {
        mServer.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                       QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        // The server writes its display number once it takes connections.
        if (mServer.waitForStarted()
            && waitFor([this] { return mServer.canReadLine() || mServer.state() != QProcess::Running; }, kStepWaitMs)
            && mServer.canReadLine())
            name = ":" + mServer.readLine().trimmed();
        mDisplay = name.isEmpty() ? nullptr : XOpenDisplay(name.constData());
        // A window of the program may go between the listing of the windows and the look at one of
        // them: the look then answers nothing, where X's default handler would end the test.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~PrivateDisplay()
    {
        if (mDisplay)
            XCloseDisplay(mDisplay);
        mServer.kill();
        mServer.waitForFinished();
    }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool isOpen() const { return mDisplay != nullptr; }

    // The first window of the process that is shown; 0 when there is none yet.
    Window shownWindowOf(qint64 pid)
    {
        return shownWindowBelow(DefaultRootWindow(mDisplay), pid, [](Window) { return true; });
    }
    // The first shown window of the process that has a frame (the splash has none), other than
    // `passed`; 0 when there is none yet.
    Window shownFramedWindowOf(qint64 pid, Window passed = 0)
    {
        return shownWindowBelow(DefaultRootWindow(mDisplay), pid,
                                [&](Window window) { return window != passed && hasFrame(window); });
    }

    // Whether a shown window of the process has no frame (the splash).
    bool showsFramelessWindowOf(qint64 pid)
    {
        return shownWindowBelow(DefaultRootWindow(mDisplay), pid, [&](Window window) { return !hasFrame(window); }) != 0;
    }
    // What the user's Return key sends to the window: an alert's default button answers it.
    void pressReturn(Window window)
    {
        XEvent key{};
        key.xkey.display = mDisplay;
        key.xkey.window = window;
        key.xkey.root = DefaultRootWindow(mDisplay);
        key.xkey.time = CurrentTime;
        key.xkey.same_screen = True;
        key.xkey.keycode = XKeysymToKeycode(mDisplay, XK_Return);
        for (const int type : {KeyPress, KeyRelease}) {
            key.xkey.type = type;
            XSendEvent(mDisplay, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &key);
        }
        XFlush(mDisplay);
    }

    // Whether a shown window of the process asks to be kept above the others (_NET_WM_STATE_ABOVE).
    bool showsWindowOnTop(qint64 pid) { return shownWindowOnTopBelow(DefaultRootWindow(mDisplay), pid); }

    // Whether the first shown window of the process lies wholly on the screen.
    bool shownWindowFitsTheScreen(qint64 pid)
    {
        const Window window = shownWindowOf(pid);
        XWindowAttributes attributes;
        int x = 0, y = 0;
        Window child = 0;
        if (!window || !XGetWindowAttributes(mDisplay, window, &attributes)
            || !XTranslateCoordinates(mDisplay, window, DefaultRootWindow(mDisplay), 0, 0, &x, &y, &child))
            return false;
        const int screen = DefaultScreen(mDisplay);
        return x >= 0 && y >= 0 && x + attributes.width <= DisplayWidth(mDisplay, screen)
            && y + attributes.height <= DisplayHeight(mDisplay, screen);
    }

    // What the window manager sends when the user closes a window.
    void askToClose(Window window)
    {
        XEvent close{};
        close.xclient.type = ClientMessage;
        close.xclient.window = window;
        close.xclient.message_type = XInternAtom(mDisplay, "WM_PROTOCOLS", False);
        close.xclient.format = 32;
        close.xclient.data.l[0] = long(XInternAtom(mDisplay, "WM_DELETE_WINDOW", False));
        close.xclient.data.l[1] = CurrentTime;
        XSendEvent(mDisplay, window, False, NoEventMask, &close);
        XFlush(mDisplay);
    }

    QByteArray name;

private:
    bool shownWindowOnTopBelow(Window parent, qint64 pid)
    {
        Window root = 0, parentOfParent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(mDisplay, parent, &root, &parentOfParent, &children, &count))
            return false;
        bool found = false;
        for (unsigned int i = 0; i < count && !found; ++i) {
            XWindowAttributes attributes;
            found = (pidOf(children[i]) == pid && XGetWindowAttributes(mDisplay, children[i], &attributes)
                     && attributes.map_state == IsViewable && staysOnTop(children[i]))
                || shownWindowOnTopBelow(children[i], pid);
        }
        if (children)
            XFree(children);
        return found;
    }
    bool staysOnTop(Window window)
    {
        const Atom above = XInternAtom(mDisplay, "_NET_WM_STATE_ABOVE", False);
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        bool found = false;
        if (XGetWindowProperty(mDisplay, window, XInternAtom(mDisplay, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM, &type,
                               &format, &items, &after, &data)
                == Success
            && data) {
            const auto* states = reinterpret_cast<const Atom*>(data);
            found = std::find(states, states + items, above) != states + items;
        }
        if (data)
            XFree(data);
        return found;
    }
    // A window without a frame asks the window manager for no decorations (the Motif hints).
    bool hasFrame(Window window)
    {
        constexpr unsigned long decorationsGiven = 1UL << 1;
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        bool framed = true;
        const Atom hints = XInternAtom(mDisplay, "_MOTIF_WM_HINTS", False);
        if (XGetWindowProperty(mDisplay, window, hints, 0, 5, False, hints, &type, &format, &items, &after, &data) == Success
            && data && items >= 3) {
            const auto* values = reinterpret_cast<const unsigned long*>(data);
            framed = !(values[0] & decorationsGiven) || values[2] != 0;
        }
        if (data)
            XFree(data);
        return framed;
    }
    Window shownWindowBelow(Window parent, qint64 pid, const std::function<bool(Window)>& accepted)
    {
        Window root = 0, parentOfParent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(mDisplay, parent, &root, &parentOfParent, &children, &count))
            return 0;
        Window found = 0;
        for (unsigned int i = 0; i < count && !found; ++i) {
            XWindowAttributes attributes;
            if (pidOf(children[i]) == pid && XGetWindowAttributes(mDisplay, children[i], &attributes)
                && attributes.map_state == IsViewable && accepted(children[i]))
                found = children[i];
            else
                found = shownWindowBelow(children[i], pid, accepted);
        }
        if (children)
            XFree(children);
        return found;
    }
    qint64 pidOf(Window window)
    {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        qint64 pid = 0;
        if (XGetWindowProperty(mDisplay, window, XInternAtom(mDisplay, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type,
                               &format, &items, &after, &data)
                == Success
            && data && items == 1)
            pid = qint64(*reinterpret_cast<unsigned long*>(data));
        if (data)
            XFree(data);
        return pid;
    }

    QProcess mServer;
    Display* mDisplay = nullptr;
};

// How a start is made: its arguments, the display it shows its windows on (offscreen without one),
// the address of its session bus (none unless named), the user it runs as (the test's own unless
// named), its runtime folder (the home's "runtime" unless named, or none) and its temporary folder.
struct StartOptions
{
    QStringList arguments = {};
    QByteArray display = {};
    QString sessionBus = {};
    std::optional<uid_t> user = {};
    QString runtime = {};
    bool withoutRuntime = false;  // no XDG_RUNTIME_DIR at all
    QString temporary = {};       // TMPDIR, when named
};

// One start of the main program on the test's user folders, its log on.
class ProgramStart
{
public:
    ProgramStart(const QString& home, const QString& printServer, const StartOptions& options = {})
        : ProgramStart(usersEnvironment(home, printServer, options), options.arguments, {}, options.user)
    {
    }
    // A start in that environment alone, in the working folder given (else the test's own), as the
    // user given (else the test's own).
    explicit ProgramStart(const QProcessEnvironment& environment, const QStringList& arguments = {},
                          const QString& workingFolder = {}, std::optional<uid_t> user = {})
    {
        mProgram.setProcessEnvironment(environment);
        mProgram.setProcessChannelMode(QProcess::SeparateChannels);
        mProgram.setWorkingDirectory(workingFolder);
        if (user)
            runAsUser(mProgram, *user);
        mProgram.start(QStringLiteral(LUMICRAFT_PROGRAM), arguments);
    }
    ~ProgramStart()
    {
        if (mProgram.state() != QProcess::NotRunning) {
            mProgram.kill();
            mProgram.waitForFinished();
        }
    }
    ProgramStart(const ProgramStart&) = delete;
    ProgramStart& operator=(const ProgramStart&) = delete;

    // The test's environment with the user folders below home, its print server and session bus.
    static QProcessEnvironment usersEnvironment(const QString& home, const QString& printServer, const StartOptions& options)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home);
        environment.insert("XDG_CONFIG_HOME", home + "/config");
        environment.insert("XDG_DATA_HOME", home + "/data");
        environment.insert("XDG_CACHE_HOME", home + "/cache");
        if (options.withoutRuntime)
            environment.remove("XDG_RUNTIME_DIR");
        else
            environment.insert("XDG_RUNTIME_DIR", options.runtime.isEmpty() ? home + "/runtime" : options.runtime);
        if (!options.temporary.isEmpty())
            environment.insert("TMPDIR", options.temporary);
        environment.insert("XDG_DATA_DIRS", QStringLiteral(LUMICRAFT_SHARE_DIR ":/usr/share"));
        environment.insert("CUPS_SERVER", printServer);
        environment.insert("DBUS_SESSION_BUS_ADDRESS",
                           options.sessionBus.isEmpty() ? "unix:path=" + home + "/no-session-bus" : options.sessionBus);
        if (options.display.isEmpty())
            environment.insert("QT_QPA_PLATFORM", "offscreen");
        else
            showOn(options.display, environment);
        return environment;
    }
    // Windows shown on the display.
    static void showOn(const QByteArray& display, QProcessEnvironment& environment)
    {
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("DISPLAY", QString::fromUtf8(display));
        // Windows drawn without OpenGL: these tests check nothing of it, and the system's GL
        // driver keeps a block past the process's end that a sanitized run reports as a leak.
        environment.insert("QT_XCB_GL_INTEGRATION", "none");
    }

    qint64 pid() const { return mProgram.processId(); }
    bool hasEnded() const { return mProgram.state() == QProcess::NotRunning; }
    int exitCode() const { return mProgram.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return mProgram.exitStatus(); }
    // Waits until the log says why the start-up ended, or the program ends; the reason.
    QString startupEnd()
    {
        const QByteArray mark = "The start-up ends: ";
        EXPECT_TRUE(reached("the log to tell the start-up's end", [&] {
            const qsizetype at = log().indexOf(mark);
            return (at >= 0 && log().indexOf('\n', at) > 0) || hasEnded();
        }));
        const QByteArray text = log();
        const qsizetype at = text.indexOf(mark);
        if (at < 0)
            return {};
        const qsizetype from = at + mark.size();
        return QString::fromUtf8(text.mid(from, text.indexOf('\n', from) - from));
    }
    QByteArray log()
    {
        mLog += mProgram.readAllStandardError();
        return mLog;
    }

private:
    QProcess mProgram;
    QByteArray mLog;
};

class StartupProgramTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(makeProgramHome(home)); }

    static QString text(const char* key) { return KRLocalizedString(QLatin1String(key)); }

    QTemporaryDir home;
};

TEST_F(StartupProgramTest, aPrintServerThatNeverAnswersOrIsNotRunningEndsTheStartUpWithThatReason)
{
    const struct
    {
        bool listening;
        const char* reason;
    } rows[] = {{true, "error_print_server_silent"}, {false, "error_print_server_not_running"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reason);
        SilentPrintServer server(row.listening);
        ASSERT_TRUE(server.isReady());
        ProgramStart program(home.path(), server.address());
        EXPECT_EQ(program.startupEnd(), text(row.reason)) << program.log().toStdString();
        EXPECT_EQ(server.hasBeenAsked(), row.listening);
    }
}

TEST_F(StartupProgramTest, closingTheSplashWhileThePrintServerIsAskedEndsTheProgram)
{
    PrivateDisplay display;
    ASSERT_TRUE(display.isOpen()) << "no Xvfb";
    SilentPrintServer server(true);
    ASSERT_TRUE(server.isReady());
    ProgramStart program(home.path(), server.address(), {.display = display.name});
    ASSERT_TRUE(reached("the print server to be asked", [&] { return server.hasBeenAsked() || program.hasEnded(); }))
        << program.log().toStdString();
    ASSERT_FALSE(program.hasEnded()) << program.log().toStdString();
    Window splash = 0;
    ASSERT_TRUE(reached("the splash", [&] { return (splash = display.shownWindowOf(program.pid())) != 0; }));
    display.askToClose(splash);
    // It ends while the server still holds the question unanswered, and without an error.
    ASSERT_TRUE(reached("the program's end once its splash is closed", [&] { return program.hasEnded(); }));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.log().toStdString();
    EXPECT_FALSE(program.log().contains("The start-up ends: "));
}

TEST_F(StartupProgramTest, aSecondCopyOnTheSameAccountWithoutASessionBusIsRefused)
{
    // The first copy waits for a print server that never answers: it is in its start-up, holding
    // its instance lock from before its first window.
    SilentPrintServer server(true);
    ASSERT_TRUE(server.isReady());
    ProgramStart first(home.path(), server.address());
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", home.filePath("runtime").toUtf8());
    const auto isLocked = [] { return WNProcessManager::isAppRunningWithIdentifier(QStringLiteral("com.varnel.Lumicraft")); };
    const ::testing::AssertionResult stepped
        = reached("the first copy to hold its lock", [&] { return isLocked() || first.hasEnded(); });
    const bool locked = isLocked();
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    ASSERT_TRUE(stepped) << first.log().toStdString();
    ASSERT_TRUE(locked) << first.log().toStdString();

    // A second start with a photo, which it cannot hand over without a session bus. Its alert is
    // kept above the first copy's window, which would else hide it.
    PrivateDisplay display;
    ASSERT_TRUE(display.isOpen()) << "no Xvfb";
    ProgramStart second(home.path(), server.address(), {.arguments = {home.filePath("photo.png")}, .display = display.name});
    EXPECT_EQ(second.startupEnd(), text("error_double_start")) << second.log().toStdString();
    EXPECT_TRUE(reached("the second copy's alert above other windows",
                        [&] { return display.showsWindowOnTop(second.pid()) || second.hasEnded(); }));
    EXPECT_FALSE(second.hasEnded());
    EXPECT_FALSE(first.hasEnded());
}

// The user beside root: another user's lock is one of this user's, and the user's own lock that does
// not open is one this user cannot read.
constexpr uid_t kOtherUser = 65534;

// Holds the lock file at the path as a first copy of the program does, running as the user (who makes
// the file when it is missing); true once it holds it. It lets go when the process ends.
bool holdLock(QProcess& holder, const QString& path, uid_t user)
{
    runAsUser(holder, user);
    holder.start(
        QStringLiteral("flock"),
        {QStringLiteral("-x"), path, QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("echo held; exec cat")});
    return reached("the first copy to hold the lock",
                   [&] { return holder.canReadLine() || holder.state() == QProcess::NotRunning; })
        && holder.readLine() == "held\n";
}

// Whether a process holds the program's lock in that runtime folder.
bool holdsLock(const QString& runtime)
{
    const EnvironmentScope environment({{"XDG_RUNTIME_DIR", QFile::encodeName(runtime)}});
    return WNProcessManager::isAppRunningWithIdentifier(QStringLiteral("com.varnel.Lumicraft"));
}

// Gives what stands at the path, and everything below it, to the user.
bool giveToUser(const QString& path, uid_t user)
{
    bool given = ::lchown(QFile::encodeName(path).constData(), user, user) == 0;
    QDirIterator below(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (below.hasNext())
        given = ::lchown(QFile::encodeName(below.next()).constData(), user, user) == 0 && given;
    return given;
}

// What a start that ends at its lock writes to its log: the alert's message and informative text.
QByteArray startEnd(const char* titleKey, const QStringList& titleArguments, const char* infoKey,
                    const QStringList& infoArguments)
{
    return "The start ends: "
        + (KRStringWithFormat(KRLocalizedString(QLatin1String(titleKey)), titleArguments) + " "
           + KRStringWithFormat(KRLocalizedString(QLatin1String(infoKey)), infoArguments))
              .toUtf8();
}

// A lock the start cannot use ends it with a message naming the lock and why, kept above other
// windows until the user closes it, within the screen, on a session bus as without one, while a
// first copy holds the lock where it can: something that is not a lock, a lock past the longest
// path, no folder for a lock, another user's lock, the user's own lock that does not open. The start
// asks for no service before the program installed it (which standard error would tell). Rows that
// run the program or a first copy as another user come last: a run that is not root skips them.
TEST_F(StartupProgramTest, aLockThatCannotBeUsedEndsTheStartWithItsCause)
{
    PrivateDisplay display;
    ASSERT_TRUE(display.isOpen()) << "no Xvfb";
    const QString lockName = QStringLiteral("com.varnel.Lumicraft.instance.lock");
    const QString otherUserName = QString::fromLocal8Bit(::getpwuid(kOtherUser)->pw_name);
    const QString ownUserName = QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name);
    const struct
    {
        const char* what;
        std::optional<uid_t> user;  // whom the program runs as (the test's own user when none)
        bool needsRoot;             // another user's files or programs
        // Makes the lock's state below the program's home, a first copy holding it where there is
        // one, and sets where the start looks for it; the path it tells, empty when it could not be
        // made.
        std::function<QString(const QTemporaryDir& home, QProcess& firstCopy, StartOptions& start)> make;
        // What the start writes to its log of that path.
        std::function<QByteArray(const QString& told)> told;
    } rows[] = {
        {"a pipe", std::nullopt, false,
         [&](const QTemporaryDir& home, QProcess&, StartOptions&) {
             const QString lock = home.filePath("runtime/" + lockName);
             return ::mkfifo(QFile::encodeName(lock).constData(), 0400) == 0 ? lock : QString();
         },
         [](const QString& lock) {
             return startEnd("error_instance_lock_refused", {}, "error_instance_lock_refused_info", {lock});
         }},
        {"a lock past the longest path", std::nullopt, false,
         [&](const QTemporaryDir& home, QProcess&, StartOptions& start) {
             start.runtime = makeFolderPastTheLongestPath(home.filePath("long"), lockName.size());
             return start.runtime.isEmpty() ? QString() : start.runtime + "/" + lockName;
         },
         [](const QString& lock) {
             return startEnd("error_instance_lock_unopenable", {}, "error_instance_lock_unopenable_info",
                             {lock, qt_error_string(ENAMETOOLONG)});
         }},
        {"no runtime folder and a file for the temporary folder", std::nullopt, false,
         [&](const QTemporaryDir& home, QProcess&, StartOptions& start) {
             start.withoutRuntime = true;
             start.temporary = home.filePath("file");
             return QFile(start.temporary).open(QIODevice::WriteOnly) ? start.temporary + "/runtime-" + ownUserName : QString();
         },
         [](const QString& folder) {
             return startEnd("error_instance_lock_no_folder", {}, "error_instance_lock_unopenable_info",
                             {folder, qt_error_string(ENOTDIR)});
         }},
        {"the lock of a copy another user runs", std::nullopt, true,
         [&](const QTemporaryDir& home, QProcess& firstCopy, StartOptions&) {
             // The other user's copy makes its lock in a folder of its own, and the lock is then moved
             // here (as a root run with the user's runtime folder leaves it, seen the other way round).
             const QTemporaryDir own;
             const QString lock = home.filePath("runtime/" + lockName);
             const bool held = own.isValid() && giveToUser(own.path(), kOtherUser)
                 && holdLock(firstCopy, own.filePath(lockName), kOtherUser) && QFile::rename(own.filePath(lockName), lock);
             return held ? lock : QString();
         },
         [&](const QString& lock) {
             return startEnd("error_instance_lock_of_another_user", {otherUserName}, "error_instance_lock_of_another_user_info",
                             {lock, otherUserName});
         }},
        {"the user's own lock with mode 000", kOtherUser, true,
         [&](const QTemporaryDir& home, QProcess& firstCopy, StartOptions&) {
             const QString lock = home.filePath("runtime/" + lockName);
             const bool held = giveToUser(home.path(), kOtherUser) && holdLock(firstCopy, lock, kOtherUser)
                 && ::chmod(QFile::encodeName(lock).constData(), 0) == 0;
             return held ? lock : QString();
         },
         [](const QString& lock) {
             return startEnd("error_instance_lock_unopenable", {}, "error_instance_lock_unopenable_info",
                             {lock, qt_error_string(EACCES)});
         }},
        {"no runtime folder and a temporary folder the user cannot write", kOtherUser, true,
         [&](const QTemporaryDir& home, QProcess&, StartOptions& start) {
             start.withoutRuntime = true;
             start.temporary = home.filePath("root's");
             const bool made = giveToUser(home.path(), kOtherUser) && QDir(home.path()).mkdir("root's")
                 && ::chmod(QFile::encodeName(start.temporary).constData(), 0755) == 0;
             return made ? start.temporary + "/runtime-" + otherUserName : QString();
         },
         [](const QString& folder) {
             return startEnd("error_instance_lock_no_folder", {}, "error_instance_lock_unopenable_info",
                             {folder, qt_error_string(EACCES)});
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.needsRoot && ::geteuid() != 0)
            GTEST_SKIP() << "\"" << row.what << "\" and the rows after it need another user's files or programs, "
                         << "which only root can make or run";
        QTemporaryDir home;
        ASSERT_TRUE(makeProgramHome(home));
        QProcess firstCopy;
        StartOptions start{.arguments = {home.filePath("photo.png")}, .display = display.name, .user = row.user};
        const QString told = row.make(home, firstCopy, start);
        ASSERT_FALSE(told.isEmpty());
        if (start.runtime.isEmpty())
            start.runtime = home.filePath("runtime");
        PrivateSessionBus bus(row.user);
        ASSERT_FALSE(bus.address.isEmpty()) << "no dbus-daemon";
        for (const QString& sessionBus : {QString(), bus.address}) {
            SCOPED_TRACE(sessionBus.isEmpty() ? "without a session bus" : "on a session bus");
            start.sessionBus = sessionBus;
            ProgramStart program(home.path(), "127.0.0.1:9", start);
            // The start ends with its alert, or goes on to its start-up (which ends for want of a
            // print server).
            EXPECT_TRUE(reached("the start to end with its alert or go on to its start-up", [&] {
                return display.showsWindowOnTop(program.pid()) || program.log().contains("The start-up ends: ")
                    || program.hasEnded();
            }));
            EXPECT_TRUE(program.log().contains(row.told(told))) << program.log().toStdString();
            EXPECT_TRUE(display.showsWindowOnTop(program.pid())) << "the alert is shown until the user closes it";
            EXPECT_TRUE(display.shownWindowFitsTheScreen(program.pid())) << "the alert, with its button, fits the screen";
            EXPECT_FALSE(program.log().contains("was asked for before the program installed one"))
                << program.log().toStdString();
        }
        firstCopy.closeWriteChannel();
        firstCopy.waitForFinished(-1);
    }
}

// Puts a pipe in place of the lock file each time a process closes it, as something put there
// between a start's look at its lock and its use of it would be; from a thread of its own, from the
// moment it is made until it ends.
class LockReplacer
{
public:
    explicit LockReplacer(const QString& lock)
        : mLock(QFile::encodeName(lock))
        , mPipe(QFile::encodeName(lock + ".pipe"))
        , mName(QFile::encodeName(QFileInfo(lock).fileName()))
    {
        mWatch = ::inotify_init1(IN_CLOEXEC);
        if (mWatch < 0 || ::pipe2(mStop, O_CLOEXEC) != 0
            || ::inotify_add_watch(mWatch, QFile::encodeName(QFileInfo(lock).path()).constData(),
                                   IN_CLOSE_WRITE | IN_CLOSE_NOWRITE)
                < 0)
            return;
        mThread = std::thread([this] { replaceOnEachClose(); });
    }
    ~LockReplacer()
    {
        if (mThread.joinable()) {
            (void)!::write(mStop[1], "", 1);
            mThread.join();
        }
        for (const int fd : {mWatch, mStop[0], mStop[1]})
            if (fd >= 0)
                ::close(fd);
    }
    LockReplacer(const LockReplacer&) = delete;
    LockReplacer& operator=(const LockReplacer&) = delete;

    bool isWatching() const { return mThread.joinable(); }
    int replacements() const { return mReplacements; }

private:
    void replaceOnEachClose()
    {
        for (;;) {
            pollfd sources[] = {{mWatch, POLLIN, 0}, {mStop[0], POLLIN, 0}};
            if (::poll(sources, 2, -1) < 0 && errno != EINTR)
                return;
            if (sources[1].revents)
                return;
            alignas(inotify_event) char events[4096];
            const ssize_t length = ::read(mWatch, events, sizeof events);
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                if (event->len && mName == event->name && ::mkfifo(mPipe.constData(), 0600) == 0
                    && ::rename(mPipe.constData(), mLock.constData()) == 0)
                    ++mReplacements;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

    QByteArray mLock;
    QByteArray mPipe;
    QByteArray mName;
    int mWatch = -1;
    int mStop[2] = {-1, -1};
    std::atomic<int> mReplacements = 0;
    std::thread mThread;
};

// A lock replaced by something else after the start has looked at it (a pipe put in its place each
// time a process closes it) never lets the start go on without a lock, on a session bus as without
// one: the start holds the lock it opened, or it ends naming the lock and why.
TEST_F(StartupProgramTest, aLockReplacedAfterTheStartLookedAtItIsHeldOrEndsTheStart)
{
    PrivateDisplay display;
    ASSERT_TRUE(display.isOpen()) << "no Xvfb";
    PrivateSessionBus bus;
    ASSERT_FALSE(bus.address.isEmpty()) << "no dbus-daemon";
    for (const QString& sessionBus : {QString(), bus.address}) {
        SCOPED_TRACE(sessionBus.isEmpty() ? "without a session bus" : "on a session bus");
        QTemporaryDir home;
        ASSERT_TRUE(makeProgramHome(home));
        const QString lock = home.filePath("runtime/com.varnel.Lumicraft.instance.lock");
        LockReplacer replacer(lock);
        ASSERT_TRUE(replacer.isWatching());
        ProgramStart program(home.path(), "127.0.0.1:9", {.display = display.name, .sessionBus = sessionBus});
        ASSERT_TRUE(reached("the start to end at its lock or go on to its start-up", [&] {
            return program.log().contains("The start ends: ") || program.log().contains("The start-up ends: ")
                || program.hasEnded();
        }));
        const bool endedAtItsLock
            = program.log().contains(startEnd("error_instance_lock_refused", {}, "error_instance_lock_refused_info", {lock}));
        EXPECT_TRUE(endedAtItsLock || holdsLock(home.filePath("runtime")))
            << "the lock was replaced " << replacer.replacements() << " time(s)\n"
            << program.log().toStdString();
    }
}

// A run as root that keeps a HOME it cannot use, another user's (su, or sudo keeping the
// environment) or a relative one, makes nothing there, nor does the toolkit on its behalf: the real
// program, given that HOME alone as `env -i` leaves it, goes through its start-up (on the private
// print server's printers), the consent window and its main window, each closed, to its end, and
// keeps what it keeps in its stand-in home, in its private folder.
TEST_F(StartupProgramTest, aRootRunWithAHomeItCannotUseMakesNothingThere)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "a home of another user is made by root";
    const CupsFixture& printers = CupsFixture::shared();
    ASSERT_TRUE(printers.isRunning()) << printers.errorString().toStdString();
    PrivateDisplay display;
    ASSERT_TRUE(display.isOpen()) << "no Xvfb";
    const struct
    {
        const char* name;
        const char* home;  // relative to the folder the run starts in, root's own; empty: that
                           // folder, given to another user
    } rows[] = {{"another user's HOME", ""}, {"a relative HOME", "home"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The folder the run starts in, which is the home or where a relative one would be, and
        // the run's own private runtime folder.
        QTemporaryDir startFolder;
        QTemporaryDir runtime;
        const QByteArray start = QFile::encodeName(startFolder.path());
        const bool anotherUsers = !*row.home;
        ASSERT_TRUE(!anotherUsers
                    || (::chown(start.constData(), otherUser, otherUser) == 0 && ::chmod(start.constData(), 0755) == 0));

        QProcessEnvironment environment;
        environment.insert("PATH", qEnvironmentVariable("PATH"));
        environment.insert("HOME", anotherUsers ? startFolder.path() : QString::fromLatin1(row.home));
        environment.insert("XDG_RUNTIME_DIR", runtime.path());
        environment.insert("XDG_DATA_DIRS", QStringLiteral(LUMICRAFT_SHARE_DIR ":/usr/share"));
        environment.insert("CUPS_SERVER", printers.serverAddress());
        environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + runtime.filePath("no-session-bus"));
        ProgramStart::showOn(display.name, environment);
        ProgramStart program(environment, {}, startFolder.path());

        // The consent window comes once the splash (a window without a frame) has gone, then the
        // main window.
        Window consent = 0;
        EXPECT_TRUE(reached("the consent window",
                            [&] { return (consent = display.shownFramedWindowOf(program.pid())) != 0 || program.hasEnded(); }));
        ASSERT_NE(consent, 0UL) << program.log().toStdString();
        display.askToClose(consent);
        Window main = 0;
        EXPECT_TRUE(reached("the main window", [&] {
            return (main = display.shownFramedWindowOf(program.pid(), consent)) != 0 || program.hasEnded();
        }));
        ASSERT_NE(main, 0UL) << program.log().toStdString();
        display.askToClose(main);
        ASSERT_TRUE(reached("the program's end once its main window is closed", [&] { return program.hasEnded(); }));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << program.log().toStdString();

        QStringList made;
        for (QDirIterator entry(startFolder.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                QDirIterator::Subdirectories);
             entry.hasNext();)
            made.append(entry.next());
        EXPECT_TRUE(made.isEmpty()) << made.join('\n').toStdString();
        EXPECT_TRUE(QFileInfo(runtime.filePath("varnel/home/.config/Varnel/group.com.varnel.Lumicraft.plist")).isFile());
    }
}

// A user's start that meets a settings folder another user left (an earlier run as root, mode 0700)
// tells it before the consent question it explains: once the splash has gone, the alert comes
// first; the question comes only once the alert is answered, then the main window.
TEST_F(StartupProgramTest, theSettingsOfAnotherUserAreToldBeforeTheConsentQuestion)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "a settings folder of root's in another user's home is made by root";
    const CupsFixture& printers = CupsFixture::shared();
    ASSERT_TRUE(printers.isRunning()) << printers.errorString().toStdString();
    PrivateDisplay display;
    ASSERT_TRUE(display.isOpen()) << "no Xvfb";
    const QByteArray settings = QFile::encodeName(home.filePath("config/Varnel"));
    ASSERT_TRUE(giveToUser(home.path(), otherUser));
    ASSERT_EQ(::chown(settings.constData(), 0, 0), 0);
    ASSERT_EQ(::chmod(settings.constData(), 0700), 0);
    ProgramStart program(home.path(), printers.serverAddress(), {.display = display.name, .user = otherUser});

    Window alert = 0;
    waitFor([&] { return (alert = display.shownFramedWindowOf(program.pid())) != 0 || program.hasEnded(); }, -1);
    ASSERT_NE(alert, 0UL) << program.log().toStdString();
    EXPECT_FALSE(display.showsFramelessWindowOf(program.pid())) << "a window came while the splash was still shown";
    display.pressReturn(alert);
    Window consent = 0;
    waitFor([&] { return (consent = display.shownFramedWindowOf(program.pid(), alert)) != 0 || program.hasEnded(); }, -1);
    ASSERT_NE(consent, 0UL) << program.log().toStdString();
    EXPECT_EQ(display.shownFramedWindowOf(program.pid(), consent), 0UL) << "the alert is still open beside the question";
    display.askToClose(consent);
    Window main = 0;
    waitFor([&] { return (main = display.shownFramedWindowOf(program.pid(), consent)) != 0 || program.hasEnded(); }, -1);
    ASSERT_NE(main, 0UL) << program.log().toStdString();
    display.askToClose(main);
    waitFor([&] { return program.hasEnded(); }, -1);
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.log().toStdString();
}

}  // namespace
