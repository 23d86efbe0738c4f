// A CUPS server that stops answering or dies, before the job is made or while it takes the
// document: the print fails within its wait and says why.
#include "CupsFixture.h"
#include "KRCupsPrintJob.h"

#include <QorPrintObjects.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <cups/cups.h>

#include <atomic>
#include <future>
#include <csignal>
#include <memory>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the fixture script; what it prints is not needed here.
void runFixtureScript(const QStringList& arguments)
{
    QProcess script;
    script.setStandardOutputFile(QProcess::nullDevice());
    script.start(QStringLiteral(LUMICRAFT_CUPS_FIXTURE_SCRIPT), arguments);
    script.waitForFinished(-1);
}

// A CUPS server with the fixture's photo printer, of this test alone, so it can be stopped or killed.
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
        runFixtureScript({"start", mFolder, "--photo-printer-only", "--owner", QString::number(getpid())});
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
        if (!mFolder.isEmpty())
            CupsFixture::stopInBackground(mFolder);
    }
    bool isRunning() const { return mServerPid > 0 && !mAddress.isEmpty(); }
    QByteArray address() const { return mAddress; }
    QByteArray queue() const { return mQueue; }
    void signal(int number) const { kill(mServerPid, number); }
    // Waits until a killed server has ended and its sockets are closed: it is gone, or left as a
    // zombie for its parent to collect.
    void waitUntilEnded() const
    {
        for (;;) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(mServerPid));
            if (!stat.open(QIODevice::ReadOnly))
                return;
            const QByteArray fields = stat.readAll();
            const qsizetype nameEnd = fields.lastIndexOf(')');
            if (nameEnd < 0 || fields.mid(nameEnd + 2, 1) == "Z")
                return;
            QThread::msleep(2);
        }
    }
    // Whether the server has begun to keep a document it is receiving: it writes a request's
    // body to its request folder under a name of eight hex digits while the body arrives.
    bool isReceiving() const
    {
        static const QRegularExpression requestBody(QStringLiteral("^[0-9a-f]{8}$"));
        const QFileInfoList files = QDir(mFolder + "/spool").entryInfoList(QDir::Files);
        return std::any_of(files.cbegin(), files.cend(),
                           [](const QFileInfo& file) { return requestBody.match(file.fileName()).hasMatch() && file.size() > 0; });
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

enum class Moment { beforeThePrint, whileItTakesTheDocument };

struct Fault
{
    const char* name;
    int signal;
    Moment moment;
    int code;
    const char* reason;
};

}  // namespace

TEST(KRCupsPrintJobFault, aServerThatStopsOrDiesFailsThePrintWithinItsWaitAndSaysWhy)
{
    constexpr int kTimeoutMs = 3000;
    const QByteArray document = largeDocument();
    const Fault faults[] = {
        {"stopped before the job is made", SIGSTOP, Moment::beforeThePrint, KRCupsPrintJob::jobNotMade, "stopped answering"},
        {"killed before the job is made", SIGKILL, Moment::beforeThePrint, KRCupsPrintJob::noConnection,
         "Cannot connect to the print server"},
        {"stopped while it takes the document", SIGSTOP, Moment::whileItTakesTheDocument, KRCupsPrintJob::documentRefused,
         "stopped answering"},
        {"killed while it takes the document", SIGKILL, Moment::whileItTakesTheDocument, KRCupsPrintJob::documentRefused,
         "connection to the print server was lost"},
    };
    // Each fault has a server of its own; their starts take seconds each and run side by side.
    std::vector<std::future<std::unique_ptr<OwnCupsServer>>> servers;
    for (std::size_t i = 0; i < std::size(faults); ++i)
        servers.push_back(std::async(std::launch::async, [] { return std::make_unique<OwnCupsServer>(); }));
    for (std::size_t i = 0; i < std::size(faults); ++i) {
        const Fault& fault = faults[i];
        SCOPED_TRACE(fault.name);
        const std::unique_ptr<OwnCupsServer> ownServer = servers[i].get();
        OwnCupsServer& server = *ownServer;
        ASSERT_TRUE(server.isRunning());
        std::unique_ptr<QorPrintSession, int (*)(void*)> session(QorPrintSessionCreate(), &QorPrintObjectRelease);
        QorPrintSessionSetCurrentPrinter(session.get(), server.queue().constData());
        KRCupsPrintJob job(session.get(), nullptr, nullptr);
        job.setTimeoutMs(kTimeoutMs);

        if (fault.moment == Moment::beforeThePrint) {
            server.signal(fault.signal);
            if (fault.signal == SIGKILL)
                server.waitUntilEnded();
        }
        bool printed = true;
        std::atomic<bool> finished = false;
        QElapsedTimer sinceTheFault;
        sinceTheFault.start();
        std::thread sending([&] {
            cupsSetServer(server.address().constData());  // the library's server is per thread
            printed = job.print(document);
            finished = true;
        });
        bool faultCameBeforeTheEnd = true;
        if (fault.moment == Moment::whileItTakesTheDocument) {
            while (!server.isReceiving() && !finished)
                QThread::msleep(2);
            faultCameBeforeTheEnd = !finished;
            server.signal(fault.signal);
            sinceTheFault.restart();
        }
        sending.join();
        const qint64 failedAfterMs = sinceTheFault.elapsed();

        ASSERT_TRUE(faultCameBeforeTheEnd) << job.error().message.toStdString();

        EXPECT_FALSE(printed);
        EXPECT_EQ(job.error().code, fault.code);
        // One wait runs out at most, besides the library's one-second wait for the server's
        // go-ahead to send a request's body.
        EXPECT_LT(failedAfterMs, kTimeoutMs + 1000 + 1500);
        const std::string message = job.error().message.toStdString();
        EXPECT_NE(message.find(fault.reason), std::string::npos) << message;
    }
}
