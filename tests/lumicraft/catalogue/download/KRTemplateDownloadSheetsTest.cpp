// The update and download sheets over the test content server, as the purpose page and the design
// screens use them: what an update run records when it ends, is cancelled, fails or is retried,
// designs fetched on demand, the postcode table, the update prompt and the application's download
// page.

#include "KRAddressDataManager.h"
#include "KRAlertController.h"
#include "KRContentsObjectInfo.h"
#include "KRLocalization.h"
#include "KRPath.h"
#include "download/KRPostcodeUpdateInfo.h"
#include "download/KRTemplateDownloadManager.h"
#include "KRTemplateDownloadWindowServices.h"
#include "KRTemplateUpdateWindow.h"
#include "ScreenlessShell.h"
#include "TemplateDownloadTestSupport.h"
#include "WaitFor.h"
#include "network/KRNetworkUtils.h"

#include <QDialog>
#include <QPushButton>

#include <optional>

namespace {

using Fault = TestContentServer::Fault;

// A directory of one design category, published under its own name.
TestContentServer::Directory directory(const QString& name, const QString& version = "1.0")
{
    // The name also forms the category id, so "D1" publishes IN_D1 and its archive is
    // D1/templates/infofiles/IN_D1.zip, the path the tests attach faults to.
    return {.directory = name, .version = version, .categories = {{.part = "templates", .sourceId = "IN_INDEX", .id = "IN_" + name}}};
}

class KRTemplateDownloadSheets : public DownloadHome
{
protected:
    // Publishes the directories and runs the start-up check on the manager.
    void publishAndCheck(const QList<TestContentServer::Directory>& directories)
    {
        ASSERT_TRUE(server.publish(directories));
        // A new manager makes the check start from what is recorded on disk, not from an earlier
        // due list. The old manager is destroyed here, so services built on it must not be used
        // afterwards.
        manager = std::make_unique<KRTemplateDownloadManager>();
        manager->confirmTemplateUpdate();
        // Drops the requests of the check itself, so that later comparisons see those of the run
        // alone.
        server.clearRequests();
    }
    // Runs the update through the sheet; answers how often its completion ran once the run ended.
    int update(const std::function<void()>& whileRunning = {})
    {
        int completions = 0;
        KRTemplateDownloadWindowServices services(*manager);
        services.updateTemplates([&] { ++completions; });
        if (whileRunning)
            whileRunning();
        // Waits for the sheet to go as well as for the completion, because the two need not happen
        // in the same moment.
        waitFor([&] { return completions > 0 && !shell->mainWindow()->findChild<QDialog*>("KRTemplateDownloadWindow", Qt::FindChildrenRecursively); }, 60000);
        // The condition is never true, so this lets events run for 200 ms more. A completion
        // wrongly called a second time is then counted.
        waitFor([] { return false; }, 200);
        return completions;
    }
    QStringList alertMessages() const { return screen->alertMessages(); }
    QStringList dueDirectories() const
    {
        // A separate manager repeats the start-up check as the next launch would, so the answer
        // reflects the records on disk. The check sends requests of its own, so compare the
        // server's request list before calling this.
        KRTemplateDownloadManager next;
        next.confirmTemplateUpdate();
        QStringList due;
        for (const auto& item : next.updateList())
            due.append(item->directory());
        return due;
    }

    std::unique_ptr<ScreenlessShell> screen = std::make_unique<ScreenlessShell>();
    // This pointer and the next are borrowed from the screen. Members are initialised in
    // declaration order, so the screen has to stay declared above them.
    KRApplicationShellStandIn* shell = screen->shell.get();
    ScriptedAlertPresenter* alerts = screen->alerts.get();
    std::unique_ptr<KRTemplateDownloadManager> manager;
};

}  // namespace

TEST_F(KRTemplateDownloadSheets, aCancelledRunRecordsTheDirectoriesThatFinished)
{
    publishAndCheck({directory("D1"), directory("D2"), directory("D3"), directory("D4"), directory("D5")});
    // The stall holds the run at a known point: D1 and D2 are finished, D3 is half fetched, D4 and
    // D5 are untouched.
    server.setFault("D3/templates/infofiles/IN_D3.zip", Fault::stall);

    const int completions = update([&] {
        // The click has to land during the D3 transfer, so it waits until the server has seen that
        // request.
        ASSERT_TRUE(waitFor([&] { return server.requestedFiles().contains("u:D3/templates/infofiles/IN_D3.zip"); }, 30000));
        auto* sheet = shell->mainWindow()->findChild<QDialog*>("KRTemplateDownloadWindow");
        ASSERT_TRUE(sheet && sheet->isVisible());
        sheet->findChild<QPushButton*>()->click();
    });

    EXPECT_EQ(completions, 1);
    EXPECT_EQ(alertMessages(), QStringList());
    // Finished directories are recorded even though the run as a whole was cancelled, so the next
    // check offers just the remaining three.
    EXPECT_EQ(localListDirectories(), QStringList({"D1", "D2"}));
    EXPECT_EQ(QDir(downloaded()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"D1", "D2"}));
    server.setFault("D3/templates/infofiles/IN_D3.zip", Fault::none);
    EXPECT_EQ(dueDirectories(), QStringList({"D3", "D4", "D5"}));
}

TEST_F(KRTemplateDownloadSheets, aCorruptArchiveShowsTheCopyErrorAndKeepsTheOldDirectory)
{
    // The recorded version 1.0 against the published 2.0 is what makes D1 due.
    writeText(downloaded() + "/updateinfo.json", updateList(7, {entry("D1", "1.0")}));
    writeText(downloaded() + "/D1/templates/old.txt", "the old directory");
    publishAndCheck({directory("D1", "2.0")});
    server.setFault("D1/templates/infofiles/IN_D1.zip", Fault::garbage);

    EXPECT_EQ(update(), 1);

    EXPECT_EQ(alertMessages(), QStringList{KRLocalizedString("alert_template_copy_error")});
    EXPECT_TRUE(QFileInfo::exists(downloaded() + "/D1/templates/old.txt"));
    EXPECT_EQ(QDir(downloaded() + "/D1").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"templates"});
    // The failed run must leave version 1.0 on record. Had 2.0 been written, the directory would
    // no longer be offered.
    EXPECT_EQ(dueDirectories(), QStringList{"D1"});
}

TEST_F(KRTemplateDownloadSheets, aConnectionLostMidTransferAsksToRetryAndRetryRunsTheWholeList)
{
    publishAndCheck({directory("D1"), directory("D2")});
    server.setFault("D2/templates/infofiles/IN_D2.zip", Fault::cutConnection);
    // The server is back by the time the user answers.
    alerts->onShow = [&](const KRAlert&) { server.setFault("D2/templates/infofiles/IN_D2.zip", Fault::none); };

    int completions = 0;
    KRTemplateDownloadWindowServices services(*manager);
    services.updateTemplates([&] { ++completions; });
    // The completion is expected twice, over the failed run and its retry. The update helper is
    // not used because it stops waiting after the first.
    ASSERT_TRUE(waitFor([&] { return completions == 2; }, 60000));

    EXPECT_EQ(alertMessages(), QStringList{KRLocalizedString("alert_template_network_error")});
    // D1 had already finished when D2 failed, so a second request for its catalogue shows that the
    // retry starts from the top of the list.
    EXPECT_EQ(server.requestedFiles().count("u:D1/templates/_info.json"), 2);
    EXPECT_EQ(localListDirectories(), QStringList({"D1", "D2"}));
    EXPECT_EQ(dueDirectories(), QStringList());
}

TEST_F(KRTemplateDownloadSheets, aDesignNotOnDiskIsFetchedBeforeItIsUsed)
{
    publishAndCheck({directory("D1")});
    const QString folder = downloaded() + "/D1/templates/IN_D1";
    const auto design = KRContentsObjectInfo::initWithDictionary(
        QJsonObject{{"fileName", "IN_INDEX_024.lcpx"}, {"thumbnail", "IN_INDEX_024.png"}, {"paperSizeIds", QJsonArray{"A4"}}}, folder);
    KRTemplateDownloadWindowServices services(*manager);
    QList<KRDownloadResult> results;

    services.downloadTemplateWithInfo(design, [&](KRDownloadResult result) { results.append(result); });
    ASSERT_TRUE(waitFor([&] { return results.size() == 1; }, 30000));
    EXPECT_EQ(results, QList<KRDownloadResult>{KRDownloadResult::done});
    EXPECT_TRUE(design->isDownloaded());
    // The "t:" prefix marks the base for single template files, as opposed to "u:" for update
    // runs.
    EXPECT_EQ(server.requestedFiles(), QStringList{"t:D1/templates/IN_D1/IN_INDEX_024.lcpx"});

    // On disk: done at once, without asking the server.
    server.clearRequests();
    services.downloadTemplateWithInfo(design, [&](KRDownloadResult result) { results.append(result); });
    // There is no wait before this check, so the callback for a file already on disk has to run
    // before the call returns.
    EXPECT_EQ(results, QList<KRDownloadResult>({KRDownloadResult::done, KRDownloadResult::done}));

    // A file the server cannot give: the retry question; declined, the download reports cancel.
    alerts->answers = {{kAlertFirstButtonReturn + 1}};
    services.downloadTemplateFiles({"missing.lcpx"}, "D1/templates/IN_D1", 1,
                                   [&](KRDownloadResult result) { results.append(result); });
    ASSERT_TRUE(waitFor([&] { return results.size() == 3; }, 30000));
    // Declining the retry turns the failed transfer into a cancel for the caller, who needs no
    // error message of its own.
    EXPECT_EQ(results.last(), KRDownloadResult::cancelled);
    EXPECT_EQ(alertMessages(), QStringList{KRLocalizedString("alert_template_road_error")});
    // The requests were cleared before the second call for the design, so this list also proves
    // that the call asked the server for nothing.
    EXPECT_EQ(server.requestedFiles(), QStringList{"t:D1/templates/IN_D1/missing.lcpx"});
}

TEST_F(KRTemplateDownloadSheets, thePostcodeTableIsRebuiltAndRecordedOnlyWhenItsListReadsToTheEnd)
{
    setCountry(QLocale::Japanese, QLocale::Japan);
    KRAddressDataManager& book = KRAddressDataManager::sharedManager();
    // The address book is shared by the whole process, so its database is pointed into the test
    // home, and the store is closed at the end of the test.
    book.setDatabaseURL(QUrl::fromLocalFile(home + "/data/Database"));
    const QJsonObject record{{"formatVersion", 1}, {"version", "2026.01"}, {"directory", "postcode"}, {"size", 100},
                             {"names", QJsonArray{QJsonObject{{"lang", "JA"}, {"name", "郵便番号"}}}}};
    ASSERT_TRUE(server.publishPostcode(record, "13101,100  ,1000001,a,b,c,東京都,千代田区,千代田\n"));
    publishAndCheck({});
    // No directories were published, so the single due entry is the postcode table.
    ASSERT_EQ(manager->updateList().size(), 1);

    EXPECT_EQ(update(), 1);
    // The completion can come before the table is rebuilt. The record appearing on disk is the
    // sign that the rebuild has ended.
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(downloaded() + "/updatepostcode.json"); }, 30000));
    // The third field of the line is the lookup key, and its last three fields are joined without
    // separators to form the address.
    EXPECT_EQ(book.addressWithpostcode("1000001"), "東京都千代田区千代田");
    EXPECT_TRUE(QDir(KRPath::privateTemporaryRoot()).entryList({"Postcode*"}, QDir::Dirs).isEmpty());

    // A newer list that cannot be read to its end leaves the table and its record as they were.
    QJsonObject broken = record;
    broken.insert("version", "2026.02");
    // The quote is never closed, so the reader reaches the end of the file inside a field.
    ASSERT_TRUE(server.publishPostcode(broken, "13101,100  ,1000001,\"unterminated\n"));
    publishAndCheck({});
    ASSERT_EQ(manager->updateList().size(), 1);
    EXPECT_EQ(update(), 1);
    // The record file exists from the first run and cannot signal the end this time, so the wait
    // is for the staging folder to disappear.
    ASSERT_TRUE(waitFor([&] { return QDir(KRPath::privateTemporaryRoot()).entryList({"Postcode*"}, QDir::Dirs).isEmpty(); }, 30000));
    EXPECT_EQ(book.addressWithpostcode("1000001"), "東京都千代田区千代田");
    const auto recorded = KRPostcodeUpdateInfo::initWithJsonContentsOfURL(QUrl::fromLocalFile(downloaded() + "/updatepostcode.json"));
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->version(), "2026.01");
    book.closeStore();
}

TEST_F(KRTemplateDownloadSheets, thePromptNamesTheDirectoriesAndTheirSizeInWholeMegabytes)
{
    const QJsonObject half{{"size", 786432}, {"names", QJsonArray{QJsonObject{{"lang", "EN"}, {"name", "Spring"}}}}};
    const QJsonObject more{{"size", 786432}, {"names", QJsonArray{QJsonObject{{"lang", "EN"}, {"name", "Summer"}}}}};
    TestContentServer::Directory spring = directory("D1");
    spring.entry = half;
    TestContentServer::Directory summer = directory("D2");
    summer.entry = more;
    publishAndCheck({spring, summer});

    KRTemplateUpdateWindow templates(KRTemplateUpdateMode::templates, *manager);
    // Two sizes of 786432 bytes make 1572864, which is 1.5 times 1048576. The message must say 2,
    // where cutting off the fraction would give 1.
    EXPECT_EQ(templates.updateMessageText(), KRLocalizedString("title_template_download").replace("%@", "2"));
    EXPECT_EQ(templates.updateTemplatesText(), "・Spring\n・Summer\n");
    KRTemplateUpdateWindow application(KRTemplateUpdateMode::application, *manager);
    EXPECT_EQ(application.updateMessageText(), KRLocalizedString("title_application_update"));
    // The application prompt lists no names, although the same manager still has two directories
    // due.
    EXPECT_EQ(application.updateTemplatesText(), QString());

    // Stays empty until the user answers, so no answer cannot be mistaken for one of the choices.
    std::optional<KRTemplateDownloadServices::UpdateAnswer> answer;
    KRTemplateDownloadWindowServices(*manager).showTemplateUpdateWindow(
        KRTemplateUpdateMode::templates, [&](KRTemplateDownloadServices::UpdateAnswer chosen) { answer = chosen; });
    auto* sheet = shell->mainWindow()->findChild<QDialog*>("KRTemplateUpdateWindow");
    ASSERT_TRUE(waitFor([&] { return sheet && sheet->isVisible(); }));
    QPushButton* now = nullptr;
    // Finds the button by its localized text, so the test does not depend on the order of the
    // buttons.
    for (QPushButton* button : sheet->findChildren<QPushButton*>())
        if (button->text() == KRLocalizedString("button_template_update_now"))
            now = button;
    ASSERT_NE(now, nullptr);
    now->click();
    EXPECT_TRUE(waitFor([&] { return answer == KRTemplateDownloadServices::answerUpdateNow; }));
}

TEST_F(KRTemplateDownloadSheets, theApplicationDownloadPageIsWhereTheRedirectServiceSends)
{
    // Requests without the expected product query are sent to the server root instead. Arriving at
    // the download page therefore proves that the query was passed on.
    server.http().setHandler("/redirect.aspx", [this](const TestHttpServer::Request& request) {
        if (request.query.contains("PRN=Lumicraft_Update"))
            return TestHttpServer::Reply::redirect("/download/lumicraft.html");
        return TestHttpServer::Reply::redirect(server.http().baseUrl().toUtf8() + "/");
    });
    server.http().setReply("/download/lumicraft.html", TestHttpServer::Reply::ok("download", "text/html"));
    QList<QUrl> opened;
    KRNetworkUtils::setBrowserOpener([&opened](const QUrl& url) { opened << url; });

    manager = std::make_unique<KRTemplateDownloadManager>();
    // The services object is a temporary that is gone after this statement, while the browser may
    // be opened later, so the pending request must not rely on it.
    KRTemplateDownloadWindowServices(*manager).openApplicationDownloadPage();
    EXPECT_TRUE(waitFor([&] { return !opened.isEmpty(); }));
    // The browser gets the final address in absolute form, although the redirect named just a
    // path.
    EXPECT_EQ(opened, QList<QUrl>{server.http().url("/download/lumicraft.html")});
    // The opener holds a reference to a local list, so it has to be cleared before the test
    // returns.
    KRNetworkUtils::setBrowserOpener({});
}
