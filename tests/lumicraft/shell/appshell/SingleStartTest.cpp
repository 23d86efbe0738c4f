// The real program started with a photo while another start holds the instance lock but has not
// taken the session-bus name yet: it never takes the name itself; it hands its photo to the copy
// that takes the name, or takes lock and name once the holder has ended. A copy that is quitting
// refuses the photo, and the start says so.

#include "KRClipHandOff.h"
#include "KRInstanceChannel.h"
#include "KRLocalization.h"
#include "PrivateSessionBus.h"
#include "ProgramHome.h"
#include "WNProcessManager.h"
#include "WaitFor.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kIdentifier = QStringLiteral("com.varnel.Lumicraft");

class SingleStartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(bus.address.isEmpty()) << "no dbus-daemon";
        connection = QDBusConnection::connectToBus(bus.address, QStringLiteral("single-start"));
        ASSERT_TRUE(connection.isConnected());
        ASSERT_TRUE(makeProgramHome(home));
        QFile(photo()).open(QIODevice::WriteOnly);

        // Another start holds the lock and has not taken the name.
        holder.start(QStringLiteral("flock"), {QStringLiteral("-x"), lockPath(), QStringLiteral("cat")});
        ASSERT_TRUE(holder.waitForStarted());
        ASSERT_TRUE(waitFor([&] { return isLocked() || holder.state() == QProcess::NotRunning; }, -1));
        ASSERT_TRUE(isLocked());
    }
    void TearDown() override
    {
        for (QProcess* process : {&program, &holder}) {
            process->kill();
            process->waitForFinished();
        }
        QDBusConnection::disconnectFromBus(connection.name());
    }

    QString photo() const { return home.filePath("b.png"); }
    QString lockPath() const { return home.filePath("runtime/" + kIdentifier + ".instance.lock"); }
    bool isLocked() const
    {
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", home.filePath("runtime").toUtf8());
        const bool locked = WNProcessManager::isAppRunningWithIdentifier(kIdentifier);
        qputenv("XDG_RUNTIME_DIR", saved);
        return locked;
    }
    // The program with the photo, on the test's bus, runtime and settings folders, offscreen.
    void startProgram()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.address);
        environment.insert("HOME", home.path());
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("XDG_DATA_HOME", home.filePath("data"));
        environment.insert("XDG_CACHE_HOME", home.filePath("cache"));
        environment.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
        environment.insert("XDG_DATA_DIRS", QStringLiteral(LUMICRAFT_SHARE_DIR ":/usr/share"));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("CUPS_SERVER", "127.0.0.1:9");  // a port where nothing listens
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(LUMICRAFT_PROGRAM), {photo()});
    }
    QByteArray log()
    {
        programLog += program.readAllStandardError();
        return programLog;
    }
    // The process that owns the program's name; 0 for none.
    qint64 nameOwner() const
    {
        const auto pid = connection.interface()->servicePid(QLatin1String(KRClipHandOff::kApplicationService));
        return pid.isValid() ? qint64(pid.value()) : 0;
    }
    // Until the program waits for the lock's holder, or took the name, or ended: whether it waits.
    bool programWaitsForTheHolder()
    {
        const QByteArray waiting = "waits for the holder of the instance lock to take the session-bus name";
        waitFor([&] { return log().contains(waiting) || nameOwner() != 0 || program.state() == QProcess::NotRunning; }, -1);
        return log().contains(waiting) && nameOwner() == 0;
    }

    PrivateSessionBus bus;
    QDBusConnection connection = QDBusConnection(QString());
    QTemporaryDir home;
    QProcess holder;
    QProcess program;
    QByteArray programLog;
};

TEST_F(SingleStartTest, aStartHandsItsPhotoToTheLockHolderOnceThatTakesTheName)
{
    startProgram();
    ASSERT_TRUE(programWaitsForTheHolder()) << log().toStdString();

    // The holder takes the name: the photo is handed to it.
    KRInstanceChannel running;
    QList<QStringList> handed;
    QObject::connect(&running, &KRInstanceChannel::openRequested,
                     [&](const QStringList& requests) { handed.append(requests); });
    ASSERT_EQ(running.claim({}, connection), KRInstanceChannel::Owner);
    ASSERT_TRUE(waitFor([&] { return program.state() == QProcess::NotRunning && !handed.isEmpty(); }, -1))
        << log().toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(handed, QList<QStringList>{{photo()}});
}

TEST_F(SingleStartTest, aStartTakesLockAndNameWhenTheHolderEndsWithoutTakingTheName)
{
    startProgram();
    ASSERT_TRUE(programWaitsForTheHolder()) << log().toStdString();

    holder.closeWriteChannel();  // the holder ends
    ASSERT_TRUE(waitFor([&] { return nameOwner() != 0 || program.state() == QProcess::NotRunning; }, -1));
    EXPECT_EQ(nameOwner(), program.processId()) << log().toStdString();
    EXPECT_TRUE(isLocked());
    // Its start-up goes past the check of a running copy, to the print server, which is not running.
    const QByteArray ended = "The start-up ends: ";
    waitFor([&] { return log().contains(ended) || program.state() == QProcess::NotRunning; }, -1);
    EXPECT_TRUE(log().contains(ended + KRLocalizedString(QStringLiteral("error_print_server_not_running")).toUtf8()))
        << log().toStdString();
}

TEST_F(SingleStartTest, aCopyThatIsQuittingRefusesThePhotoAndTheStartSaysSo)
{
    KRInstanceChannel running;
    int handed = 0;
    QObject::connect(&running, &KRInstanceChannel::openRequested, [&] { ++handed; });
    running.setIsQuitting([] { return true; });
    ASSERT_EQ(running.claim({}, connection), KRInstanceChannel::Owner);

    startProgram();
    const QByteArray told = "The running copy is quitting";
    ASSERT_TRUE(waitFor([&] { return log().contains(told) || program.state() == QProcess::NotRunning; }, -1));
    EXPECT_TRUE(log().contains(told)) << log().toStdString();
    QCoreApplication::processEvents();
    EXPECT_EQ(handed, 0);
}

}  // namespace
