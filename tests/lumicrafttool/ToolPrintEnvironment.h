#pragma once

#include "BuildContentFolders.h"
#include "CupsFixture.h"
#include "KRAlertPresenter.h"
#include "KRApplicationShell.h"
#include "KRPrintAnalyticsRecorder.h"
#include "KRPrinterServices.h"
#include "KRToolPrintManager.h"
#include "KRToolPrinterManager.h"
#include "KRToolSettingManager.h"
#include "ManagerTestEnvironment.h"
#include "TestUserFolders.h"
#include "launch/ManagerPaper.h"

#include <QTemporaryDir>

#include <cups/cups.h>

#include <algorithm>
#include <memory>

// The tool's print manager over the real printer manager and the private CUPS server, its
// settings kept in the test's own folder. A test installs the alert presenter it answers with,
// then starts the tool.
class ToolPrintEnvironment : public ManagerTestEnvironment
{
protected:
    static void SetUpTestSuite()
    {
        useBuildContentFolders();
        CupsFixture::shared();
    }
    void SetUp() override
    {
        ASSERT_TRUE(fixture().isRunning()) << fixture().errorString().toStdString();
        ManagerTestEnvironment::SetUp();
        KRPrintAnalytics::install(analytics);
    }
    void TearDown() override
    {
        printManager.reset();
        settings.reset();
        KRPrinterServices::install(nullptr);
        toolPrinters.reset();
        KRPrintAnalytics::install(nullptr);
        KRAlertPresenter::install(nullptr);
        KRApplicationShell::install(nullptr);
        ManagerTestEnvironment::TearDown();
    }

    // The tool's managers as at its start; with a queue, that printer is the one selected before
    // the settings are read.
    void startTool(const QString& queue = QString())
    {
        mFacade = SimulatedPrinters::facade(QStringLiteral(CAPSBRIDGE_LIBRARY));
        toolPrinters = std::make_unique<KRToolPrinterManager>(*mFacade);
        if (!queue.isEmpty()) {
            ASSERT_TRUE(toolPrinters->selectPrinterWithName(queue, false));
        }
        KRPrinterServices::install(std::make_shared<ManagerPaper>(*toolPrinters));
        settings = std::make_unique<KRToolSettingManager>(*toolPrinters, folder.filePath("toolsetting.plist"),
                                                          LUMICRAFT_BINARY_DIR "/share/VARNEL/Lumicraft/Template/templates");
        printManager = std::make_unique<KRToolPrintManager>(*toolPrinters, *settings);
    }

    static const CupsFixture& fixture() { return CupsFixture::shared(); }

    // Every job the CUPS server has taken for the queue, printed yet or not.
    static int jobsTaken(const QString& queue)
    {
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
        cupsFreeJobs(count, jobs);
        return std::max(count, 0);
    }

    // The titles of the jobs the CUPS server has completed for the queue (passed on to its printer),
    // oldest first: what the tool sent, one job each, whatever the server's way to the printer took
    // (the printer itself may list an attempt the server made again as a job of its own).
    static QStringList completedJobTitles(const QString& queue)
    {
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_COMPLETED);
        QList<std::pair<int, QString>> completed;
        for (int index = 0; index < count; ++index) {
            if (jobs[index].state == IPP_JSTATE_COMPLETED)
                completed.append({jobs[index].id, QString::fromUtf8(jobs[index].title)});
        }
        cupsFreeJobs(count, jobs);
        std::sort(completed.begin(), completed.end());
        QStringList titles;
        for (const auto& job : completed)
            titles << job.second;
        return titles;
    }

    TestUserFolders userFolders;
    QTemporaryDir folder;
    std::shared_ptr<KRPrintAnalyticsRecorder> analytics = std::make_shared<KRPrintAnalyticsRecorder>();
    std::unique_ptr<KRToolPrinterManager> toolPrinters;
    std::unique_ptr<KRToolSettingManager> settings;
    std::unique_ptr<KRToolPrintManager> printManager;

private:
    std::unique_ptr<QorManager> mFacade;
};
