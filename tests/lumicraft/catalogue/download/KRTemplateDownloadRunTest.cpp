// The transfers of the download sheet against the test content server: the tree an update run
// builds, what each server fault gives and leaves, single template files, and progress.

#include "KRContentsCategoryInfo.h"
#include "KRContentsLoad.h"
#include "KRPath.h"
#include "download/KRTemplateDownloadManager.h"
#include "download/KRTemplateDownloadProgress.h"
#include "download/KRTemplateDownloadRun.h"
#include "LinkedWriteCases.h"
#include "TemplateDownloadTestSupport.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>

#include <future>
#include <thread>

namespace {

using Fault = TestContentServer::Fault;

const TestContentServer::Directory spring{
    .directory = "2026_spring",
    .version = "2.0",
    .categories = {{.part = "templates", .sourceId = "IN_INDEX", .id = "IN_SPRING"},
                   {.part = "stamps", .sourceId = "ST_BASIC", .id = "ST_SPRING"},
                   {.part = "stamps", .sourceId = "ST_PARTY", .id = "ST_PARTY2"}}};

class KRTemplateDownloadRunTest : public DownloadHome
{
protected:
    // The due list of the published directories, as the start-up check makes it.
    KRTemplateDownloadRun::Entries checkedUpdateList()
    {
        KRTemplateDownloadManager manager;
        manager.confirmTemplateUpdate();
        server.clearRequests();
        return manager.updateList();
    }
    // Every file below the folder, relative to it, sorted.
    static QStringList filesBelow(const QString& folder)
    {
        QStringList files;
        QDirIterator found(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (found.hasNext())
            files.append(QDir(folder).relativeFilePath(found.next()));
        files.sort();
        return files;
    }
    // The private staging folders a run left behind.
    static QStringList stagingLeft()
    {
        return QDir(KRPath::privateTemporaryRoot()).entryList({"Template*", "Postcode*"}, QDir::Dirs);
    }
};

// Reports of the run, as the sheet takes them.
class RecordingObserver : public KRTemplateDownloadRun::Observer
{
public:
    explicit RecordingObserver(KRTemplateDownloadProgress progress)
        : progress(progress)
    {
    }
    void didReceiveResponse(qint64 expectedLength) override { progress.didReceiveResponse(expectedLength); }
    void didReceiveDataOfLength(qint64 length) override
    {
        progress.didReceiveDataOfLength(length);
        ++reports;
    }
    KRTemplateDownloadProgress progress;
    int reports = 0;
};

}  // namespace

TEST_F(KRTemplateDownloadRunTest, anUpdateFromAnEmptyHomeFetchesEachPartAndUnpacksItIntoDesignTemplate)
{
    ASSERT_TRUE(server.publish({spring}));
    const auto list = checkedUpdateList();
    ASSERT_EQ(list.size(), 1);

    RecordingObserver observer(KRTemplateDownloadProgress::forUpdate(double(list.first()->size())));
    KRTemplateDownloadRun run(server.updateBase(), 1, &observer);
    KRTemplateDownloadRun::Entries finished;
    EXPECT_EQ(run.updateTemplatesWithList(list, finished), KRDownloadResult::done);
    EXPECT_EQ(finished, list);

    // A part without a catalogue (backgrounds: 404) is simply empty; a templates part fetches no contents archives.
    EXPECT_EQ(server.requestedFiles(), QStringList({"u:2026_spring/templates/_info.json",
                                                    "u:2026_spring/templates/infofiles/IN_SPRING.zip",
                                                    "u:2026_spring/stamps/_info.json",
                                                    "u:2026_spring/stamps/infofiles/ST_SPRING.zip",
                                                    "u:2026_spring/stamps/ST_SPRING.zip",
                                                    "u:2026_spring/stamps/infofiles/ST_PARTY2.zip",
                                                    "u:2026_spring/stamps/ST_PARTY2.zip",
                                                    "u:2026_spring/backgrounds/_info.json"}));
    const QString directory = downloaded() + "/2026_spring";
    const QStringList files = filesBelow(directory);
    EXPECT_TRUE(files.contains("templates/_info.json"));
    EXPECT_TRUE(files.contains("templates/infofiles/IN_SPRING/IN_INDEX_024.png"));
    EXPECT_TRUE(files.contains("stamps/infofiles/ST_PARTY2/icon.png"));
    EXPECT_EQ(filesBelow(directory + "/stamps/ST_SPRING"), filesBelow(QStringLiteral(LUMICRAFT_SHARE_DIR "/VARNEL/Lumicraft/Template/stamps/ST_BASIC")));
    EXPECT_FALSE(QFileInfo::exists(directory + "/backgrounds"));
    EXPECT_TRUE(files.filter(".zip").isEmpty()) << files.filter(".zip").join(", ").toStdString();
    EXPECT_EQ(QDir(downloaded()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"2026_spring"});
    EXPECT_EQ(stagingLeft(), QStringList());
    // The bar counts every byte against the size the list announced.
    EXPECT_EQ(observer.progress.value(), observer.progress.maximum());

    // The catalogue reads the new directory: its designs are there but not yet their files.
    const auto catalogue = KRContentsCategoryInfo::initWithRootPath(directory + "/templates");
    ASSERT_TRUE(catalogue);
    ASSERT_EQ(catalogue->categories().size(), 1);
    EXPECT_EQ(catalogue->categories().first()->categoryId(), "IN_SPRING");
}

TEST_F(KRTemplateDownloadRunTest, aFailedStepGivesItsCodeAndLeavesTheOldDirectoryAsItWas)
{
    ASSERT_TRUE(server.publish({spring}));
    // An archive holding a link to a file outside it.
    QTemporaryDir linked;
    QFile::link("/etc/passwd", linked.path() + "/icon.png");
    QProcess zip;
    zip.setWorkingDirectory(linked.path());
    zip.start("/usr/bin/zip", {"-q", "-y", "-r", linked.path() + "/linked.zip", "icon.png"});
    ASSERT_TRUE(zip.waitForFinished() && zip.exitCode() == 0);
    QFile linkedZip(linked.path() + "/linked.zip");
    ASSERT_TRUE(linkedZip.open(QIODevice::ReadOnly));
    const QByteArray linkArchive = linkedZip.readAll();

    struct FaultCase
    {
        const char* name;
        QString file;
        Fault fault;
        KRDownloadResult code;
    };
    const QList<FaultCase> cases{
        {"a corrupt category archive", "2026_spring/templates/infofiles/IN_SPRING.zip", Fault::garbage,
         KRDownloadResult::localStepFailed},
        {"a catalogue the server fails to give (only a 404 means none)", "2026_spring/templates/_info.json", Fault::serverError,
         KRDownloadResult::transferFailed},
        {"a catalogue that is not one", "2026_spring/stamps/_info.json", Fault::garbage, KRDownloadResult::transferFailed},
        {"a connection cut mid-file", "2026_spring/stamps/ST_SPRING.zip", Fault::cutConnection,
         KRDownloadResult::transferFailed},
        {"a body shorter than its announced length", "2026_spring/stamps/infofiles/ST_PARTY2.zip", Fault::wrongLength,
         KRDownloadResult::transferFailed},
        {"a server that stalls", "2026_spring/stamps/ST_PARTY2.zip", Fault::stall, KRDownloadResult::transferFailed},
        {"a missing archive", "2026_spring/stamps/ST_PARTY2.zip", Fault::notFound, KRDownloadResult::transferFailed},
    };
    const auto list = checkedUpdateList();
    ASSERT_EQ(list.size(), 1);
    writeText(downloaded() + "/2026_spring/templates/old.txt", "the old directory");

    for (const FaultCase& row : cases) {
        SCOPED_TRACE(row.name);
        server.setFault(row.file, row.fault);
        KRTemplateDownloadRun run(server.updateBase(), 1, nullptr);
        KRTemplateDownloadRun::Entries finished;
        EXPECT_EQ(run.updateTemplatesWithList(list, finished), row.code);
        EXPECT_TRUE(finished.isEmpty());
        EXPECT_EQ(filesBelow(downloaded() + "/2026_spring"), QStringList{"templates/old.txt"});
        EXPECT_EQ(QDir(downloaded()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"2026_spring"});
        EXPECT_EQ(stagingLeft(), QStringList());
        server.setFault(row.file, Fault::none);
    }

    SCOPED_TRACE("an archive holding a link");
    server.putFile("2026_spring/stamps/ST_SPRING.zip", linkArchive);
    KRTemplateDownloadRun run(server.updateBase(), 1, nullptr);
    KRTemplateDownloadRun::Entries finished;
    EXPECT_EQ(run.updateTemplatesWithList(list, finished), KRDownloadResult::localStepFailed);
    EXPECT_EQ(filesBelow(downloaded() + "/2026_spring"), QStringList{"templates/old.txt"});
}

TEST_F(KRTemplateDownloadRunTest, aRunCancelledOrPastItsTimeStopsItsStalledTransferAndKeepsTheOldDirectory)
{
    using namespace std::chrono_literals;
    ASSERT_TRUE(server.publish({spring}));
    const auto list = checkedUpdateList();
    ASSERT_EQ(list.size(), 1);
    writeText(downloaded() + "/2026_spring/templates/old.txt", "the old directory");
    // A file that stops half-way, under per-file limits that would wait a minute for it.
    const QString stalled = "2026_spring/stamps/ST_SPRING.zip";
    server.setFault(stalled, Fault::stall);
    NetfetchTimeouts patient = NetfetchTimeouts::downloadDefaults();
    patient.lowSpeedTime = 60s;
    NetfetchTimeouts::setDefaults(NetfetchTimeouts::requestDefaults(), patient);
    const auto keptTheOldDirectory = [&] {
        EXPECT_EQ(filesBelow(downloaded() + "/2026_spring"), QStringList{"templates/old.txt"});
        EXPECT_EQ(stagingLeft(), QStringList());
    };

    {
        SCOPED_TRACE("past its time");
        constexpr auto runTime = 1500ms;
        constexpr qint64 slackMs = 2000;  // thread start, the last progress check, removing the staging folder
        KRTemplateDownloadRun run(server.updateBase(), 1, nullptr);
        run.setUpdateRunTime(runTime);
        KRTemplateDownloadRun::Entries finished;
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(run.updateTemplatesWithList(list, finished), KRDownloadResult::transferFailed);
        EXPECT_LE(clock.elapsed(), std::chrono::milliseconds(runTime).count() + slackMs);
        EXPECT_TRUE(finished.isEmpty());
        EXPECT_TRUE(server.requestedFiles().contains("u:" + stalled));
        keptTheOldDirectory();
    }
    {
        SCOPED_TRACE("cancelled while the file stalls");
        server.clearRequests();
        KRTemplateDownloadRun run(server.updateBase(), 1, nullptr);
        KRTemplateDownloadRun::Entries finished;
        auto code = std::async(std::launch::async, [&] { return run.updateTemplatesWithList(list, finished); });
        while (!server.requestedFiles().contains("u:" + stalled))
            std::this_thread::sleep_for(5ms);
        run.cancel();
        EXPECT_EQ(code.get(), KRDownloadResult::cancelled);
        EXPECT_TRUE(finished.isEmpty());
        keptTheOldDirectory();
    }
}

TEST_F(KRTemplateDownloadRunTest, aRunKilledBetweenItsRenamesLeavesTheOldDirectoryReachable)
{
    const QString target = downloaded() + "/2026_spring";
    const QString aside = downloaded() + "/.2026_spring.outgoing";
    const auto hiddenLeft = [&] { return QDir(downloaded()).entryList({".*"}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); };

    // A kill between the renames: the old directory aside, the complete new copy beside it. The
    // catalogue's next load puts the old one back.
    writeText(aside + "/templates/old.txt", "the old directory");
    writeText(downloaded() + "/.2026_spring.incoming/templates/new.txt", "the new copy");
    KRContentsLoad load(QString{});
    EXPECT_TRUE(load.loadDownloadContents());
    EXPECT_EQ(filesBelow(target), QStringList{"templates/old.txt"});
    EXPECT_EQ(hiddenLeft(), QStringList{".2026_spring.incoming"});

    // A kill after the second rename: the new directory stays and the old copy goes.
    writeText(aside + "/templates/older.txt", "an older directory");
    EXPECT_TRUE(load.loadDownloadContents());
    EXPECT_EQ(filesBelow(target), QStringList{"templates/old.txt"});
    EXPECT_FALSE(QFileInfo::exists(aside));

    // The next update run puts the old directory back before its own steps, so it keeps it when it fails.
    ASSERT_TRUE(QDir().rename(target, aside));
    ASSERT_TRUE(server.publish({spring}));
    const auto list = checkedUpdateList();
    ASSERT_EQ(list.size(), 1);
    server.setFault("2026_spring/stamps/ST_SPRING.zip", Fault::notFound);
    KRTemplateDownloadRun failing(server.updateBase(), 1, nullptr);
    KRTemplateDownloadRun::Entries finished;
    EXPECT_EQ(failing.updateTemplatesWithList(list, finished), KRDownloadResult::transferFailed);
    EXPECT_EQ(filesBelow(target), QStringList{"templates/old.txt"});

    // A run that succeeds replaces it and leaves nothing hidden.
    server.setFault("2026_spring/stamps/ST_SPRING.zip", Fault::none);
    KRTemplateDownloadRun run(server.updateBase(), 1, nullptr);
    EXPECT_EQ(run.updateTemplatesWithList(list, finished), KRDownloadResult::done);
    EXPECT_FALSE(filesBelow(target).contains("templates/old.txt"));
    EXPECT_EQ(hiddenLeft(), QStringList());
}

TEST_F(KRTemplateDownloadRunTest, aTemplateFileIsFetchedIntoItsFolderAndReplacesAnOlderCopy)
{
    ASSERT_TRUE(server.publish({spring}));
    const QString folder = "2026_spring/templates/IN_SPRING";
    writeText(downloaded() + "/" + folder + "/IN_INDEX_024.lcpx", "an older copy");

    KRTemplateDownloadRun run(server.templateBase(), 1, nullptr);
    EXPECT_EQ(run.downloadTemplate({"IN_INDEX_024.lcpx", "IN_INDEX_040.lcpx"}, folder), KRDownloadResult::done);
    EXPECT_EQ(server.requestedFiles(), QStringList({"t:" + folder + "/IN_INDEX_024.lcpx", "t:" + folder + "/IN_INDEX_040.lcpx"}));
    EXPECT_EQ(filesBelow(downloaded() + "/" + folder), QStringList({"IN_INDEX_024.lcpx", "IN_INDEX_040.lcpx"}));
    QFile copy(downloaded() + "/" + folder + "/IN_INDEX_024.lcpx");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_TRUE(copy.readAll().startsWith("PK"));

    // A file the server lacks fails the download and keeps what is there; a folder or name that
    // would lead outside the contents root is refused before anything is asked.
    server.clearRequests();
    EXPECT_EQ(run.downloadTemplate({"missing.lcpx"}, folder), KRDownloadResult::transferFailed);
    for (const auto& [files, directory] : QList<std::pair<QStringList, QString>>{{{"x.lcpx"}, "../outside"},
                                                                               {{"x.lcpx"}, "/tmp"},
                                                                               {{"../x.lcpx"}, folder}}) {
        SCOPED_TRACE(directory.toStdString());
        EXPECT_EQ(run.downloadTemplate(files, directory), KRDownloadResult::localStepFailed);
    }
    EXPECT_EQ(server.requestedFiles(), QStringList{"t:" + folder + "/missing.lcpx"});
    EXPECT_EQ(filesBelow(downloaded() + "/" + folder), QStringList({"IN_INDEX_024.lcpx", "IN_INDEX_040.lcpx"}));
    EXPECT_EQ(stagingLeft(), QStringList());
}

// A fetched template file replaces the file the links in its folder lead to, as the kernel follows
// them, and nothing beside it; a file whose name is not UTF-8 is refused and kept as it was.
TEST_F(KRTemplateDownloadRunTest, aTemplateFileIsWrittenWhereTheLinksLead)
{
    const QString file = "design.lcpx";
    int made = 0;
    LinkedWriteCases::Outcome outcome;
    outcome.reportsMessage = false;
    LinkedWriteCases::expectWritesWhereTheLinksLead(
        "template file",
        [&](const QString& path, QString&) {
            const QString directory = QDir(downloaded()).relativeFilePath(QFileInfo(path).path());
            EXPECT_TRUE(server.putFile(directory + "/" + file, "a newer copy"));
            KRTemplateDownloadRun run(server.templateBase(), 1, nullptr);
            return run.downloadTemplate({file}, directory) == KRDownloadResult::done;
        },
        outcome, false,
        [&] {
            const QString folder = downloaded() + "/" + QString::number(++made);
            EXPECT_TRUE(QDir().mkpath(folder));
            return folder;
        },
        "IN_SPRING", file);
    EXPECT_EQ(stagingLeft(), QStringList());
}

TEST_F(KRTemplateDownloadRunTest, aFileWithoutAnnouncedLengthMovesTheBarByOnePerReport)
{
    ASSERT_TRUE(server.publish({spring}));
    const QString file = "2026_spring/templates/IN_SPRING/IN_INDEX_024.lcpx";
    QFile served(QStringLiteral(LUMICRAFT_SHARE_DIR "/VARNEL/Lumicraft/Template/templates/IN_INDEX/IN_INDEX_024.lcpx"));
    ASSERT_TRUE(served.open(QIODevice::ReadOnly));
    const QByteArray bytes = served.readAll();
    // Sixteen pieces: how many reach the program as one read is the network's and the scheduler's
    // business, but not all of them.
    server.http().setReply("/t/" + file.toUtf8(), TestHttpServer::Reply::ok(bytes).withoutLength().slow(bytes.size() / 16 + 1, std::chrono::milliseconds(20)));

    RecordingObserver observer(KRTemplateDownloadProgress::forFiles(2));
    KRTemplateDownloadRun run(server.templateBase(), 1, &observer);
    EXPECT_EQ(run.downloadTemplate({"IN_INDEX_024.lcpx"}, "2026_spring/templates/IN_SPRING"), KRDownloadResult::done);
    EXPECT_GE(observer.reports, 2);
    EXPECT_EQ(observer.progress.value(), observer.reports);

    // With a length, each of the two files fills its half in proportion.
    RecordingObserver measured(KRTemplateDownloadProgress::forFiles(2));
    KRTemplateDownloadRun second(server.templateBase(), 1, &measured);
    EXPECT_EQ(second.downloadTemplate({"IN_INDEX_040.lcpx"}, "2026_spring/templates/IN_SPRING"), KRDownloadResult::done);
    EXPECT_NEAR(measured.progress.value(), 50, 1e-6);
}
