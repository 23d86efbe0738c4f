#pragma once

#include "KRConfig.h"
#include "KRPrinterManager.h"
#include "KRSettings.h"
#include "SimulatedPrinters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cups/cups.h>

// Each test runs on a configuration suite of its own, with no default print queue, and makes its
// managers over the simulated native printers it describes.
class ManagerTestEnvironment : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(printers.isLoaded());
        mSavedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", mConfigFolder.path().toUtf8());
        qunsetenv("LPDEST");
        qunsetenv("PRINTER");
        if (qEnvironmentVariableIsEmpty("CUPS_SERVER")) {
            // Nothing answers here, so there is no server default either.
            qputenv("CUPS_SERVER", "127.0.0.1:1");
            cupsSetServer(nullptr);
        }
    }
    void TearDown() override
    {
        manager.reset();
        mFacade.reset();
        qputenv("XDG_CONFIG_HOME", mSavedConfig);
    }

    // A new manager on a new SDK instance, as at a start of the application; the previous one ends.
    KRPrinterManager& start(const QString& driverlessLibrary = QString())
    {
        manager.reset();
        mFacade = SimulatedPrinters::facade(driverlessLibrary);
        manager = std::make_unique<KRPrinterManager>(*mFacade);
        return *manager;
    }
    QorManager& facade() { return *mFacade; }

    static void rememberQueue(const QString& queue)
    {
        auto settings = KRConfig::settings();
        settings->setQueueName(queue);
        KRConfig::setSettings(settings);
    }
    static QList<int64_t> values(const KRPrinterInfo::Choices& choices)
    {
        QList<int64_t> result;
        for (const QorSettingData& choice : choices.value_or(QList<QorSettingData>()))
            result << choice.value();
        return result;
    }
    static int64_t valueOf(const KRPrinterInfo::Choice& choice) { return choice ? choice->value() : -1; }

    SimulatedPrinters printers;
    std::unique_ptr<KRPrinterManager> manager;

private:
    std::unique_ptr<QorManager> mFacade;
    QTemporaryDir mConfigFolder;
    QByteArray mSavedConfig;
};
