// The save check with a design being edited, a simulated photo printer selected and alerts
// answered without a screen: each answer, a cancelled save panel and a save that cannot be
// written; only a written save clears the edited flag, and a failed one stops the quit that asked.
// A clip of the quick-print tool asks before it replaces a clip design the user changed.

#include "AppDelegate.h"
#include "FakeWebPane.h"
#include "KRAlertController.h"
#include "KRApplicationManager.h"
#include "KRCategoryInfo.h"
#include "KRContentsManager.h"
#include "KRContentsObjectInfo.h"
#include "KREditDataManager.h"
#include "KRInformationWindow.h"
#include "KRLocalization.h"
#include "KRMainViewController.h"
#include "KRMainWindow.h"
#include "KRMenu.h"
#include "KRNavigationManager.h"
#include "KRPageData.h"
#include "KRPageDataManager.h"
#include "KRPhotoManager.h"
#include "KRPrinterManager.h"
#include "KRTemplateInfo.h"
#include "KRTemplateBackgroundPattern.h"
#include "KRTemplateProject.h"
#include "KRUndoRedoManager.h"
#include "ScriptedAlertPresenter.h"
#include "SimulatedPrinters.h"
#include "TestPages.h"
#include "WaitFor.h"
#include "network/KRNetworkEnvironment.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SaveCheckTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static SimulatedPrinters printers;
        printers.describe(QStringLiteral("photo.json"), kPhotoPrinter);
        static std::unique_ptr<QorManager> facade = SimulatedPrinters::facade();
        KRPrinterManagerFactory::install(std::make_shared<FacadePrinterManagerFactory>(*facade));
    }

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        qputenv("XDG_RUNTIME_DIR", folder.path().toUtf8());
        ASSERT_NE(KRPrinterManager::sharedManager().selectedPrinterInfo(), nullptr);
        registerTestPages();
        KRApplicationManager::installShared();
        KRNavigationManager::installShared();
        KRPhotoManager::installShared();
        KRAlertPresenter::install(presenter);
        KRNetworkEnvironment::setAvailabilityCheck([] { return false; });
        window = std::make_unique<KRMainWindow>();
        app = std::make_unique<AppDelegate>(window.get(), QStringList{"/usr/bin/Lumicraft"});
        app->showMainWindow();
        manager().mainViewController()->goEditPage();
        KRMenu::setMenuStatusWithPage(3);
        auto project = std::make_shared<KRTemplateProject>();
        project->addTemplateInfo(std::make_shared<KRTemplateInfo>());
        session().setLoadedProject(project);
        session().setLoadType(KREditDataManager::loadTypeTemplate);
        session().setIsEdited(true);
        ASSERT_TRUE(manager().needSaveCheck());
    }
    void TearDown() override
    {
        app.reset();
        window.reset();
        session().reset();
        KRNetworkEnvironment::setAvailabilityCheck({});
        KRAlertPresenter::install(nullptr);
        KRApplicationShell::install(nullptr);
    }

    static KRApplicationManager& manager() { return KRApplicationManager::sharedManager(); }
    static KREditDataManager& session() { return KREditDataManager::sharedManager(); }
    // The answer of the save question: its buttons are Save, Cancel, Don't Save.
    void answer(int button) { presenter->answers.append(ScriptedAlertPresenter::Answer{kAlertFirstButtonReturn + button}); }
    // A save panel on the main window.
    QFileDialog* savePanel() const { return window->findChild<QFileDialog*>(); }
    std::optional<bool> check()
    {
        std::optional<bool> result;
        manager().saveCheck([&](bool goOn) { result = goOn; });
        return result;
    }

    QTemporaryDir folder;
    std::shared_ptr<ScriptedAlertPresenter> presenter = std::make_shared<ScriptedAlertPresenter>();
    std::unique_ptr<KRMainWindow> window;
    std::unique_ptr<AppDelegate> app;
};

TEST_F(SaveCheckTest, cancelStopsAndDontSaveGoesOnWithoutSaving)
{
    answer(1);
    EXPECT_EQ(check(), false);
    answer(2);
    EXPECT_EQ(check(), true);
    EXPECT_TRUE(session().isEdited());
    EXPECT_EQ(presenter->shown.size(), 2);
    EXPECT_FALSE(manager().isShowingSaveDialog());
}

TEST_F(SaveCheckTest, aNewClipReplacesAnEditedClipDesignOnlyWhenTheUserSaysSo)
{
    // A clip design cannot be saved, so the plain save check would not ask.
    session().setEditMode(KREditMode::quickEdit);
    EXPECT_FALSE(manager().needSaveCheck());
    const auto clipCheck = [] {
        std::optional<bool> result;
        manager().clipSaveCheck([&](bool goOn) { result = goOn; });
        return result;
    };
    const QString clip = folder.filePath("ClipImage2.png");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::cyan);
    ASSERT_TRUE(picture.save(clip));

    // A clip design as it opened, its photo placed, counts as edited but has nothing to undo: no
    // question.
    KRUndoRedoManager& undo = KRUndoRedoManager::sharedManager();
    undo.clearRecords();
    EXPECT_EQ(clipCheck(), true);
    EXPECT_TRUE(presenter->shown.isEmpty());
    // Once the user changed it, there is.
    undo.addUndoRecordWithInfo(KRUndoRedoInfo::initWithBackgroundPattern(std::make_shared<KRTemplateBackgroundPattern>(),
                                                                         KRUndoRecordType::background));
    ASSERT_TRUE(undo.canUndo());

    // The tool's next clip, cancelled: the edited clip stays.
    answer(1);
    app->receiveClipImage(clip, QStringLiteral("Block"));
    ASSERT_EQ(presenter->shown.size(), 1);
    EXPECT_EQ(presenter->shown[0].messageText, KRLocalizedString(QStringLiteral("conf_replace_edited_clip_title")));
    EXPECT_EQ(presenter->shown[0].buttons,
              QStringList({KRLocalizedString(QStringLiteral("replace")), KRLocalizedString(QStringLiteral("cancel"))}));
    EXPECT_TRUE(KRPhotoManager::sharedManager().selectedImages().isEmpty());
    EXPECT_TRUE(session().isEdited());
    EXPECT_EQ(session().editMode(), KREditMode::quickEdit);

    answer(0);
    EXPECT_EQ(clipCheck(), true);
    // An unedited clip design is replaced without a question.
    session().setIsEdited(false);
    EXPECT_EQ(clipCheck(), true);
    EXPECT_EQ(presenter->shown.size(), 2);
    // Any other design being edited gets the save question.
    session().setEditMode(KREditMode::layout);
    session().setIsEdited(true);
    answer(1);
    EXPECT_EQ(clipCheck(), false);
    EXPECT_EQ(presenter->shown.last().messageText, KRLocalizedString(QStringLiteral("conf_title_edit_save")));
    EXPECT_FALSE(manager().isShowingSaveDialog());
    undo.clearRecords();
}

TEST_F(SaveCheckTest, cancellingTheSavePanelKeepsTheEditsAndTheWindow)
{
    answer(0);
    window->show();
    app->menuItemActionQuit();
    ASSERT_TRUE(waitFor([&] { return savePanel() && savePanel()->isVisible(); }));
    EXPECT_TRUE(manager().isShowingSaveDialog());
    // A second check while the first one is open is refused without a question.
    EXPECT_EQ(check(), false);
    savePanel()->reject();
    ASSERT_TRUE(waitFor([&] { return !manager().isShowingSaveDialog(); }));
    EXPECT_TRUE(session().isEdited());
    EXPECT_EQ(app->quitType(), 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(session().loadType(), quint64(KREditDataManager::loadTypeTemplate));
}

TEST_F(SaveCheckTest, theProgramIsQuittingOnlyOnceTheQuitQuestionLetTheDesignGo)
{
    // What a second start hands over is refused while this answers true; while the question is
    // open it waits for the answer.
    std::optional<bool> quittingWhileAsked;
    presenter->onShow = [&](const KRAlert&) { quittingWhileAsked = app->isQuitting(); };
    EXPECT_FALSE(app->isQuitting());
    answer(1);
    app->menuItemActionQuit();
    EXPECT_EQ(quittingWhileAsked, false);
    EXPECT_FALSE(app->isQuitting());
    answer(2);
    app->closeButtonDidClick();
    EXPECT_EQ(quittingWhileAsked, false);
    EXPECT_TRUE(app->isQuitting());
}

TEST_F(SaveCheckTest, theDesktopsSaveRequestAtLogoutDuringTheQuitQuestionDoesNotAskAgain)
{
    // The save request at logout comes while the user is asked: it cannot ask again and stops the
    // logout; the quit question's answer decides.
    std::optional<bool> logoutMayEnd;
    std::optional<bool> quittingAfterTheRequest;
    presenter->onShow = [&](const KRAlert&) {
        if (logoutMayEnd)
            return;
        logoutMayEnd = app->confirmQuitFromDock();
        quittingAfterTheRequest = app->isQuitting();
    };
    answer(2);
    app->menuItemActionQuit();
    EXPECT_EQ(logoutMayEnd, false);
    EXPECT_EQ(quittingAfterTheRequest, false);
    EXPECT_TRUE(app->isQuitting()) << "the user let the design go: the program ends";
    EXPECT_EQ(presenter->shown.size(), 1);
}

TEST_F(SaveCheckTest, aSaveThatCannotBeWrittenStopsTheQuitAndKeepsTheEdits)
{
    // The project's folder is a plain file: nothing can be written there.
    const QString blocker = folder.filePath("not-a-folder");
    QFile(blocker).open(QIODevice::WriteOnly);
    auto project = session().loadedProject();
    project->setFilePath(blocker + "/project.lcpx");
    session().setLoadType(KREditDataManager::loadTypeProject);
    answer(0);
    window->show();
    app->menuItemActionQuit();
    // The save is written in the background: the quit goes on or stops once it has ended.
    ASSERT_TRUE(waitFor([&] { return app->quitType() == 1; }));
    EXPECT_TRUE(session().isEdited());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(session().engagement(), KREngagement::none);
}

// A save check asked while a save is being written waits for its outcome: nothing is asked after a
// written save, and the edits are offered again after a failed one.
TEST_F(SaveCheckTest, aSaveCheckWaitsForTheRunningSave)
{
    const QString blocker = folder.filePath("not-a-folder");
    QFile(blocker).open(QIODevice::WriteOnly);
    const struct
    {
        const char* name;
        QString path;
        bool written;
    } cases[] = {{"written", folder.filePath("waited.lcpx"), true}, {"not written", blocker + "/waited.lcpx", false}};
    // The page the save takes from the edit page, so that there is something to save after it.
    KRPageDataManager::sharedManager().setPageDataList({KRPageData::initWithTemplateInfo(std::make_shared<KRTemplateInfo>())});
    const auto noPages = qScopeGuard([] { KRPageDataManager::sharedManager().reset(); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        presenter->shown.clear();
        session().loadedProject()->setFilePath(c.path);
        session().setLoadType(KREditDataManager::loadTypeProject);
        session().setIsEdited(true);
        std::optional<bool> saved;
        manager().overwriteProject([&](bool written) { saved = written; });
        answer(2);  // don't save, should the check ask
        std::optional<bool> goOn;
        manager().saveCheck([&](bool answer) {
            EXPECT_TRUE(saved.has_value()) << "the check came before the save had ended";
            goOn = answer;
        });
        EXPECT_FALSE(goOn.has_value());
        ASSERT_TRUE(waitFor([&] { return goOn.has_value(); }));
        EXPECT_EQ(saved, c.written);
        EXPECT_TRUE(*goOn);
        EXPECT_EQ(QFileInfo(c.path).isFile(), c.written);
        const bool asked = std::any_of(presenter->shown.begin(), presenter->shown.end(), [](const KRAlert& alert) {
            return alert.messageText == KRLocalizedString(QStringLiteral("conf_title_edit_save"));
        });
        EXPECT_EQ(asked, !c.written);
        EXPECT_EQ(session().isEdited(), !c.written);
        presenter->answers.clear();
    }
}

TEST_F(SaveCheckTest, saveAsMakesTheNewFileTheLoadedProjectOnlyOnceWritten)
{
    const QString blocker = folder.filePath("not-a-folder");
    QFile(blocker).open(QIODevice::WriteOnly);
    const auto before = session().loadedProject();
    std::optional<bool> result;
    manager().saveProject([&](bool saved) { result = saved; });
    ASSERT_TRUE(waitFor([&] { return savePanel() && savePanel()->isVisible(); }));
    savePanel()->selectFile(blocker + "/project.lcpx");
    QMetaObject::invokeMethod(savePanel(), "accept");
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
    EXPECT_EQ(session().loadedProject(), before);
    EXPECT_EQ(session().loadType(), quint64(KREditDataManager::loadTypeTemplate));
    EXPECT_TRUE(session().isEdited());
}

}  // namespace

namespace {

TEST_F(SaveCheckTest, aWrittenSaveAsBecomesTheLoadedProjectAndClearsTheEdits)
{
    std::optional<bool> result;
    manager().saveProject([&](bool saved) { result = saved; });
    ASSERT_TRUE(waitFor([&] { return savePanel() && savePanel()->isVisible(); }));
    const QString path = folder.filePath("written.lcpx");
    savePanel()->selectFile(path);
    QMetaObject::invokeMethod(savePanel(), "accept");
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    EXPECT_TRUE(*result);
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(session().loadedProject()->filePath(), path);
    EXPECT_EQ(session().loadType(), quint64(KREditDataManager::loadTypeProject));
    EXPECT_FALSE(session().isEdited());
    EXPECT_EQ(session().engagement(), KREngagement::saved);
}

// A design chosen after leaving a saved one is saved with its own first page as its base, not with
// the base of the design saved before it (whose pages Add Page would then bring back).
TEST_F(SaveCheckTest, aSaveAsOfADesignFromATemplateTakesItsOwnBaseNotThatOfTheDesignBefore)
{
    auto before = std::make_shared<KRTemplateInfo>();
    before->setTemplateId(QStringLiteral("design-saved-before"));
    session().loadedProject()->setBaseTemplate(before);
    auto page = std::make_shared<KRTemplateInfo>();
    page->setTemplateId(QStringLiteral("design-now"));
    KRPageDataManager::sharedManager().setPageDataList({KRPageData::initWithTemplateInfo(page)});
    const auto noPages = qScopeGuard([] { KRPageDataManager::sharedManager().reset(); });

    std::optional<bool> result;
    manager().saveProject([&](bool saved) { result = saved; });
    ASSERT_TRUE(waitFor([&] { return savePanel() && savePanel()->isVisible(); })) << "the save panel";
    savePanel()->selectFile(folder.filePath("now.lcpx"));
    QMetaObject::invokeMethod(savePanel(), "accept");
    ASSERT_TRUE(waitFor([&] { return result.has_value(); })) << "the save";
    ASSERT_TRUE(*result);
    const auto saved = session().loadedProject();
    ASSERT_EQ(saved->filePath(), folder.filePath("now.lcpx"));
    ASSERT_NE(saved->baseTemplate(), nullptr);
    EXPECT_EQ(saved->baseTemplate()->templateId(), QStringLiteral("design-now"));
}

}  // namespace

namespace {

// A link over the shipped catalogue and the simulated photo printer.
class LinkTest : public SaveCheckTest
{
protected:
    void SetUp() override
    {
        qputenv("XDG_DATA_DIRS", QByteArray(LUMICRAFT_SHARE_DIR));
        KRContentsManager::setResourcePath(QStringLiteral(LUMICRAFT_SHARE_DIR "/lumicraft"));
        std::optional<bool> loaded;
        KRContentsManager::sharedManager().loadContents([&](bool ok) { loaded = ok; });
        ASSERT_TRUE(waitFor([&] { return loaded.has_value(); }, 20000));
        ASSERT_TRUE(*loaded);
        SaveCheckTest::SetUp();
        session().setIsEdited(false);
        manager().mainViewController()->goHomePage();
    }
    unsigned shownPage() const { return manager().mainViewController()->currentPageViewController()->page(); }
    // A design on the edit page, edited or as it opened; going back from the page asks the save
    // question, as the edit page does.
    void editDesign(bool edited)
    {
        manager().mainViewController()->goEditPage();
        lastTestPage()->asksSaveCheck = true;
        KRMenu::setMenuStatusWithPage(3);
        auto project = std::make_shared<KRTemplateProject>();
        project->addTemplateInfo(std::make_shared<KRTemplateInfo>());
        session().setLoadedProject(project);
        session().setLoadType(KREditDataManager::loadTypeTemplate);
        session().setIsEdited(edited);
    }
};

TEST_F(LinkTest, aSelectLinkChoosesThePurposeAndShowsTheDesignPage)
{
    app->openRequests({QStringLiteral("lumicraft://1/select?TCA=LA_PHOTO&SCA=LA_PHOTO_MULTI&PID=g7")});
    const auto& navigation = KRNavigationManager::sharedManager();
    ASSERT_NE(navigation.selectedCategoryInfo(), nullptr);
    EXPECT_EQ(navigation.selectedCategoryInfo()->categoryId(), QStringLiteral("LA_PHOTO"));
    EXPECT_EQ(navigation.schemedSubCategoryID(), QStringLiteral("LA_PHOTO_MULTI"));
    EXPECT_TRUE(navigation.isSchemeToSupportGoback());
    EXPECT_EQ(session().analyticsEventTrigger(), QStringLiteral("Gallery"));
    EXPECT_EQ(session().analyticsEventType(), QStringLiteral("g7"));
    EXPECT_EQ(shownPage(), 2u);
}

TEST_F(LinkTest, linksNamingNothingKnownChangeNothing)
{
    for (const char* link : {"lumicraft://1/select?TCA=NO_SUCH_PURPOSE", "lumicraft://1/select",
                             "lumicraft://1/edit?TID=no_such_design", "lumicraft://1/edit?TID=../../escape"}) {
        app->openRequests({QLatin1String(link)});
        EXPECT_EQ(shownPage(), 1u) << link;
    }
    EXPECT_TRUE(presenter->shown.isEmpty());
}

TEST_F(LinkTest, aWebTemplateLinkThatCannotBeFoundIsReported)
{
    // No paper size: no template name; a folder name that is no plain name; a design not on disk.
    for (const char* link : {"lumicraft://2/edit?TID=web1", "lumicraft://2/edit?TID=..&SID=A4"}) {
        presenter->shown.clear();
        app->openRequests({QLatin1String(link)});
        ASSERT_TRUE(waitFor([&] { return !presenter->shown.isEmpty(); }, 2000)) << link;
        EXPECT_EQ(presenter->shown.first().messageText, KRLocalizedString(QStringLiteral("alert_cannnot_be_printed")));
        EXPECT_EQ(shownPage(), 1u);
    }
}

TEST_F(LinkTest, aLinkToAPurposeOfTheTopPageOverAnEditedDesignAsksOnceAndAUserWhoStaysKeepsIt)
{
    // The photo book's designs are not chosen on a page of their own: the link leads to the top page.
    KRContentsManager& contents = KRContentsManager::sharedManager();
    const auto photoBook = contents.categoryInfoWithID(QStringLiteral("PB_BOOK"));
    ASSERT_TRUE(photoBook && photoBook->isSelectedPrinterSupport());
    KRNavigationManager& navigation = KRNavigationManager::sharedManager();
    const auto purpose = contents.categoryInfoWithID(QStringLiteral("LA_PHOTO"));
    navigation.setSelectedCategoryInfo(purpose);
    editDesign(true);
    const QString link = QStringLiteral("lumicraft://1/select?TCA=PB_BOOK");

    answer(1);  // Cancel: the user is told the link was not followed
    app->openRequests({link});
    ASSERT_EQ(presenter->shown.size(), 2);
    EXPECT_EQ(presenter->shown[1].messageText, KRLocalizedString(QStringLiteral("handoff_link_not_followed")).arg(link));
    EXPECT_EQ(shownPage(), 3u);
    EXPECT_EQ(navigation.selectedCategoryInfo(), purpose);
    EXPECT_TRUE(session().isEdited());

    answer(2);  // Don't save; a second question would be cancelled
    answer(1);
    app->openRequests({link});
    EXPECT_EQ(presenter->shown.size(), 3);
    EXPECT_EQ(shownPage(), 1u);
    EXPECT_EQ(navigation.selectedCategoryInfo(), photoBook);
    EXPECT_FALSE(navigation.isSchemeToSupportGoback());
}

// The notice sheet (the Information command is open on the edit page), its page in a fake web pane:
// a link there that would replace the design being edited asks the save question first, and Cancel
// keeps the edit page and the design; a design as it opened is let go without a question.
TEST_F(LinkTest, aLinkInTheNoticeSheetAsksBeforeItReplacesAnEditedDesign)
{
    auto panes = std::make_shared<FakeWebPaneFactory>();
    KRWebPaneFactory::install(panes);
    const auto noPanes = qScopeGuard([] { KRWebPaneFactory::install(nullptr); });
    window->show();
    KRNavigationManager& navigation = KRNavigationManager::sharedManager();
    const char* select = "lumicraft://1/select?TCA=LA_PHOTO";
    const char* edit = "lumicraft://1/edit?TID=LA_PHOTO_202";
    const auto linkedDesignChosen = [&] {
        const auto chosen = navigation.selectedContentsInfo();
        return chosen && chosen->fileName() == QStringLiteral("LA_PHOTO_202.lcpx");
    };
    const struct
    {
        const char* link;
        bool edited;
        unsigned page;      // the page shown once the link has been followed
        bool designChosen;  // whether the edit link's design is on its way to the edit page
    } cases[] = {{select, true, 3, false}, {edit, true, 3, false}, {select, false, 2, false}, {edit, false, 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.link) + (c.edited ? ", edited" : ", as it opened"));
        editDesign(c.edited);
        navigation.setSelectedContentsInfo(nullptr);
        const auto design = session().loadedProject();
        presenter->shown.clear();
        answer(1);  // Cancel, should the save question be asked
        bool closed = false;
        ASSERT_TRUE(KRInformationWindow::present(QUrl("http://127.0.0.1/notice.html"),
                                                 [&](const std::optional<QString>&) { closed = true; }));
        EXPECT_FALSE(panes->last->follow(QUrl(QLatin1String(c.link)), KRWebPane::Navigation::LinkClick));
        ASSERT_TRUE(
            waitFor([&] { return closed && (!presenter->shown.isEmpty() || shownPage() != 3 || linkedDesignChosen()); }));
        if (c.edited) {
            ASSERT_EQ(presenter->shown.size(), 1);
            EXPECT_EQ(presenter->shown[0].messageText, KRLocalizedString(QStringLiteral("conf_title_edit_save")));
            EXPECT_EQ(session().loadedProject(), design);
            EXPECT_TRUE(session().isEdited());
        } else {
            EXPECT_TRUE(presenter->shown.isEmpty());
        }
        EXPECT_EQ(shownPage(), c.page);
        EXPECT_EQ(linkedDesignChosen(), c.designChosen);
        presenter->answers.clear();
    }
}

}  // namespace
