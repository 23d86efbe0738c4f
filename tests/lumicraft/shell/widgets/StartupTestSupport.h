/*
 * Gives start-up tests a fixture that redirects the process's environment and installed services
 * to test doubles, together with a thread-safe log and a server that holds its answers back. The
 * recorders and the fixture's printer callback append to one log, so a test reads from a single
 * list which later stages ran and in what order. SetUp saves the environment variables before it
 * changes them and installs services that point at the fixture's members; TearDown uninstalls
 * those services and then puts the variables back. The printer managers are function-local statics
 * and so outlive the single test.
 */
#pragma once

#include "CupsFixture.h"
#include "KRAlertController.h"
#include "KRApplicationShellStandIn.h"
#include "KRContentsManager.h"
#include "KRInformationServices.h"
#include "KRLocalization.h"
#include "network/KRNetworkEnvironment.h"
#include "KRPrinterManager.h"
#include "KRStartupChecks.h"
#include "download/KRTemplateUpdateServices.h"
#include "ScriptedAlertPresenter.h"
#include "SimulatedPrinters.h"
#include "TestHttpServer.h"
#include "WaitFor.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <future>

// What the later parts were asked during a start-up, in order, from any thread.
class StartupLog
{
public:
    void append(const QString& entry)
    {
        QMutexLocker lock(&mMutex);
        mEntries.append(entry);
    }
    // Returns a copy made under the lock, so a test can walk through it while other threads go on
    // appending.
    QStringList entries()
    {
        QMutexLocker lock(&mMutex);
        return mEntries;
    }
    void clear()
    {
        QMutexLocker lock(&mMutex);
        mEntries.clear();
    }

private:
    QMutex mMutex;
    QStringList mEntries;
};

class RecordingTemplateUpdates : public KRTemplateUpdateServices
{
public:
    explicit RecordingTemplateUpdates(StartupLog& log)
        : mLog(log)
    {
    }
    void confirmTemplateUpdate() override { mLog.append(QStringLiteral("update check")); }

private:
    // The log must outlive the recorder; the fixture owns it and uninstalls the recorder in
    // TearDown, before its members are destroyed.
    StartupLog& mLog;
};

class RecordingInformation : public KRInformationServices
{
public:
    explicit RecordingInformation(StartupLog& log)
        : mLog(log)
    {
    }
    void loadInformation() override { mLog.append(QStringLiteral("notices")); }

private:
    StartupLog& mLog;
};

// A loopback server that accepts every connection on the given paths and never answers while it lives.
class SilentServer
{
public:
    explicit SilentServer(const QList<QByteArray>& paths)
    {
        // Each handler holds a copy of the shared future, so a single set_value wakes all the
        // waiting requests at once.
        const std::shared_future<void> released = mRelease.get_future().share();
        for (const QByteArray& path : paths)
            server.setHandler(path, [released](const TestHttpServer::Request&) {
                released.wait();
                return TestHttpServer::Reply::withStatus(503);
            });
    }
    // The body runs before the members are destroyed, so blocked handlers are let go while the
    // server still exists.
    ~SilentServer() { mRelease.set_value(); }

    TestHttpServer server;

private:
    std::promise<void> mRelease;
};

// Each test runs the program's start-up in a home of its own: user data, settings, the private
// runtime folder (with the instance lock) below one temporary folder; the build's built-in content
// as the application resources and the machine-wide folder; the private CUPS server's printers; no
// network; alerts answered without a screen and the application's end recorded.
class StartupHome : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { CupsFixture::shared(); }

    void SetUp() override
    {
        // Checked first: a failure returns before any variable is changed, and TearDown then finds
        // mSaved empty and restores nothing.
        ASSERT_TRUE(CupsFixture::shared().isRunning()) << CupsFixture::shared().errorString().toStdString();
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "XDG_RUNTIME_DIR"})
            mSaved.append({name, qgetenv(name)});
        // Links in the temporary folder's path are resolved here, so the paths built from home
        // start with a canonical prefix.
        home = QFileInfo(mFolder.path()).canonicalFilePath();
        QDir(home).mkpath(QStringLiteral("run"));
        // The XDG rules ask for a runtime folder that only its owner can use, which is mode 0700.
        QFile::setPermissions(home + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_DATA_HOME", (home + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (home + "/config").toUtf8());
        qputenv("XDG_DATA_DIRS", QByteArray(LUMICRAFT_SHARE_DIR));
        qputenv("XDG_RUNTIME_DIR", (home + "/run").toUtf8());
        QCoreApplication::setOrganizationDomain(QStringLiteral("varnel.com"));
        QCoreApplication::setApplicationName(QStringLiteral("Lumicraft"));
        QCoreApplication::setApplicationVersion(QStringLiteral(LUMICRAFT_VERSION));
        KRContentsManager::setResourcePath(QStringLiteral(LUMICRAFT_SHARE_DIR "/lumicraft"));
        KRApplicationShell::install(shell);
        KRAlertPresenter::install(presenter);
        KRNetworkEnvironment::setAvailabilityCheck([] { return false; });
        KRTemplateUpdateServices::install(std::make_shared<RecordingTemplateUpdates>(log));
        KRInformationServices::install(std::make_shared<RecordingInformation>(log));
        // Logs each time the manager is asked for, not when it is built: the manager is static and
        // is built once per process.
        environment.printerManager = [this]() -> KRPrinterManager& {
            log.append(QStringLiteral("printer"));
            return fixturePrinters();
        };
        environment.isScreenLargeEnough = [] { return true; };
        environment.now = &QDateTime::currentDateTime;
    }

    void TearDown() override
    {
        KRInformationServices::install(nullptr);
        KRTemplateUpdateServices::install(nullptr);
        KRNetworkEnvironment::setAvailabilityCheck({});
        KRAlertPresenter::install(nullptr);
        KRApplicationShell::install(nullptr);
        for (const auto& [name, value] : mSaved)
            qputenv(name, value);
    }

public:
    // The printers of the private CUPS server (no native printers).
    static KRPrinterManager& fixturePrinters()
    {
        // Statics are destroyed in reverse order, so the manager goes before the facade it was
        // built from.
        static SimulatedPrinters noNativePrinters;
        static std::unique_ptr<QorManager> facade = SimulatedPrinters::facade(QStringLiteral(CAPSBRIDGE_LIBRARY));
        static KRPrinterManager manager(*facade);
        return manager;
    }
    // A machine without any printer.
    static KRPrinterManager& noPrinters()
    {
        static SimulatedPrinters noNativePrinters;
        static std::unique_ptr<QorManager> facade = SimulatedPrinters::facade();
        static KRPrinterManager manager(*facade);
        return manager;
    }

    // The localised messages of the alerts shown so far.
    QStringList alertMessages() const
    {
        QStringList messages;
        for (const KRAlert& alert : presenter->shown)
            messages.append(alert.messageText);
        return messages;
    }
    static QString text(const char* key) { return KRLocalizedString(QString::fromLatin1(key)); }

    QString home;  // canonical
    StartupLog log;
    KRStartupChecks::Environment environment;
    // Kept here as well as installed, so a test can prepare and inspect the same object the
    // program uses.
    std::shared_ptr<KRApplicationShellStandIn> shell = std::make_shared<KRApplicationShellStandIn>();
    std::shared_ptr<ScriptedAlertPresenter> presenter = std::make_shared<ScriptedAlertPresenter>();

private:
    // Deleted with its contents when the fixture is destroyed, which is after TearDown has
    // restored the environment.
    QTemporaryDir mFolder;
    // The names are string literals and live as long as the program, so bare pointers are enough.
    QList<std::pair<const char*, QByteArray>> mSaved;
};
