// A photo, a project or a link handed to the running program (as a second start hands it over)
// while the user edits a photo layout: the save question is asked once, and a user who stays keeps
// the design and its photos and is told once, with the true reason, what was not opened; a save
// that fails says so itself. What is handed over while another step's question is open waits for
// its answer. Photos chosen in the photo window while a hand-off waits are placed before it asks.

#include "RoadTest.h"

#include "KRApplicationManager.h"
#include "KRCategoryInfo.h"
#include "KRImageData.h"
#include "KRKeyEvent.h"
#include "KRLocalization.h"
#include "KRPhotoManager.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>

#include <utility>

#include <gtest/gtest.h>

namespace {

class HandOffRoad : public RoadTest
{
protected:
    // A picture of one colour in the user's pictures folder.
    QString picture(const QString& name, Qt::GlobalColor colour) const
    {
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = road->photoFolder() + '/' + name;
        return image.save(path) ? path : QString();
    }
    // From the top page to the edit page of the first photo layout on A4; answers the photo window
    // it opens with.
    QDialog* openPhotoLayout()
    {
        if (!road->choosePurpose("LA_PHOTO"))
            return nullptr;
        auto* designs = road->settledDesignPage();
        if (!designs || !MainWindowRoad::clickItem(designs->collectionViewController(), 0))
            return nullptr;
        KRButton* next = road->nextButton();
        if (!next || !waitFor([&] { return next->isEnabled(); }))
            return nullptr;
        next->click();
        QDialog* sheet = road->paperSheet();
        const QString a4 = sheet ? MainWindowRoad::listedPaper(sheet, "A4") : QString();
        if (a4.isEmpty() || !MainWindowRoad::choosePaper(sheet, a4) || !MainWindowRoad::clickButton(sheet, "firstSelectButton"))
            return nullptr;
        return road->shownEditPage() ? road->photoWindow() : nullptr;
    }
    // A photo layout with the photo chosen in its photo window and placed: unsaved work.
    bool editPhotoLayoutWith(const QString& photo)
    {
        QDialog* photos = openPhotoLayout();
        return photos && MainWindowRoad::choosePhoto(photos, photo) && waitFor([] {
                   return KREditDataManager::sharedManager().isEdited()
                       && KRApplicationShell::sharedManager().modalStatus() == 0;
               });
    }
    static QStringList chosenPhotos()
    {
        QStringList paths;
        for (const auto& image : KRPhotoManager::sharedManager().selectedImages())
            paths.append(image->imagePath());
        return paths;
    }
    static QString selectedPurpose()
    {
        const auto category = KRNavigationManager::sharedManager().selectedCategoryInfo();
        return category ? category->categoryId().value_or(QString()) : QString();
    }
    int shownAlerts(const char* key) const
    {
        const QString message = KRLocalizedString(QLatin1String(key));
        return int(std::count_if(road->alerts->shown.begin(), road->alerts->shown.end(),
                                 [&](const KRAlert& alert) { return alert.messageText == message; }));
    }
    int saveQuestions() const { return shownAlerts("conf_title_edit_save"); }
    static QString question() { return KRLocalizedString(QStringLiteral("conf_title_edit_save")); }
    // The titles of the alerts shown, by the main loop's next turn.
    QStringList shownTitles() const
    {
        QCoreApplication::processEvents();
        QStringList titles;
        for (const KRAlert& alert : road->alerts->shown)
            titles.append(alert.messageText);
        return titles;
    }
    // The notice of what was not opened, in its words.
    static QString notOpened(const char* key, const QString& what) { return KRLocalizedString(QLatin1String(key)).arg(what); }
    // The last alert shown is the notice that it was not opened as the user kept the design.
    void expectToldDesignKept() const
    {
        ASSERT_FALSE(road->alerts->shown.isEmpty());
        const KRAlert& notice = road->alerts->shown.last();
        EXPECT_EQ(notice.informativeText, KRLocalizedString(QStringLiteral("handoff_design_kept")));
        EXPECT_EQ(notice.style, KRAlert::StyleInformational);
    }
    // Whether an alert other than the save question has been shown.
    bool toldOtherThanQuestion() const
    {
        return std::any_of(road->alerts->shown.begin(), road->alerts->shown.end(),
                           [](const KRAlert& alert) { return alert.messageText != question(); });
    }
    // The next answer to the save question, whose buttons are Save, Cancel and Don't Save.
    enum Button { save, cancel, dontSave };
    void answer(Button button)
    {
        road->alerts->answers.append(ScriptedAlertPresenter::Answer{kAlertFirstButtonReturn + button});
    }

    // The photo layout being edited is still the design edited with the red photo.
    void expectDesignKept(const std::shared_ptr<KRTemplateProject>& design, const QString& red) const
    {
        EXPECT_EQ(road->currentPage(), KRNavigationManager::PageEdit);
        EXPECT_EQ(KREditDataManager::sharedManager().loadedProject(), design);
        EXPECT_TRUE(KREditDataManager::sharedManager().isEdited());
        EXPECT_EQ(chosenPhotos(), QStringList{red});
        EXPECT_EQ(selectedPurpose(), QStringLiteral("LA_PHOTO"));
    }

    // The request handed over while a photo layout is edited and cancelled: nothing changes, and
    // the user is told, in the words told.
    void handOverAnEditedDesignAndStay(const QString& request, const QString& told)
    {
        const QString red = picture("red.png", Qt::red);
        ASSERT_TRUE(editPhotoLayoutWith(red));
        const auto design = KREditDataManager::sharedManager().loadedProject();

        answer(cancel);
        road->delegate().openRequests({request});
        EXPECT_EQ(shownTitles(), (QStringList{question(), told}));
        expectToldDesignKept();
        expectDesignKept(design, red);
    }
    // Then handed over again and let go without saving: it leads to the top page.
    void handOverAnEditedDesign(const QString& request, const QString& told)
    {
        handOverAnEditedDesignAndStay(request, told);

        // Let go: that one question (a second one would be cancelled), then the top page.
        answer(dontSave);
        answer(cancel);
        road->delegate().openRequests({request});
        EXPECT_EQ(saveQuestions(), 2);
        EXPECT_EQ(road->currentPage(), KRNavigationManager::PagePurposeSelection);
    }
};

}  // namespace

TEST_F(HandOffRoad, photosChosenWhileAPhotoIsHandedOverArePlacedBeforeTheHandOffAsksAboutThem)
{
    const QString red = picture("red.png", Qt::red);
    const QString blue = picture("blue.png", Qt::blue);
    QDialog* photos = openPhotoLayout();
    ASSERT_NE(photos, nullptr);
    // Handed over under the photo window, the photo waits for it.
    road->delegate().openRequests({blue});
    EXPECT_EQ(road->currentPage(), KRNavigationManager::PageEdit);
    answer(cancel);
    ASSERT_TRUE(MainWindowRoad::choosePhoto(photos, red));
    ASSERT_TRUE(waitFor([&] { return saveQuestions() > 0 || road->currentPage() != KRNavigationManager::PageEdit; }, -1));
    EXPECT_EQ(saveQuestions(), 1);
    EXPECT_EQ(road->currentPage(), KRNavigationManager::PageEdit);
    EXPECT_EQ(chosenPhotos(), QStringList{red});
    EXPECT_TRUE(KREditDataManager::sharedManager().isEdited());
}

TEST_F(HandOffRoad, aPhotoHandedOverAnEditedDesignAsksOnceAndAUserWhoStaysKeepsDesignAndPhotos)
{
    const QString blue = picture("blue.png", Qt::blue);
    handOverAnEditedDesign(blue, notOpened("handoff_photo_not_opened", "blue.png"));
    EXPECT_EQ(chosenPhotos(), QStringList{blue});
    EXPECT_EQ(selectedPurpose(), QString());
}

TEST_F(HandOffRoad, aProjectHandedOverAnEditedDesignThatTheUserKeepsIsNotOpenedAndTheUserIsTold)
{
    handOverAnEditedDesignAndStay(road->photoFolder() + "/other.lcpx", notOpened("handoff_project_not_opened", "other.lcpx"));
}

TEST_F(HandOffRoad, aLinkHandedOverAnEditedDesignThatTheUserKeepsIsNotFollowedAndTheUserIsTold)
{
    const QString red = picture("red.png", Qt::red);
    ASSERT_TRUE(editPhotoLayoutWith(red));
    const auto design = KREditDataManager::sharedManager().loadedProject();
    // The top page; a design; a purpose whose designs are chosen on a page of their own, and one
    // chosen on the top page.
    for (const char* link : {"lumicraft://1/top?TCA=LA", "lumicraft://1/edit?TID=LA_PHOTO_101",
                             "lumicraft://1/select?TCA=LA_PHOTO", "lumicraft://1/select?TCA=PB_BOOK"}) {
        SCOPED_TRACE(link);
        road->alerts->shown.clear();
        answer(cancel);
        road->delegate().openRequests({QLatin1String(link)});
        EXPECT_EQ(shownTitles(), (QStringList{question(), notOpened("handoff_link_not_followed", QLatin1String(link))}));
        expectToldDesignKept();
        expectDesignKept(design, red);
    }
}

// The user chose Save, and the save failed: its own alert says why, and nothing more is said.
TEST_F(HandOffRoad, aPhotoHandedOverAnEditedDesignWhoseSaveFailsIsToldOfOnlyByTheSaveAlert)
{
    const QString red = picture("red.png", Qt::red);
    ASSERT_TRUE(editPhotoLayoutWith(red));
    KREditDataManager& session = KREditDataManager::sharedManager();
    const auto design = session.loadedProject();
    // The design's file goes into a folder that is a plain file: it cannot be written.
    const QString blocker = road->photoFolder() + "/not-a-folder";
    ASSERT_TRUE(QFile(blocker).open(QIODevice::WriteOnly));
    design->setFilePath(blocker + "/design.lcpx");
    session.setLoadType(KREditDataManager::loadTypeProject);

    answer(save);
    road->delegate().openRequests({picture("blue.png", Qt::blue)});
    ASSERT_TRUE(waitFor([&] { return shownAlerts("alert_save_failed") > 0; }, -1));
    ASSERT_TRUE(waitFor([] { return !KRApplicationManager::sharedManager().isShowingSaveDialog(); }, -1));
    EXPECT_EQ(shownTitles(), (QStringList{question(), KRLocalizedString(QStringLiteral("alert_save_failed"))}));
    expectDesignKept(design, red);
}

// A photo handed over while the New command's save question is open waits for its answer, then
// takes its own turn: after Cancel it asks its own question, and only the user's Cancel there turns
// it away; after Don't Save it is opened on the top page the command led to.
TEST_F(HandOffRoad, aPhotoHandedOverWhileAnotherStepsQuestionIsOpenWaitsForThatAnswer)
{
    const QString red = picture("red.png", Qt::red);
    const QString blue = picture("blue.png", Qt::blue);
    ASSERT_TRUE(editPhotoLayoutWith(red));
    const auto design = KREditDataManager::sharedManager().loadedProject();
    const auto newProjectWithBlueHandedOverDuringItsQuestion = [&] {
        bool handedOver = false;
        road->alerts->onShow = [&](const KRAlert&) {
            if (!std::exchange(handedOver, true))
                road->delegate().openRequests({blue});
        };
        KRKeyEvent newProject;
        newProject.setType(KRKeyTypeNewProject);
        KRApplicationManager::sharedManager().menuItemEvent(newProject);
        road->alerts->onShow = nullptr;
        EXPECT_TRUE(handedOver);
    };

    answer(cancel);
    answer(cancel);
    newProjectWithBlueHandedOverDuringItsQuestion();
    ASSERT_TRUE(waitFor([&] { return toldOtherThanQuestion(); }, -1));
    EXPECT_EQ(shownTitles(), (QStringList{question(), question(), notOpened("handoff_photo_not_opened", "blue.png")}));
    expectToldDesignKept();
    expectDesignKept(design, red);

    road->alerts->shown.clear();
    answer(dontSave);
    newProjectWithBlueHandedOverDuringItsQuestion();
    ASSERT_TRUE(waitFor([&] { return toldOtherThanQuestion() || chosenPhotos().contains(blue); }, -1));
    EXPECT_EQ(shownTitles(), QStringList{question()});
    EXPECT_EQ(road->currentPage(), KRNavigationManager::PagePurposeSelection);
    EXPECT_EQ(chosenPhotos(), QStringList{blue});
}

namespace {

// Hand-offs that come while a question is open wait for its answer, each in its turn, and each is
// opened or told; the quit's question is one of them, and only a quit that has begun turns them away.
class HandOffTurnsRoad : public HandOffRoad
{
protected:
    void TearDown() override
    {
        road->alerts->onShow = nullptr;
        HandOffRoad::TearDown();
    }
    // While the first alert from now on is shown, these requests are handed over, each as a second
    // start of its own.
    void handOverWhileFirstAsked(const QList<QStringList>& starts)
    {
        road->alerts->onShow = [this, starts, handedOver = false](const KRAlert&) mutable {
            if (std::exchange(handedOver, true))
                return;
            quittingWhileAsked = road->delegate().isQuitting();
            for (const QStringList& requests : starts)
                road->delegate().openRequests(requests);
        };
    }
    // Waits until that many alerts have been shown; false, saying so, when they do not come.
    bool waitForAlerts(qsizetype count) const
    {
        const bool shown = waitFor([&] { return road->alerts->shown.size() >= count; }, 20000);
        EXPECT_TRUE(shown) << "waited for " << count << " alerts, saw " << road->alerts->shown.size();
        return shown;
    }
    // The informative texts of the alerts shown.
    QStringList shownReasons() const
    {
        QStringList reasons;
        for (const KRAlert& alert : road->alerts->shown)
            reasons.append(alert.informativeText);
        return reasons;
    }
    static QString reason(const char* key) { return KRLocalizedString(QLatin1String(key)); }

    std::optional<bool> quittingWhileAsked;
};

}  // namespace

// The quit's question is open when a photo is handed over: it is not turned away then (the second
// start would be told that the program quits); after Cancel it asks its own question, and Don't Save
// there opens it.
TEST_F(HandOffTurnsRoad, aPhotoHandedOverDuringTheQuitQuestionIsTakenOnceTheUserStays)
{
    const QString red = picture("red.png", Qt::red);
    const QString blue = picture("blue.png", Qt::blue);
    ASSERT_TRUE(editPhotoLayoutWith(red));
    handOverWhileFirstAsked({{blue}});
    answer(cancel);
    answer(dontSave);
    road->delegate().menuItemActionQuit();
    ASSERT_TRUE(waitFor([&] { return chosenPhotos().contains(blue) || toldOtherThanQuestion(); }, 20000))
        << "waited for the photo to be opened or told";
    EXPECT_EQ(quittingWhileAsked, false);
    EXPECT_EQ(shownTitles(), (QStringList{question(), question()}));
    EXPECT_EQ(road->currentPage(), KRNavigationManager::PagePurposeSelection);
    EXPECT_EQ(chosenPhotos(), QStringList{blue});
    EXPECT_FALSE(road->delegate().isQuitting());
}

// The user lets the design go and the program quits: what waited for that answer is told it was not
// opened because the program quits, each once, and nothing of it is opened.
TEST_F(HandOffTurnsRoad, handOffsWaitingForTheQuitQuestionAreToldWhenTheQuitGoesOn)
{
    const QString red = picture("red.png", Qt::red);
    const QString blue = picture("blue.png", Qt::blue);
    const QString link = QStringLiteral("lumicraft://1/top?TCA=LA");
    ASSERT_TRUE(editPhotoLayoutWith(red));
    handOverWhileFirstAsked({{blue}, {link}});
    answer(dontSave);
    road->delegate().menuItemActionQuit();
    ASSERT_TRUE(waitForAlerts(3));
    EXPECT_EQ(quittingWhileAsked, false);
    EXPECT_TRUE(road->delegate().isQuitting());
    EXPECT_EQ(shownTitles(),
              (QStringList{question(), notOpened("handoff_photo_not_opened", "blue.png"),
                           notOpened("handoff_link_not_followed", link)}));
    EXPECT_EQ(shownReasons().mid(1), QStringList(2, reason("handoff_program_quitting")));
    QCoreApplication::processEvents();
    EXPECT_EQ(road->alerts->shown.size(), 3);
    EXPECT_EQ(chosenPhotos(), QStringList{red});
}

// While one hand-off's question is open, two more come, of the same or other kinds: after that
// question each asks its own in the order they came, and Cancel tells each by name.
TEST_F(HandOffTurnsRoad, handOffsThatComeWhileAQuestionIsOpenEachTakeTheirTurn)
{
    const QString red = picture("red.png", Qt::red);
    const QString green = picture("green.png", Qt::green);
    const QString purple = picture("purple.png", Qt::magenta);
    const QString teal = road->photoFolder() + "/teal.lcpx";
    const QString select = QStringLiteral("lumicraft://1/select?TCA=LA_PHOTO");
    const QString edit = QStringLiteral("lumicraft://1/edit?TID=LA_PHOTO_101");
    ASSERT_TRUE(editPhotoLayoutWith(red));
    const auto design = KREditDataManager::sharedManager().loadedProject();
    const struct
    {
        const char* what;
        QStringList first, second;
        QString firstTold, secondTold;
    } rows[] = {
        {"photo, then project",
         {purple},
         {teal},
         notOpened("handoff_photo_not_opened", "purple.png"),
         notOpened("handoff_project_not_opened", "teal.lcpx")},
        {"project, then photo",
         {teal},
         {purple},
         notOpened("handoff_project_not_opened", "teal.lcpx"),
         notOpened("handoff_photo_not_opened", "purple.png")},
        {"two links",
         {select},
         {edit},
         notOpened("handoff_link_not_followed", select),
         notOpened("handoff_link_not_followed", edit)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        road->alerts->shown.clear();
        handOverWhileFirstAsked({row.first, row.second});
        // Three questions and a notice after each: every alert is answered alike.
        for (int alerts = 0; alerts < 6; ++alerts)
            answer(cancel);
        road->delegate().openRequests({green});
        waitForAlerts(6);
        EXPECT_EQ(shownTitles(),
                  (QStringList{question(), notOpened("handoff_photo_not_opened", "green.png"), question(), row.firstTold,
                               question(), row.secondTold}));
        EXPECT_EQ(shownReasons().last(), reason("handoff_design_kept"));
        expectDesignKept(design, red);
        road->alerts->answers.clear();
    }
}

// A photo and a project in one start: the photo is opened, and the project is told, with why.
TEST_F(HandOffTurnsRoad, aProjectNamedWithPhotosIsToldAndThePhotosAreOpened)
{
    const QString blue = picture("blue.png", Qt::blue);
    const QString teal = road->photoFolder() + "/teal.lcpx";
    const QString plum = road->photoFolder() + "/plum.lcpx";
    const struct
    {
        QStringList start;
        QStringList opened;
        QString told;
    } rows[] = {
        {{blue, teal}, {blue}, notOpened("handoff_project_not_opened", "teal.lcpx")},
        {{teal, plum}, {}, notOpened("handoff_projects_not_opened", "2")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.start.join(' ').toStdString());
        road->alerts->shown.clear();
        KRPhotoManager::sharedManager().removeAllSelectedImage();
        road->delegate().openRequests(row.start);
        ASSERT_TRUE(waitForAlerts(1));
        EXPECT_EQ(shownTitles(), QStringList{row.told});
        EXPECT_EQ(shownReasons(), QStringList{reason("handoff_project_opens_alone")});
        EXPECT_EQ(chosenPhotos(), row.opened);
        EXPECT_EQ(road->currentPage(), KRNavigationManager::PagePurposeSelection);
    }
}

// A link to a design that is not there, over an edited design: it asks nothing and changes nothing,
// as on the top page.
TEST_F(HandOffTurnsRoad, aLinkToADesignThatIsNotThereDoesNotAskAboutTheEditedDesign)
{
    const QString red = picture("red.png", Qt::red);
    ASSERT_TRUE(editPhotoLayoutWith(red));
    const auto design = KREditDataManager::sharedManager().loadedProject();
    for (const char* link : {"lumicraft://1/edit?TID=no_such_design", "lumicraft://1/edit?TCA=LA&TID=LA_PL_999_none"}) {
        SCOPED_TRACE(link);
        answer(cancel);  // should the question be asked
        road->delegate().openRequests({QLatin1String(link)});
        EXPECT_EQ(shownTitles(), QStringList());
        expectDesignKept(design, red);
        road->alerts->answers.clear();
    }
}
