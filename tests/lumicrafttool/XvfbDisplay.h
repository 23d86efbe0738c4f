#pragma once

// A private X display with a window manager for the tests of one program: Xvfb and openbox are
// started before the program's main (so its Qt application opens on them) and stopped, by
// process id, when it ends. Listing the tests starts nothing.

#include <X11/Xlib.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QThread>

#include <csignal>
#include <initializer_list>
#include <vector>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

class XvfbDisplay
{
public:
    XvfbDisplay()
    {
        QFile commandLine(QStringLiteral("/proc/self/cmdline"));
        if (commandLine.open(QIODevice::ReadOnly) && commandLine.readAll().contains("--gtest_list_tests"))
            return;
        for (int number = 91; number < 140 && !mServer; ++number) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                continue;
            const QByteArray display = ":" + QByteArray::number(number);
            mServer = spawn({"Xvfb", display.constData(), "-screen", "0", "1280x800x24", "-br", "-nolisten", "tcp"});
            // Another program may have picked the same number a moment earlier: the display is ours
            // only when the lock names our server (the other one's server ends at once).
            const auto ours = [&] {
                return lockHolder(number) == mServer && QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number));
            };
            if (!waitUntil([&] { return ours() || !alive(mServer); }) || !ours()) {
                stop(mServer);
                continue;
            }
            setenv("DISPLAY", display.constData(), 1);
            setenv("QT_QPA_PLATFORM", "xcb", 1);
        }
        if (!mServer)
            return;
        mWindowManager = spawn({"openbox", "--sm-disable"});
        mHasWindowManager = waitUntil([] { return windowManagerRuns(); });
    }
    ~XvfbDisplay()
    {
        stop(mWindowManager);
        stop(mServer);
    }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool isRunning() const { return mServer != 0; }
    bool hasWindowManager() const { return mHasWindowManager; }

private:
    static pid_t spawn(std::initializer_list<const char*> arguments)
    {
        std::vector<char*> argv;
        for (const char* argument : arguments)
            argv.push_back(const_cast<char*>(argument));
        argv.push_back(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            execvp(argv[0], argv.data());
            _exit(127);
        }
        return child > 0 ? child : 0;
    }
    // The process id the X server holding the display's lock wrote into it.
    static pid_t lockHolder(int number)
    {
        QFile lock(QStringLiteral("/tmp/.X%1-lock").arg(number));
        return lock.open(QIODevice::ReadOnly) ? lock.readAll().trimmed().toInt() : 0;
    }
    // Looks without reaping, so stop() still waits for the process it signals.
    static bool alive(pid_t process)
    {
        siginfo_t info{};
        return process && waitid(P_PID, process, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
    }
    static void stop(pid_t& process)
    {
        if (!process)
            return;
        kill(process, SIGTERM);
        waitpid(process, nullptr, 0);
        process = 0;
    }
    template<typename Condition>
    static bool waitUntil(Condition condition)
    {
        for (int tries = 0; tries < 100; ++tries) {
            if (condition())
                return true;
            QThread::msleep(50);
        }
        return false;
    }
    // The window manager has announced itself on the root window.
    static bool windowManagerRuns()
    {
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            return false;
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
        XCloseDisplay(display);
        return found;
    }

    pid_t mServer = 0;
    pid_t mWindowManager = 0;
    bool mHasWindowManager = false;
};
