/*
 * Runs a CUPS server with simulated printers through a script, points this process at it, and
 * reads back what the printers received. The script leaves its results as key=value lines in a
 * fresh folder, and the server address, queue names, printer URIs and spool folders are looked up
 * from them. A test prints to a queue and then collects the documents from the spool folder and
 * the job attributes over IPP, the two matched by job id. The shared fixture starts on first use
 * and is stopped when the process exits.
 */
#include "CupsFixture.h"

#include <QDir>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>

#include <cups/cups.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the fixture script with the given arguments, its output appended to logPath; answers
// whether it succeeded. A detached script runs on in a session of its own, not waited for (and
// the answer is whether it could be started).
bool runScript(const std::vector<std::string>& arguments, const std::string& logPath, bool detached = false)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // The actions run in the order they were added, so standard output is already the log when
    // standard error is made a copy of it.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // Nothing else of the test program reaches the script and what it starts.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    std::vector<std::string> all;
    // With --fork, setsid leaves the script to a child and returns at once, so the wait below is
    // short.
    if (detached)
        all = {"setsid", "--fork"};
    all.push_back(LUMICRAFT_CUPS_FIXTURE_SCRIPT);
    all.insert(all.end(), arguments.begin(), arguments.end());
    // The pointers lead into the strings of "all", which must not change from here until the
    // spawn.
    std::vector<char*> argv;
    for (std::string& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    // Answers an error number directly and does not report through errno.
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    // A signal can interrupt the wait, which is then taken up again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

CupsFixture& CupsFixture::shared()
{
    // Made once, on the first call. The object is never deleted, so stopShared() can still use it
    // while the process is exiting.
    static CupsFixture* fixture = [] {
        auto* created = new CupsFixture;
        std::atexit(stopShared);
        return created;
    }();
    return *fixture;
}

CupsFixture::CupsFixture()
{
    start();
}

void CupsFixture::stopShared()
{
    shared().stop();
}

// If the second try fails as well, mError holds its reason and mRunning stays false.
void CupsFixture::start()
{
    // The server or a simulated printer can crash while the queues are made (CUPS 2.4 does, rarely):
    // a second start in a fresh folder gets past it, and the first failure stays in the output.
    if (startOnce())
        return;
    std::fprintf(stderr, "CUPS fixture: starting again after: %s\n", qPrintable(mError));
    QDir(mFolder).removeRecursively();
    mFolder.clear();
    startOnce();
}

bool CupsFixture::startOnce()
{
    // mkdtemp() writes the final name over the X characters, so this has to be a writable array
    // and not a pointer to a literal.
    char folderTemplate[] = "/tmp/lumicraft-cups-XXXXXX";
    if (!mkdtemp(folderTemplate)) {
        mError = QStringLiteral("cannot make a folder for the CUPS fixture");
        return false;
    }
    // The server runs its filters as another user, who must reach the folder.
    chmod(folderTemplate, 0755);
    // Set before the script runs, so that stop() knows the folder even when the start fails.
    mFolder = QString::fromLocal8Bit(folderTemplate);

    const std::string folder = folderTemplate;
    const std::string log = folder + "/start.log";
    // Blocks until the script ends. On failure its log becomes the error text.
    if (!runScript({"start", folder, "--owner", std::to_string(getpid())}, log)) {
        mError = readText(QString::fromStdString(log));
        return false;
    }

    const QString environment = readText(mFolder + QStringLiteral("/fixture.env"));
    for (const QString& line : environment.split(u'\n', Qt::SkipEmptyParts))
        mValues.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    mServer = value(QStringLiteral("CUPS_SERVER"));
    mQueues = value(QStringLiteral("QUEUES")).split(u' ', Qt::SkipEmptyParts);
    if (mServer.isEmpty()) {
        mError = QStringLiteral("the CUPS fixture wrote no server address");
        return false;
    }
    mError.clear();
    // The variable reaches programs started from here on, and cupsSetServer() sets the address for
    // libcups calls in this process.
    qputenv("CUPS_SERVER", mServer.toUtf8());
    cupsSetServer(mServer.toUtf8().constData());
    mRunning = true;
    return true;
}

void CupsFixture::stopInBackground(const QString& folder)
{
    // Detached, so the script can outlive this process at exit. Its output goes to /dev/null
    // because the folder that holds the log is being removed.
    runScript({"stop", folder.toStdString(), "--remove"}, "/dev/null", true);
}

void CupsFixture::stop()
{
    // A second call finds no folder and does nothing, so an explicit stop and the one at exit can
    // both run.
    if (mFolder.isEmpty())
        return;
    stopInBackground(mFolder);
    mFolder.clear();
    mRunning = false;
}

QString CupsFixture::value(const QString& key) const
{
    return mValues.value(key);
}

// Gives 0 when the server is not running or the file holds no number. Check for that before
// signalling, since kill() with 0 reaches the caller's own process group.
qint64 CupsFixture::serverPid() const
{
    // The script keeps the server's id alone in "pids".
    return mRunning ? readText(mFolder + QStringLiteral("/pids")).trimmed().toLongLong() : 0;
}

QString CupsFixture::printerUri(const QString& queue) const
{
    return value(QStringLiteral("URI_") + queue);
}

// Only builds the path, without checking that the file exists. It needs a started fixture, because
// stop() empties mFolder.
QString CupsFixture::ppdPath(const QString& queue) const
{
    return mFolder + QStringLiteral("/etc/ppd/") + queue + QStringLiteral(".ppd");
}

QString CupsFixture::spoolFolder(const QString& queue) const
{
    return value(QStringLiteral("SPOOL_") + queue);
}

QStringList CupsFixture::receivedFiles(const QString& queue) const
{
    const QString folder = spoolFolder(queue);
    // An unknown queue has no folder, and QDir with an empty path would list the current
    // directory.
    if (folder.isEmpty())
        return {};
    QStringList files;
    // The printer names each document "<job id>-<name>"; order by job id. Its "<job id>-<name>.prn"
    // files hold what its print command wrote, which is nothing.
    QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files);
    entries.removeIf([](const QFileInfo& entry) { return entry.suffix() == QLatin1String("prn"); });
    std::sort(entries.begin(), entries.end(), [](const QFileInfo& a, const QFileInfo& b) {
        // Compared as numbers: as text, "10-a" would come before "9-b".
        return a.fileName().section(u'-', 0, 0).toInt() < b.fileName().section(u'-', 0, 0).toInt();
    });
    for (const QFileInfo& entry : entries)
        files << entry.absoluteFilePath();
    return files;
}

// Asks the address in the queue's URI for its finished jobs. A failed connection or request gives
// an empty list, just as a queue without finished jobs does.
QList<CupsFixture::JobAttributes> CupsFixture::completedJobs(const QString& queue) const
{
    const QByteArray uri = printerUri(queue).toUtf8();
    char scheme[32], user[256], host[256], resource[256];
    int port = 0;
    if (uri.isEmpty()
        || httpSeparateURI(HTTP_URI_CODING_ALL, uri.constData(), scheme, sizeof(scheme), user, sizeof(user), host, sizeof(host),
                           &port, resource, sizeof(resource))
            < HTTP_URI_STATUS_OK)
        return {};
    // Connects to the host and port of the URI and not to the default server, giving up after 10
    // seconds.
    http_t* http = httpConnect2(host, port, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 10000, nullptr);
    if (!http)
        return {};

    ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "completed");
    // Without this, Get-Jobs answers only the URI and id of each job.
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "all");
    // cupsDoRequest() frees the request, so only the response is deleted below.
    ipp_t* response = cupsDoRequest(http, request, resource);

    QList<JobAttributes> jobs;
    JobAttributes job;
    for (ipp_attribute_t* attribute = response ? ippFirstAttribute(response) : nullptr; attribute;
         attribute = ippNextAttribute(response)) {
        // The response is one flat list in which a nameless attribute separates the groups. It
        // ends the current job, and the check for an empty one skips the separator ahead of the
        // first job.
        if (!ippGetName(attribute)) {
            if (!job.isEmpty())
                jobs << job;
            job.clear();
            continue;
        }
        if (ippGetGroupTag(attribute) != IPP_TAG_JOB)
            continue;
        char text[4096];
        ippAttributeString(attribute, text, sizeof(text));
        job.insert(QString::fromUtf8(ippGetName(attribute)), QString::fromUtf8(text));
    }
    // No separator follows the last job, so it is added here.
    if (!job.isEmpty())
        jobs << job;
    ippDelete(response);
    httpClose(http);

    std::sort(jobs.begin(), jobs.end(), [](const JobAttributes& a, const JobAttributes& b) {
        return a.value(QStringLiteral("job-id")).toInt() < b.value(QStringLiteral("job-id")).toInt();
    });
    return jobs;
}

// Asks every 250 ms, and at least once even with a timeout of 0. On timeout the list holds fewer
// than count jobs, and it can also hold more, since it covers all finished jobs of the queue.
QList<CupsFixture::JobAttributes> CupsFixture::waitForCompletedJobs(const QString& queue, int count, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);  // -1: never expires
    QList<JobAttributes> jobs = completedJobs(queue);
    while (jobs.size() < count && !deadline.hasExpired()) {
        QThread::msleep(250);
        jobs = completedJobs(queue);
    }
    return jobs;
}

// "before" is the number of received files before printing: with before 2 and count 1 it waits for
// a third file and returns that one. There is no time limit, so a document that never arrives or a
// job that never completes keeps it waiting.
QList<CupsFixture::Print> CupsFixture::waitForPrints(const QString& queue, qsizetype before, int count) const
{
    QStringList documents = receivedFiles(queue);
    while (documents.size() < before + count) {
        QThread::msleep(250);
        documents = receivedFiles(queue);
    }
    QList<Print> prints;
    for (const QString& document : documents.mid(before, count))
        prints.append({document, {}});
    for (;;) {
        // Each round looks up all jobs afresh, so it ends only when one answer holds every one of
        // them.
        const QList<JobAttributes> completed = completedJobs(queue);
        bool all = true;
        for (Print& print : prints) {
            // The file name starts with the job id: "12-report" belongs to the job whose job-id is
            // "12".
            const QString id = QFileInfo(print.document).fileName().section(u'-', 0, 0);
            const auto job = std::ranges::find_if(
                completed, [&](const JobAttributes& attributes) { return attributes.value(QStringLiteral("job-id")) == id; });
            print.job = job == completed.end() ? JobAttributes() : *job;
            all = all && !print.job.isEmpty();
        }
        if (all)
            return prints;
        QThread::msleep(250);
    }
}
