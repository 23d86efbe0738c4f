// A CUPS server that stops answering or dies while it receives the document: the print fails
// within its time limit and says why.
#include "KRCupsPrintJob.h"

#include <QorPrintObjects.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <cups/cups.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A CUPS server with the fixture's printers, of this test alone, so it can be stopped or killed.
class OwnCupsServer
{
public:
    OwnCupsServer()
    {
        char folder[] = "/tmp/lumicraft-cups-own-XXXXXX";
        if (!mkdtemp(folder))
            return;
        chmod(folder, 0755);
        mFolder = QString::fromLocal8Bit(folder);
        QProcess::execute(LUMICRAFT_CUPS_FIXTURE_SCRIPT, {"start", mFolder, "--owner", QString::number(getpid())});
        QFile environment(mFolder + "/fixture.env");
        if (environment.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : environment.readAll().split('\n')) {
                if (line.startsWith("CUPS_SERVER="))
                    mAddress = line.mid(12);
                if (line.startsWith("PHOTO_QUEUE="))
                    mQueue = line.mid(12);
            }
        }
        QFile pids(mFolder + "/pids");
        if (pids.open(QIODevice::ReadOnly))
            mServerPid = pids.readLine().trimmed().toInt();  // the server is started first
    }
    ~OwnCupsServer()
    {
        if (mServerPid > 0)
            kill(mServerPid, SIGCONT);
        if (!mFolder.isEmpty()) {
            QProcess::execute(LUMICRAFT_CUPS_FIXTURE_SCRIPT, {"stop", mFolder});
            QDir(mFolder).removeRecursively();
        }
    }
    bool isRunning() const { return mServerPid > 0 && !mAddress.isEmpty(); }
    QByteArray address() const { return mAddress; }
    QByteArray queue() const { return mQueue; }
    void signal(int number) const { kill(mServerPid, number); }
    // Whether the server has begun to keep a document it is receiving.
    bool isReceiving() const
    {
        const QFileInfoList files = QDir(mFolder + "/spool/tmp").entryInfoList(QDir::Files);
        return std::any_of(files.cbegin(), files.cend(), [](const QFileInfo& file) { return file.size() > 0; });
    }

private:
    QString mFolder;
    QByteArray mAddress;
    QByteArray mQueue;
    pid_t mServerPid = 0;
};

// A document far larger than what the connection buffers, so its sending is under way for a while.
QByteArray largeDocument()
{
    QByteArray document("%PDF-1.4\n");
    document.append(QByteArray(64 * 1024 * 1024, 'x'));
    return document;
}

struct Fault
{
    const char* name;
    int signal;
    const char* reason;
};

}  // namespace

TEST(KRCupsPrintJobFault, aServerThatStopsOrDiesMidJobFailsInTimeAndSaysWhy)
{
    constexpr int kTimeoutMs = 3000;
    const QByteArray document = largeDocument();
    for (const Fault& fault : {Fault{"stopped", SIGSTOP, "stopped answering"}, Fault{"killed", SIGKILL, "connection to the print server was lost"}}) {
        SCOPED_TRACE(fault.name);
        OwnCupsServer server;
        ASSERT_TRUE(server.isRunning());
        cupsSetServer(server.address().constData());
        std::unique_ptr<QorPrintSession, int (*)(void*)> session(QorPrintSessionCreate(), &QorPrintObjectRelease);
        QorPrintSessionSetCurrentPrinter(session.get(), server.queue().constData());
        KRCupsPrintJob job(session.get(), nullptr, nullptr);
        job.setTimeoutMs(kTimeoutMs);

        bool printed = true;
        qint64 failedAfterMs = 0;
        std::thread sending([&] {
            cupsSetServer(server.address().constData());
            QElapsedTimer clock;
            clock.start();
            printed = job.print(document);
            failedAfterMs = clock.elapsed();
        });
        QElapsedTimer waiting;
        waiting.start();
        while (!server.isReceiving() && waiting.elapsed() < 60000)
            QThread::msleep(5);
        EXPECT_TRUE(server.isReceiving());
        server.signal(fault.signal);
        sending.join();
        cupsSetServer(nullptr);

        EXPECT_FALSE(printed);
        // A server killed while it takes the job may not have answered its creation yet.
        EXPECT_TRUE(job.error().code == KRCupsPrintJob::documentRefused || job.error().code == KRCupsPrintJob::jobNotMade)
            << job.error().code;
        EXPECT_LT(failedAfterMs, 60000 + 2 * kTimeoutMs);
        const std::string message = job.error().message.toStdString();
        EXPECT_NE(message.find(fault.reason), std::string::npos) << message;
    }
}
