#pragma once

// A private X display with a window manager for the tests of one program: Xvfb (a screen of the
// size given, 1280 x 800 unless told) and openbox are started before the program's main (so its Qt
// application opens on them) and stopped, by process id, when it ends. Listing the tests starts nothing. The display counts as
// started once the server says it accepts connections and a connection opens; the window manager once it has announced itself
// on the root window and mapped a window of ours. A window manager that ends while the tests run is started again.

#include <QByteArray>
#include <QFile>
#include <QString>

// After Qt's headers: Xlib's macros (Bool, Status) would break them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <initializer_list>
#include <poll.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

class XvfbDisplay
{
public:
    // screen: Xvfb's "<width>x<height>x<depth>".
    explicit XvfbDisplay(const char* screen = "1280x800x24")
    {
        QFile commandLine(QStringLiteral("/proc/self/cmdline"));
        if (commandLine.open(QIODevice::ReadOnly) && commandLine.readAll().contains("--gtest_list_tests"))
            return;
        for (int number = 91; number < 140 && !mServer; ++number) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                continue;
            const QByteArray display = ":" + QByteArray::number(number);
            // Another program may have picked the same number a moment earlier: its server or ours
            // ends at once, and only a server that owns the display reports it ready.
            if (!startServer(display, screen) || !acceptsConnections(display)) {
                stop(mServer);
                continue;
            }
            setenv("DISPLAY", display.constData(), 1);
            setenv("QT_QPA_PLATFORM", "xcb", 1);
        }
        if (!mServer)
            return;
        mHasWindowManager = startWindowManager();
        if (mHasWindowManager && pipe2(mStopPipe, O_CLOEXEC) == 0)
            mKeeper = std::thread([this] { keepWindowManager(); });
    }
    ~XvfbDisplay()
    {
        if (mKeeper.joinable()) {
            close(mStopPipe[1]);
            mKeeper.join();
            close(mStopPipe[0]);
        }
        stop(mWindowManager);
        stop(mServer);
    }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool isRunning() const { return mServer != 0; }
    bool hasWindowManager() const { return mHasWindowManager; }

private:
    // Starts the server and waits until it writes its display number to a pipe, which it does
    // once it accepts connections; the pipe closes unwritten when the server ends before that.
    bool startServer(const QByteArray& display, const char* screen)
    {
        int ready[2];
        if (pipe2(ready, O_CLOEXEC) != 0)
            return false;
        const std::string readyFd = std::to_string(ready[1]);
        mServer = spawn({"Xvfb", display.constData(), "-screen", "0", screen, "-br", "-nolisten", "tcp", "-noreset",
                         "-displayfd", readyFd.c_str()},
                        ready[1]);
        close(ready[1]);
        char answer[16];
        ssize_t got = 0;
        do {
            got = read(ready[0], answer, sizeof answer);
        } while (got < 0 && errno == EINTR);
        close(ready[0]);
        return mServer && got > 0;
    }
    static bool acceptsConnections(const QByteArray& display)
    {
        Display* connection = XOpenDisplay(display.constData());
        if (connection)
            XCloseDisplay(connection);
        return connection != nullptr;
    }
    // Starts the window manager and waits, on the root window's property changes, until it has
    // announced itself and mapped a probe window; false when it ends first (not installed, or no
    // display for it).
    bool startWindowManager()
    {
        Display* connection = XOpenDisplay(nullptr);
        if (!connection)
            return false;
        XSelectInput(connection, DefaultRootWindow(connection), PropertyChangeMask);
        // A window manager that ended leaves its announcement behind.
        XDeleteProperty(connection, DefaultRootWindow(connection), XInternAtom(connection, "_NET_SUPPORTING_WM_CHECK", False));
        XSync(connection, False);
        mWindowManager = spawn({"openbox", "--sm-disable"});
        const int ended = mWindowManager ? processEndFd(mWindowManager) : -1;
        bool announced = false;
        while (ended >= 0 && !(announced = windowManagerRuns(connection))) {
            pollfd events[] = {{ConnectionNumber(connection), POLLIN, 0}, {ended, POLLIN, 0}};
            if (XPending(connection) == 0 && poll(events, 2, -1) < 0 && errno != EINTR)
                break;
            if (events[1].revents)
                break;
            while (XPending(connection) > 0) {
                XEvent event;
                XNextEvent(connection, &event);
            }
        }
        announced = announced && managesAWindow(connection, ended);
        if (ended >= 0)
            close(ended);
        XCloseDisplay(connection);
        return announced;
    }
    // Whether the window manager manages a window mapped now. A request that reaches openbox while
    // it starts can stay in its queue until some later event wakes it, so a window the tests show
    // at once might never appear: the display is ready once a probe window of ours has been
    // mapped, and while waiting, a property change on the root window wakes the manager.
    static bool managesAWindow(Display* connection, int ended)
    {
        const Window root = DefaultRootWindow(connection);
        const Window probe = XCreateSimpleWindow(connection, root, 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(connection, probe, StructureNotifyMask);
        XMapWindow(connection, probe);
        XFlush(connection);
        const Atom nudge = XInternAtom(connection, "_LUMICRAFT_TEST_NUDGE", False);
        bool mapped = false;
        while (!mapped) {
            pollfd events[] = {{ConnectionNumber(connection), POLLIN, 0}, {ended, POLLIN, 0}};
            if (XPending(connection) == 0) {
                const int ready = poll(events, 2, 100);
                if (ready < 0 && errno != EINTR)
                    break;
                if (events[1].revents)
                    break;
                if (ready == 0) {
                    XChangeProperty(connection, root, nudge, XA_CARDINAL, 32, PropModeReplace, nullptr, 0);
                    XFlush(connection);
                }
            }
            while (XPending(connection) > 0) {
                XEvent event;
                XNextEvent(connection, &event);
                mapped = mapped || (event.type == MapNotify && event.xmap.window == probe);
            }
        }
        XDestroyWindow(connection, probe);
        XDeleteProperty(connection, root, nudge);
        XSync(connection, False);
        return mapped;
    }
    // Starts the window manager again whenever it ends, until the display is stopped.
    void keepWindowManager()
    {
        for (;;) {
            const int ended = processEndFd(mWindowManager);
            if (ended < 0)
                return;
            pollfd events[] = {{ended, POLLIN, 0}, {mStopPipe[0], POLLIN, 0}};
            while (poll(events, 2, -1) < 0 && errno == EINTR) {
            }
            close(ended);
            if (events[1].revents || !events[0].revents)
                return;
            waitpid(mWindowManager, nullptr, 0);
            mWindowManager = 0;
            if (!startWindowManager())
                return;
        }
    }
    // Starts a program; keepFd stays open in it (for the ready pipe).
    static pid_t spawn(std::initializer_list<const char*> arguments, int keepFd = -1)
    {
        std::vector<char*> argv;
        for (const char* argument : arguments)
            argv.push_back(const_cast<char*>(argument));
        argv.push_back(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            if (keepFd >= 0)
                fcntl(keepFd, F_SETFD, 0);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        return child > 0 ? child : 0;
    }
    // A descriptor that becomes readable when the process ends.
    static int processEndFd(pid_t process) { return int(syscall(SYS_pidfd_open, process, 0)); }
    static void stop(std::atomic<pid_t>& process)
    {
        const pid_t running = process.exchange(0);
        if (!running)
            return;
        kill(running, SIGTERM);
        waitpid(running, nullptr, 0);
    }
    // The window manager has announced itself on the root window.
    static bool windowManagerRuns(Display* display)
    {
        const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const bool found = check && XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType,
                                                       &type, &format, &count, &after, &data)
                == Success
            && count > 0;
        if (data)
            XFree(data);
        return found;
    }

    std::atomic<pid_t> mServer = 0;
    std::atomic<pid_t> mWindowManager = 0;
    bool mHasWindowManager = false;
    int mStopPipe[2] = {-1, -1};
    std::thread mKeeper;
};
