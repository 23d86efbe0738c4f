// A CUPS server that stops answering or dies, before the job is made or while it takes the
// document, or that is not there at all: the print fails within its wait and says why; a job given
// up on while the server was stopped does not stay in its queue.
#include "CupsFixture.h"
#include "KRCupsPrintJob.h"

#include <QorPrintObjects.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cups/cups.h>

#include <atomic>
#include <future>
#include <optional>
#include <csignal>
#include <memory>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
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

// A print job to the queue that waits timeoutMs at most at any one time.
struct QueueJob
{
    QueueJob(const QByteArray& queue, int timeoutMs)
        : session(QorPrintSessionCreate(), &QorPrintObjectRelease)
    {
        QorPrintSessionSetCurrentPrinter(session.get(), queue.constData());
        job.emplace(session.get(), nullptr, nullptr);
        job->setTimeoutMs(timeoutMs);
    }
    // Prints the document to the server at address on a thread of its own (the library's server
    // is per thread); true when it printed.
    bool printTo(const QByteArray& address, const QByteArray& document)
    {
        bool printed = false;
        std::thread sending([&] {
            cupsSetServer(address.constData());
            printed = job->print(document);
        });
        sending.join();
        return printed;
    }

    std::unique_ptr<QorPrintSession, int (*)(void*)> session;
    std::optional<KRCupsPrintJob> job;
};

// The states of every job the server at address keeps.
QList<ipp_jstate_t> jobStates(const QByteArray& address)
{
    const QList<QByteArray> hostAndPort = address.split(':');
    std::unique_ptr<http_t, void (*)(http_t*)> http(
        httpConnect2(hostAndPort.value(0).constData(), hostAndPort.value(1).toInt(), nullptr, AF_UNSPEC,
                     HTTP_ENCRYPTION_IF_REQUESTED, 1, 30000, nullptr),
        &httpClose);
    QList<ipp_jstate_t> states;
    cups_job_t* jobs = nullptr;
    const int count = http ? cupsGetJobs2(http.get(), &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL) : 0;
    for (int i = 0; i < count; ++i)
        states << jobs[i].state;
    cupsFreeJobs(count, jobs);
    return states;
}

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
         "Cannot connect to the print server: it is not running."},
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

// No server where the print looks for one: the user reads that the server is not running, or that
// none is found at that place or by that name.
TEST(KRCupsPrintJobFault, aServerThatIsNotThereIsNamedAsSuch)
{
    QTemporaryDir folder;
    // A port nothing listens on: taken from the system, then let go.
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(any);
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&any), sizeof(any)), 0);
    getsockname(sock, reinterpret_cast<sockaddr*>(&any), &length);
    close(sock);
    const struct
    {
        QByteArray address;
        const char* reason;
    } cases[] = {
        {"127.0.0.1:" + QByteArray::number(ntohs(any.sin_port)), "Cannot connect to the print server: it is not running."},
        {folder.filePath("cups.sock").toUtf8(), "there is no print server at"},
        {"lumicraft-no-such-print-server.invalid", "no computer is known by the name"},
    };
    for (const auto& missing : cases) {
        SCOPED_TRACE(missing.address.toStdString());
        QueueJob print("Varnel_KM50", 3000);
        EXPECT_FALSE(print.printTo(missing.address, "%PDF-1.4\n"));
        EXPECT_EQ(print.job->error().code, KRCupsPrintJob::noConnection);
        const std::string message = print.job->error().message.toStdString();
        EXPECT_NE(message.find(missing.reason), std::string::npos) << message;
    }
}

// A print given up on while the server is stopped, before the job is made or while it takes the
// document: once the server runs again, the job it made is cancelled rather than left waiting in
// the queue for a document.
TEST(KRCupsPrintJobFault, aJobGivenUpOnWhileTheServerWasStoppedIsCancelledOnceItRunsAgain)
{
    constexpr int kTimeoutMs = 1500;
    const QByteArray document = largeDocument();
    const Moment moments[] = {Moment::beforeThePrint, Moment::whileItTakesTheDocument};
    std::vector<std::future<std::unique_ptr<OwnCupsServer>>> servers;
    for (std::size_t i = 0; i < std::size(moments); ++i)
        servers.push_back(std::async(std::launch::async, [] { return std::make_unique<OwnCupsServer>(); }));
    for (std::size_t i = 0; i < std::size(moments); ++i) {
        SCOPED_TRACE(moments[i] == Moment::beforeThePrint ? "stopped before the job is made" : "stopped while it takes the document");
        const std::unique_ptr<OwnCupsServer> server = servers[i].get();
        ASSERT_TRUE(server->isRunning());
        QueueJob print(server->queue(), kTimeoutMs);
        bool printed = true;
        std::thread sending;
        if (moments[i] == Moment::beforeThePrint) {
            server->signal(SIGSTOP);
            printed = print.printTo(server->address(), document);
        } else {
            std::atomic<bool> finished = false;
            sending = std::thread([&] {
                printed = print.printTo(server->address(), document);
                finished = true;
            });
            while (!server->isReceiving() && !finished)
                QThread::msleep(2);
            server->signal(SIGSTOP);
            sending.join();
        }
        ASSERT_FALSE(printed);
        EXPECT_NE(print.job->error().message.indexOf("stopped answering"), -1) << print.job->error().message.toStdString();
        server->signal(SIGCONT);

        // The job appears (or has appeared) and ends; it ends cancelled.
        QList<ipp_jstate_t> states = jobStates(server->address());
        while (states.isEmpty() || std::any_of(states.cbegin(), states.cend(), [](ipp_jstate_t state) {
                   return state < IPP_JSTATE_CANCELED;
               })) {
            QThread::msleep(20);
            states = jobStates(server->address());
        }
        EXPECT_EQ(states, QList<ipp_jstate_t>{IPP_JSTATE_CANCELED});
    }
}
