// Opening a chosen template and a project file into the edit session, with the real zip tools,
// against in-memory navigation, photo list, printer and presenter.

#include "KREditDataManager.h"
#include "KREditSessionPresenterStandIn.h"
#include "KREditSessionProjectInfoStore.h"
#include "KRNavigationServicesStandIn.h"
#include "KRPhotoListServicesStandIn.h"
#include "KRPrinterServicesStandIn.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <pwd.h>
#include <unistd.h>

namespace {

const QString fixtures = QStringLiteral(LUMICRAFT_FIXTURES_DIR "/pages");

class EditSessionLoadingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
        // two folders.
        ASSERT_TRUE(runtime.isValid() && work.isValid());
        // Gives the session a runtime folder owned by the test; the last test hands this same
        // folder to another user.
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        session().reset();
        KRNavigationServices::install(navigation);
        KRPhotoListServices::install(photoList);
        KRPrinterServices::install(printer);
        KREditSessionPresenter::install(presenter);
        KRProjectInfoStore::install(std::make_shared<KREditSessionProjectInfoStore>());
    }
    void TearDown() override
    {
        session().reset();
        KRNavigationServices::install(nullptr);
        KRPhotoListServices::install(nullptr);
        KRPrinterServices::install(nullptr);
        KREditSessionPresenter::install(nullptr);
        KRProjectInfoStore::install(nullptr);
        qunsetenv("XDG_RUNTIME_DIR");
    }

    static KREditDataManager& session() { return KREditDataManager::sharedManager(); }

    using JsonEdit = std::function<void(QJsonObject&)>;

    // The fixture folder zipped as <name>.lcpx, after changing some of its JSON files (paths
    // relative to the folder).
    QString archive(const QString& fixture, const QString& name, const QList<std::pair<QString, JsonEdit>>& edits)
    {
        // The name serves both as the folder and as the archive beside it, so each name can be
        // used once in a test: QFile::copy refuses to overwrite a file that is already there.
        const QString folder = work.filePath(name);
        copyFolder(fixtures + "/" + fixture, folder);
        for (const auto& [file, edit] : edits) {
            QFile json(folder + "/" + file);
            EXPECT_TRUE(json.open(QIODevice::ReadWrite));
            QJsonObject object = QJsonDocument::fromJson(json.readAll()).object();
            edit(object);
            // Reading left the position at the end of the file. Without the truncation the new
            // JSON would follow the old text and the file would no longer parse. The QFile closes
            // at the end of each round, so the text is on disk before zip starts.
            json.resize(0);
            json.write(QJsonDocument(object).toJson());
        }
        const QString path = work.filePath(name + ".lcpx");
        QProcess zip;
        // Zipping "." from inside the folder stores entries relative to it, such as
        // page1/_info.json, with no leading folder name.
        zip.setWorkingDirectory(folder);
        zip.start("/usr/bin/zip", {"-q", "-r", path, "."});
        // EXPECT is used because the fatal ASSERT macros can't stand in a function that returns a
        // value. The wait also fails when the zip program can't be started.
        EXPECT_TRUE(zip.waitForFinished() && zip.exitCode() == 0);
        return path;
    }

    QString templateFile(const QString& name, const QString& function = "LA")
    {
        // The lambda holds function by reference, which is sound because archive runs every edit
        // before it returns.
        return archive("Garden", name, {{"_info.json", [&](QJsonObject& info) { info["function"] = function; }}});
    }

    // The project fixture with the function of its page, its page turned to landscape, and the
    // version of the application that saved it.
    QString projectFile(const QString& name, const QString& function = "LA", const QString& appVersion = "2.4.0")
    {
        return archive("Album", name,
                       {{"page1/_info.json",
                         [&](QJsonObject& info) {
                             info["function"] = function;
                             // A QJsonObject hands out values as copies, so the nested object is
                             // taken out, changed and stored again; changing the copy alone would
                             // leave the page as it was. The photo book test expects the 1 to
                             // arrive as landscape.
                             QJsonObject edited = info["editedPaperSize"].toObject();
                             edited["orientation"] = 1;
                             info["editedPaperSize"] = edited;
                         }},
                        {"projectinfo.json", [&](QJsonObject& info) { info["appVersion"] = appVersion; }}});
    }

    static void copyFolder(const QString& from, const QString& to)
    {
        QDir().mkpath(to);
        const QDir source(from);
        // Without NoDotAndDotDot the listing would include the folder itself and the recursion
        // would not end. Hidden files are not listed, so a fixture can't rely on them.
        for (const QFileInfo& entry : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            const QString target = to + "/" + entry.fileName();
            if (entry.isDir())
                copyFolder(entry.filePath(), target);
            else {
                EXPECT_TRUE(QFile::copy(entry.filePath(), target)) << qPrintable(target);
            }
        }
    }

    QTemporaryDir runtime;
    QTemporaryDir work;
    std::shared_ptr<KRNavigationServicesStandIn> navigation = std::make_shared<KRNavigationServicesStandIn>();
    std::shared_ptr<KRPhotoListServicesStandIn> photoList = std::make_shared<KRPhotoListServicesStandIn>();
    std::shared_ptr<KRPrinterServicesStandIn> printer = std::make_shared<KRPrinterServicesStandIn>();
    std::shared_ptr<KREditSessionPresenterStandIn> presenter = std::make_shared<KREditSessionPresenterStandIn>();
};

}  // namespace

TEST_F(EditSessionLoadingTest, chosenTemplateBecomesTheOnlyPage)
{
    // Both pointers are taken before the load, so the comparisons below show that the existing
    // objects are filled and not replaced.
    const auto project = session().loadedProject();
    const auto projectInfo = session().projectInfo();
    navigation->contentsObjectPath = templateFile("Card", "IC");
    navigation->paperSizeId = "L";
    ASSERT_TRUE(session().loadSelectedTemplate());
    EXPECT_EQ(session().loadedProject(), project) << "the project object is kept";
    EXPECT_EQ(session().projectInfo(), projectInfo);
    ASSERT_EQ(project->templates().size(), 1);
    const auto page = project->templates().first();
    EXPECT_EQ(page->editedPaperSize()->paperSizeId(), "L");
    EXPECT_EQ(session().loadType(), KREditDataManager::loadTypeTemplate);
    EXPECT_EQ(session().editMode(), KREditMode::idCard);
    ASSERT_EQ(printer->settingTemplates().size(), 1);
    EXPECT_EQ(printer->settingTemplates().first(), page);
    EXPECT_TRUE(presenter->alerts.isEmpty());

    // Adding a page from a design while a project is open leaves the printer alone.
    int calls = 0;
    // With false as the second argument the printer gets no new template, while the failure test
    // passes true and expects the printer's refusal to be reported.
    session().loadTemplateWithContentsInfo(templateFile("Again"), false, [&](bool ok, const auto& info) {
        ++calls;
        EXPECT_TRUE(ok && info);
    });
    // The count is checked straight after the call, so the callback has to run before
    // loadTemplateWithContentsInfo returns, and exactly once.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(printer->settingTemplates().size(), 1);
    EXPECT_EQ(project->templates().size(), 1) << "only the blocking load installs the design";
}

// Runs every case through both ways in, the one with a callback and the one that installs the
// design. Each must give its single alert, and the page, load type and mode from the earlier good
// load must still be there.
TEST_F(EditSessionLoadingTest, failedTemplateLoadAlertsOnceAndChangesNothing)
{
    struct Case
    {
        const char* name;
        // Spoils one thing in a setup that would otherwise load, so the alert can be put down to
        // that one cause.
        std::function<void()> arrange;
        QString alert;
    } cases[] = {
        {"missing file", [&] { navigation->contentsObjectPath = work.filePath("none.lcpx"); }, "alert_invalidate_template"},
        {"not a template",
         [&] {
             QFile file(work.filePath("text.lcpx"));
             EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write("plain text") > 0);
             navigation->contentsObjectPath = file.fileName();
         },
         "alert_invalidate_template"},
        {"no design chosen", [&] { navigation->contentsObjectPath.reset(); }, "alert_invalidate_template"},
        {"paper size missing", [&] { navigation->paperSizeId = "B5"; }, "alert_invalidate_template"},
        {"no paper size chosen", [&] { navigation->paperSizeId.reset(); }, "alert_invalidate_template"},
        {"printer refuses", [&] { printer->acceptsTemplates = false; }, "alert_cannnot_be_printed"},
    };
    const QString good = templateFile("Good");
    navigation->contentsObjectPath = good;
    navigation->paperSizeId = "A4";
    ASSERT_TRUE(session().loadSelectedTemplate());
    const auto loaded = session().loadedProject()->templates();
    // A mode set by hand, unlike the layout mode that an LA project gets, would show a failed load
    // that had already switched the mode.
    session().setEditMode(KREditMode::card);
    for (const Case& c : cases) {
        navigation->contentsObjectPath = good;
        navigation->paperSizeId = "A4";
        printer->acceptsTemplates = true;
        c.arrange();

        presenter->alerts.clear();
        int calls = 0;
        // When no design is chosen the optional is empty and the load gets a null path, which must
        // fail like a missing file.
        session().loadTemplateWithContentsInfo(navigation->contentsObjectPath.value_or(QString()), true,
                                               [&](bool ok, const std::shared_ptr<KRTemplateInfo>& info) {
                                                   ++calls;
                                                   EXPECT_FALSE(ok);
                                                   EXPECT_FALSE(info);
                                               });
        EXPECT_EQ(calls, 1) << c.name;
        EXPECT_EQ(presenter->alerts, QStringList{c.alert}) << c.name;

        presenter->alerts.clear();
        EXPECT_FALSE(session().loadSelectedTemplate()) << c.name;
        EXPECT_EQ(presenter->alerts, QStringList{c.alert}) << c.name;
        EXPECT_EQ(session().loadedProject()->templates(), loaded) << c.name;
        EXPECT_EQ(session().loadType(), KREditDataManager::loadTypeTemplate) << c.name;
        EXPECT_EQ(session().editMode(), KREditMode::card) << c.name;
    }
}

TEST_F(EditSessionLoadingTest, projectOpensAndRegistersItsFramePhotos)
{
    // An entry from an earlier session, there to show that opening a layout project empties the
    // list before adding its own photos.
    photoList->images = {{"/photos/old.png", "OLD"}};
    ASSERT_TRUE(session().loadProjectWithPath(projectFile("Album")));
    EXPECT_EQ(session().loadType(), KREditDataManager::loadTypeProject);
    EXPECT_EQ(session().editMode(), KREditMode::layout);
    EXPECT_EQ(session().printJobName(), "Album");
    EXPECT_EQ(session().projectInfo()->appVersion(), "2.4.0");
    // The loading display must have been raised once and taken down again by the time the call
    // returns.
    EXPECT_EQ(presenter->loadingCount, 1);
    EXPECT_FALSE(presenter->isLoading || session().isLoading());
    EXPECT_EQ(navigation->refreshCount(), 1);
    EXPECT_EQ(session().analyticsEventTrigger(), "Edit") << "navigation's refresh resets the labels";

    ASSERT_EQ(session().loadedProject()->templates().size(), 1);
    const auto page = session().loadedProject()->templates().first();
    EXPECT_FALSE(page->isCreatedByVer3Orlater()) << "saved by version 2.4";
    const auto photos = *page->editedPaperSize()->photos();
    ASSERT_EQ(photoList->images.size(), 2) << "the old list is emptied; the free image is not listed";
    // The list must follow the order of the page's photos and share their path and manage ID,
    // since these are what tie a list entry to its frame.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(photoList->images[i].imagePath, *photos[i]->imagePath());
        EXPECT_EQ(photoList->images[i].imageID, *photos[i]->manageID());
    }
    EXPECT_NE(photoList->images[0].imageID, photoList->images[1].imageID);
}

TEST_F(EditSessionLoadingTest, photoBookProjectSetsNavigationFromItsFirstPage)
{
    // The same old entry as in the layout test, but here it must survive: a photo book leaves the
    // photo list untouched.
    photoList->images = {{"/photos/old.png", "OLD"}};
    navigation->rootCategoryOfTemplate = {{"Album", "Books"}};
    ASSERT_TRUE(session().loadProjectWithPath(projectFile("Book", "PB")));
    EXPECT_EQ(session().editMode(), KREditMode::photoBook);
    EXPECT_EQ(photoList->images.size(), 1) << "the photo list is left alone";
    EXPECT_EQ(navigation->categoryName, "Books");
    EXPECT_EQ(navigation->paperSizeId, "2L");
    EXPECT_EQ(navigation->orientation, KROrientation::landscape);
}

TEST_F(EditSessionLoadingTest, failedProjectOpenLeavesThePreviousSessionWhole)
{
    // The session to protect is a photo book, while the refused project below is LA, so a mode
    // taken over too early would show as layout.
    ASSERT_TRUE(session().loadProjectWithPath(projectFile("Book", "PB")));
    const auto project = session().loadedProject();
    const auto projectInfo = session().projectInfo();
    const QString newer = projectFile("Newer", "LA", "3.2.0");
    QFile corrupt(work.filePath("corrupt.lcpx"));
    // The file begins with the signature of a zip entry, so a look at the first bytes would not
    // turn it away; the failure has to come from reading the archive. Closing it writes out the
    // buffered bytes before the load.
    ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly) && corrupt.write("PK\x03\x04 not an archive") > 0);
    corrupt.close();

    const std::tuple<QString, bool, QString> cases[] = {
        {corrupt.fileName(), true, "alert_invalidate_file"},
        {work.filePath("missing.lcpx"), true, "alert_invalidate_file"},
        {newer, false, "alert_cannnot_be_printed"},
    };
    for (const auto& [path, printable, alert] : cases) {
        printer->acceptsTemplates = printable;
        presenter->alerts.clear();
        EXPECT_FALSE(session().loadProjectWithPath(path)) << qPrintable(path);
        EXPECT_EQ(presenter->alerts, QStringList{alert}) << qPrintable(path);
        EXPECT_EQ(session().loadedProject(), project) << qPrintable(path);
        EXPECT_EQ(session().projectInfo(), projectInfo) << qPrintable(path);
        // The same pointer would not reveal contents rewritten in place. The refused archive says
        // 3.2.0, so finding 2.4.0 shows that its project info never reached the session.
        EXPECT_EQ(session().projectInfo()->appVersion(), "2.4.0") << qPrintable(path);
        EXPECT_EQ(session().loadType(), KREditDataManager::loadTypeProject) << qPrintable(path);
        EXPECT_EQ(session().editMode(), KREditMode::photoBook) << qPrintable(path);
        EXPECT_FALSE(presenter->isLoading) << qPrintable(path);
    }
}

// A user whose temporary folder cannot be made is told so, with the folder that stands in the way
// and its owner, never that the design or project is damaged. Here the runtime folder and the cache
// are another user's (as the user's are to a run as root keeping the user's environment) and the
// temporary folder to fall back to does not exist.
TEST_F(EditSessionLoadingTest, withoutATemporaryFolderTheUserIsToldSoNotThatTheFileIsDamaged)
{
    // Only root may give a folder to another user, so other runs skip the test instead of failing
    // at chown.
    if (::getuid() != 0)
        GTEST_SKIP() << "folders of another user are made by root";
    constexpr uid_t otherUser = 65534;
    // Both archives are made before the environment changes, so only the two loads meet the
    // unusable folders.
    navigation->contentsObjectPath = templateFile("Design");
    navigation->paperSizeId = "A4";
    const QString project = projectFile("Album");
    QTemporaryDir othersCache;
    for (const QString& folder : {runtime.path(), othersCache.path()})
        ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), otherUser, otherUser), 0);
    const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
    const QByteArray savedTemporary = qgetenv("TMPDIR");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(othersCache.path()));
    qputenv("TMPDIR", QFile::encodeName(work.filePath("missing")));

    // These checks are not fatal, so the environment is put back even when one fails. It is
    // restored before the ASSERT below, which could leave the test early.
    EXPECT_FALSE(session().loadSelectedTemplate());
    EXPECT_FALSE(session().loadProjectWithPath(project));
    qputenv("XDG_CACHE_HOME", savedCache);
    qputenv("TMPDIR", savedTemporary);

    // The alerts are not cleared between the two loads, so the list holds one entry from each.
    EXPECT_EQ(presenter->alerts, QStringList(2, "alert_temporary_folder_unavailable"));
    // The reason is expected to give the owner by name, so the user ID needs an entry in the
    // password database.
    const passwd* owner = ::getpwuid(otherUser);
    ASSERT_NE(owner, nullptr);
    for (const QString& reason : presenter->reasons) {
        EXPECT_TRUE(reason.contains(othersCache.path())) << qPrintable(reason);
        EXPECT_TRUE(reason.contains(QString::fromLocal8Bit(owner->pw_name))) << qPrintable(reason);
    }
}
