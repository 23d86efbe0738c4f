#pragma once

// A private Wayland compositor for a test: weston on its headless back end (drawing with its own
// software renderer, so that its screenshots hold what the clients drew), started by the
// constructor in a runtime folder of its own and stopped, by process id, by the destructor. Its
// screenshots are taken through its own screenshot client, as from outside the program drawn.

#include "WaitFor.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

class WestonDisplay
{
public:
    WestonDisplay()
    {
        if (!mRuntime.isValid()) {
            mError = QStringLiteral("no runtime folder");
            return;
        }
        QFile::setPermissions(mRuntime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), mRuntime.path());
        mCompositor.setProcessEnvironment(environment);
        mCompositor.setProcessChannelMode(QProcess::MergedChannels);
        // --debug offers the screenshot protocol; no idle time: the screen never locks.
        mCompositor.start(QStringLiteral("weston"),
                          {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-pixman"),
                           QStringLiteral("--socket=") + kSocket, QStringLiteral("--width=1280"),
                           QStringLiteral("--height=1000"), QStringLiteral("--idle-time=0"), QStringLiteral("--debug")});
        const QString socket = QDir(mRuntime.path()).filePath(kSocket);
        if (!waitFor([&] { return QFileInfo::exists(socket) || mCompositor.state() == QProcess::NotRunning; }, 30000)
            || !QFileInfo::exists(socket))
            mError = QStringLiteral("weston did not start: ") + QString::fromLocal8Bit(mCompositor.readAll());
    }
    ~WestonDisplay()
    {
        mCompositor.terminate();
        mCompositor.waitForFinished(10000);
    }
    WestonDisplay(const WestonDisplay&) = delete;
    WestonDisplay& operator=(const WestonDisplay&) = delete;

    bool isRunning() const { return mError.isEmpty(); }
    QString errorString() const { return mError; }
    // The environment of a Qt program that opens its windows on this compositor.
    QProcessEnvironment clientEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), mRuntime.path());
        // The whole path: the program may set a runtime folder of its own.
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QDir(mRuntime.path()).filePath(kSocket));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        return environment;
    }

    // In a client of the compositor (its environment as above): the compositor's picture of its
    // screen, taken while this program's main loop runs; a null picture and why, when the screenshot
    // client fails.
    static QImage screenshot(QString* error)
    {
        QTemporaryDir folder;
        QProcess shooter;
        shooter.setWorkingDirectory(folder.path());
        shooter.setProcessChannelMode(QProcess::MergedChannels);
        shooter.start(QStringLiteral("weston-screenshooter"), {});
        const bool ended = waitFor([&] { return shooter.state() == QProcess::NotRunning; }, 30000);
        const QStringList taken = QDir(folder.path()).entryList({QStringLiteral("*.png")});
        if (ended && !taken.isEmpty())
            return QImage(QDir(folder.path()).filePath(taken.first()));
        *error = QStringLiteral("weston-screenshooter %1, exit code %2: %3")
                     .arg(ended ? QStringLiteral("ended") : QStringLiteral("did not end in 30 s"))
                     .arg(shooter.exitCode())
                     .arg(QString::fromLocal8Bit(shooter.readAll()) + shooter.errorString());
        return {};
    }

private:
    static constexpr char kSocket[] = "wayland-lumicraft-test";

    QTemporaryDir mRuntime;
    QProcess mCompositor;
    QString mError;
};
