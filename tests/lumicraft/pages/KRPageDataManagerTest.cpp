// The page list: entries per edit mode, the current index, removing, reordering, print counts,
// thumbnails, loaded records, duplicates, the photo mapping and views made for other threads.

#include "KRPageDataManager.h"

#include "KRNavigationServicesStandIn.h"
#include "KRPage.h"
#include "KRPhotoListServicesStandIn.h"
#include "PageTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QThread>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace {

class PageListTest : public PageTest
{
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        manager().reset();
        KRPhotoListServices::install(photos);
        KRNavigationServices::install(navigation);
    }
    void TearDown() override
    {
        manager().reset();
        KRPhotoListServices::install(nullptr);
        KRNavigationServices::install(nullptr);
        PageTest::TearDown();
    }

    static KRPageDataManager& manager() { return KRPageDataManager::sharedManager(); }
    static KREditDataManager& session() { return KREditDataManager::sharedManager(); }

    // A loaded project of count designs (templateId "0", "1", ...) in the edit mode.
    static std::shared_ptr<KRTemplateProject> loadProject(int count, KREditMode editMode, quint64 cardEditMode = 0)
    {
        // The position becomes the templateId, so a later list of ids tells both which designs are
        // left and in which order.
        auto project = std::make_shared<KRTemplateProject>();
        for (int i = 0; i < count; ++i) {
            auto page = design(QSizeF(2098, 2976));
            page->setTemplateId(QString::number(i));
            project->addTemplateInfo(page);
        }
        session().setLoadedProject(project);
        session().setEditMode(editMode);
        auto card = std::make_shared<KRCardEditInfo>();
        // The card mode only matters with KREditMode::idCard, where 1 asks for a front and a back.
        // The plain number is cast so that a case table can hold it.
        card->setEditMode(KRCardEditInfo::EditMode(cardEditMode));
        auto edit = std::make_shared<KREditInfo>();
        edit->setCardEditInfo(card);
        auto info = std::make_shared<KRProjectInfo>();
        info->setEditInfo(edit);
        session().setProjectInfo(info);
        return project;
    }

    // Ids are read through the entries, not the project. A design without an id gives an empty
    // string, so the result always has as many items as the list.
    static QStringList pageIds()
    {
        QStringList ids;
        for (const auto& entry : manager().pageDataList())
            ids << entry->templateInfo()->templateId().value_or(QString());
        return ids;
    }

    // The same ids read from the session's project. Comparing them with pageIds() shows whether
    // list and project still agree; loadProject must have run first, because the loaded project is
    // dereferenced unchecked.
    static QStringList projectIds()
    {
        QStringList ids;
        for (const auto& page : session().loadedProject()->templates())
            ids << page->templateId().value_or(QString());
        return ids;
    }

    // Its pageMapping holds one string list per page and one string per image frame, empty where
    // the frame has no photo.
    std::shared_ptr<KRPhotoListServicesStandIn> photos = std::make_shared<KRPhotoListServicesStandIn>();
    std::shared_ptr<KRNavigationServicesStandIn> navigation = std::make_shared<KRNavigationServicesStandIn>();
};

}  // namespace

TEST_F(PageListTest, templatePagesPerEditMode)
{
    struct Case
    {
        const char* name;
        KREditMode editMode;
        quint64 cardEditMode;
        qsizetype entries;
    };
    const QList<Case> cases{
        {"ID card, one side", KREditMode::idCard, 0, 1},
        {"ID card, front and back", KREditMode::idCard, 1, 2},
        {"address side without addresses", KREditMode::postcardAddress, 0, 1},
        {"layout", KREditMode::layout, 0, 1},
    };
    for (const Case& c : cases) {
        // The manager is not reset between cases, so initTemplatePages has to replace the entries
        // of the case before: the size goes 1, 2, 1, 1.
        const auto project = loadProject(1, c.editMode, c.cardEditMode);
        manager().initTemplatePages();
        // This has to be an ASSERT, since at(0) and at(1) below are only valid when the size is
        // right.
        ASSERT_EQ(manager().pageDataList().size(), c.entries) << c.name;
        for (const auto& entry : manager().pageDataList())
            EXPECT_NE(entry->templateInfo(), project->templateInfoWithIndex(0)) << c.name;  // its own copy
        if (c.entries == 2) {
            // Front and back must be two separate copies, otherwise an edit on one side would show
            // up on the other.
            EXPECT_NE(manager().pageDataList().at(0)->templateInfo(), manager().pageDataList().at(1)->templateInfo());
        }
    }
    // Without a design an ID card list is empty, any other mode keeps the list it had.
    loadProject(0, KREditMode::layout);
    manager().initTemplatePages();
    // The one entry is left over from the last case of the loop, the layout one.
    EXPECT_EQ(manager().pageDataList().size(), 1);
    session().setEditMode(KREditMode::idCard);
    manager().initTemplatePages();
    EXPECT_TRUE(manager().pageDataList().isEmpty());
}

TEST_F(PageListTest, chosenOrientationTurnsTheCopyWhereTheCategoryAllowsIt)
{
    // Landscape is chosen in both rounds and the design, 2098 x 2976, is portrait. Only the
    // selectable flag differs, so it alone decides whether the copy is turned.
    for (const bool selectable : {false, true}) {
        navigation->selectableOrientation = selectable;
        navigation->orientation = KROrientation::landscape;
        loadProject(1, KREditMode::layout);
        manager().initTemplatePages();
        EXPECT_EQ(manager().pageDataList().at(0)->templateInfo()->editedPaperSize()->orientation(),
                  selectable ? KROrientation::landscape : KROrientation::portrait);
    }
}

TEST_F(PageListTest, currentIndexRules)
{
    loadProject(3, KREditMode::layout);
    manager().initProjectPages();
    struct Case
    {
        const char* name;
        std::function<void()> step;
        qint64 expected;
    };
    // The steps run in order and each starts from the index the one before left, so they cannot be
    // reordered freely. With three pages, 3 and -1 both give 2. Moving is not symmetric: forward
    // stops at the last page, while back from 0 wraps to 2.
    const QList<Case> cases{
        {"index 1", [] { manager().changeCurrentPageWithIndex(1); }, 1},
        {"the count selects the last", [] { manager().changeCurrentPageWithIndex(3); }, 2},
        {"-1 selects the last", [] { manager().changeCurrentPageWithIndex(-1); }, 2},
        {"forward from the last stays", [] { manager().moveCurrentPage(true); }, 2},
        {"top", [] { manager().selectTopPage(); }, 0},
        {"back from the first selects the last", [] { manager().moveCurrentPage(false); }, 2},
    };
    for (const Case& c : cases) {
        c.step();
        EXPECT_EQ(manager().currentPageIndex(), c.expected) << c.name;
    }
    manager().reset();
    EXPECT_EQ(manager().currentPageData(), nullptr);
    // On an empty list even selecting the last page leaves the index at -1, the value for no
    // current page.
    manager().selectLastPage();
    EXPECT_EQ(manager().currentPageIndex(), -1);
}

TEST_F(PageListTest, removingPagesKeepsTheProjectInStep)
{
    struct Case
    {
        const char* name;
        int count;
        qint64 removed;
        QStringList remaining;
        qint64 current;
    };
    // After a removal the index stays where it is if a page follows: removing 0 of three leaves 0,
    // now page "1". Removing the last moves it back from 2 to 1, and removing the only page gives
    // -1.
    const QList<Case> cases{
        {"first of three", 3, 0, {"1", "2"}, 0},
        {"last of three", 3, 2, {"0", "1"}, 1},
        {"the only one", 1, 0, {}, -1},
    };
    for (const Case& c : cases) {
        loadProject(c.count, KREditMode::layout);
        manager().initProjectPages();
        manager().changeCurrentPageWithIndex(c.removed);
        manager().removeCurrentPage();
        EXPECT_EQ(pageIds(), c.remaining) << c.name;
        EXPECT_EQ(projectIds(), c.remaining) << c.name;
        EXPECT_EQ(manager().currentPageIndex(), c.current) << c.name;
    }
}

TEST_F(PageListTest, pageListResultDropsAndReordersWithTheProject)
{
    loadProject(5, KREditMode::layout);
    manager().initProjectPages();
    // A copy of the list, so the entries can still be picked by their old positions while the
    // manager's own list is replaced.
    const auto entries = manager().pageDataList();
    // Entries 1 and 3 are missing from the new list and so are dropped, and the rest come in
    // reverse order. One call thus covers removal and reordering, and the project must follow
    // both.
    manager().updatePaggeListWithNewPageList({entries.at(4), entries.at(2), entries.at(0)});
    EXPECT_EQ(pageIds(), (QStringList{"4", "2", "0"}));
    EXPECT_EQ(projectIds(), (QStringList{"4", "2", "0"}));
    EXPECT_FALSE(manager().exchangePageAtIndex(-1, 0));
    // Three entries are left, so 3 is one past the end. A bad index on either side is refused with
    // false.
    EXPECT_FALSE(manager().exchangePageAtIndex(0, 3));
}

TEST_F(PageListTest, idCardPrintPagesCountEnabledCardsWithContent)
{
    loadProject(2, KREditMode::idCard);
    manager().initProjectPages();
    for (const auto& entry : manager().pageDataList()) {
        auto work = std::make_shared<KRTemplateWorkData>();
        // Both pages enable work spaces 1 and 2, four in all, but only the second page gets
        // content, a message in space 2. That is why the ID card count below is 1.
        work->setEnableWorkSpaces(QJsonArray{1, 2});
        entry->templateInfo()->editedPaperSize()->setWorkData(work);
    }
    auto message = std::make_shared<KRTemplateMessage>();
    message->setWorkSpaceNumber(2);
    manager().pageDataList().at(1)->templateInfo()->editedPaperSize()->setMessages(KRRecordList<KRTemplateMessage>{message});
    EXPECT_EQ(manager().numberOfPrintPages(), 1u);
    // The entries stay as they are and only the mode changes: the count is taken from the
    // session's mode at the time of the call, and outside ID cards each page counts as one.
    session().setEditMode(KREditMode::layout);
    EXPECT_EQ(manager().numberOfPrintPages(), 2u);
}

TEST_F(PageListTest, thumbnailsOnlyWhereThePageListIsOffered)
{
    for (const KREditMode mode : {KREditMode::layout, KREditMode::photoBook}) {
        loadProject(2, mode);
        manager().initProjectPages();
        // The flag has to be set beforehand, or the check after the update would prove nothing for
        // the photo book.
        ASSERT_TRUE(session().needUpdateAllPageThumbnail());
        manager().updateAllPageThumbnail();
        const bool offered = mode == KREditMode::photoBook;
        EXPECT_EQ(session().needUpdateAllPageThumbnail(), !offered);
        for (const auto& entry : manager().pageDataList()) {
            EXPECT_EQ(entry->pageThumbnail().isNull(), !offered);
            if (offered) {
                EXPECT_EQ(entry->pageThumbnail().size(), QSize(210, 298));  // ceil of a tenth of 2098 x 2976
                // Drawing a thumbnail must not leave the page view loaded behind it.
                EXPECT_FALSE(entry->isLoaded());
            }
        }
        // The count must be back at 0 whether or not thumbnails were made; see the failing print
        // view test for what depends on it.
        EXPECT_EQ(session().notUpdateEditCount(), 0u);
    }
}

// A page whose print view cannot be made.
class FailingPrintPage : public KRPage
{
public:
    std::shared_ptr<KREditView> printView() override { throw std::runtime_error("no print view"); }
};

TEST_F(PageListTest, aPrintViewThatFailsLeavesTheEditsOfTheSessionRecorded)
{
    loadProject(1, KREditMode::layout);
    manager().initProjectPages();
    const auto entry = manager().pageDataList().at(0);
    // The view is set before the entry is marked as loaded, and the two are undone in the opposite
    // order below, so the entry is never marked as loaded without a view.
    entry->setPageView(KRPage::create<FailingPrintPage>(QRectF()));
    entry->setIsLoaded(true);
    for (const bool test : {false, true})
        EXPECT_THROW(entry->createPrintView(test), std::runtime_error) << test;
    entry->setIsLoaded(false);
    entry->setPageView(nullptr);

    // Both throws must have left the count balanced. The flag is then cleared first, so that the
    // true read at the end can only come from the second setIsEdited call.
    EXPECT_EQ(session().notUpdateEditCount(), 0u);
    session().setIsEdited(false);
    session().setIsEdited(true);
    EXPECT_TRUE(session().isEdited());
}

TEST_F(PageListTest, loadedEntryRegeneratesItsRecordOnEveryRead)
{
    loadProject(1, KREditMode::layout);
    manager().initProjectPages();
    const auto entry = manager().pageDataList().at(0);
    entry->loadPageView();
    // The red values used, 0.25 and 0.75, are exact in binary, so the colours can be compared for
    // equality.
    const auto colour = [](double red) {
        auto pattern = std::make_shared<KRTemplateBackgroundPattern>();
        pattern->setType(KRBackgroundType::color);
        pattern->setPatternColor(KRColor{red, 0, 0, 1});
        return pattern;
    };
    // Goes through templateInfo() on each call on purpose: holding on to the record would miss
    // that a loaded entry makes it anew from its page view.
    const auto shownColour
        = [&] { return entry->templateInfo()->editedPaperSize()->backgroundData()->backgroundPattern()->patternColor(); };
    entry->pageView()->updateBackgroundPattern(colour(0.25));
    EXPECT_EQ(shownColour(), std::optional(KRColor{0.25, 0, 0, 1}));
    // A second colour is needed, because a record made once and then kept would still pass the
    // first check.
    entry->pageView()->updateBackgroundPattern(colour(0.75));
    EXPECT_EQ(shownColour(), std::optional(KRColor{0.75, 0, 0, 1}));
    // The page answers what it shows, not the layout's record of the last save.
    EXPECT_EQ(entry->pageView()->currentBackgroundPattern()->patternColor(), std::optional(KRColor{0.75, 0, 0, 1}));
    // Clearing the view must first carry its state into the record, so the last colour is still
    // there when no view is left to ask.
    entry->clearPageView();
    EXPECT_FALSE(entry->isLoaded());
    EXPECT_EQ(shownColour(), std::optional(KRColor{0.75, 0, 0, 1}));
}

TEST_F(PageListTest, duplicateLosesItsFramePhotosAndJoinsTheProject)
{
    loadProject(1, KREditMode::layout);
    manager().initProjectPages();
    const auto original = manager().pageDataList().at(0);
    auto framed = std::make_shared<KRTemplatePhoto>();
    framed->setFrameIndex(1);
    framed->setManageID(QStringLiteral("M1"));
    auto free = std::make_shared<KRTemplatePhoto>();
    free->setFrameIndex(-1);
    auto frame = std::make_shared<KRTemplateImageFrame>();
    frame->setIndex(1);
    const auto layout = original->templateInfo()->editedPaperSize();
    // The first frame has index 1, matching the framed photo; the second frame has no photo. The
    // photo with index -1 belongs to no frame.
    layout->setImageFrames(KRRecordList<KRTemplateImageFrame>{frame, std::make_shared<KRTemplateImageFrame>()});
    layout->setPhotos(KRRecordList<KRTemplatePhoto>{framed, free});
    // The layout was changed behind the manager's back, so the list is set again to have the photo
    // mapping worked out anew.
    manager().setPageDataList(manager().pageDataList());
    EXPECT_EQ(photos->pageMapping, (QList<QStringList>{{"M1", ""}}));

    manager().addPageWithPageData(original->clone(), false);
    ASSERT_EQ(manager().pageDataList().size(), 2);
    const auto copyPhotos = *manager().pageDataList().at(1)->templateInfo()->editedPaperSize()->photos();
    ASSERT_EQ(copyPhotos.size(), 1);
    EXPECT_EQ(copyPhotos.at(0)->frameIndex(), -1);
    // The original keeps both photos, so the duplicate does not share its photo list.
    EXPECT_EQ(layout->photos()->size(), 2);
    EXPECT_EQ(session().loadedProject()->templates().size(), 2);
    // The duplicate still has both frames, only without photos, hence two empty strings for the
    // second page.
    EXPECT_EQ(photos->pageMapping, (QList<QStringList>{{"M1", ""}, {"", ""}}));
}

TEST_F(PageListTest, printViewsAreBuiltOnTheMainThreadForOtherThreads)
{
    // A text kind that notes the thread it is made on.
    std::atomic<int> offMainBuilds = 0;
    // Replaces how text is made and saved. The counter is atomic because a wrong build would raise
    // it from the worker thread.
    KRPageKinds::shared().text = {[&](const std::shared_ptr<KRTemplateMessage>&, double scale) -> std::shared_ptr<KRObject> {
                                      if (QThread::currentThread() != QCoreApplication::instance()->thread())
                                          ++offMainBuilds;
                                      return object(QRectF(100, 100, 200, 100), KRObjectClass::Text, scale);
                                  },
                                  [](KRObject&) { return std::make_shared<KRTemplateMessage>(); }};
    loadProject(1, KREditMode::layout);
    // The message goes into the project before the pages are made from it, so that building a view
    // has a text to create.
    session().loadedProject()->templateInfoWithIndex(0)->editedPaperSize()->setMessages(
        KRRecordList<KRTemplateMessage>{std::make_shared<KRTemplateMessage>()});
    manager().initProjectPages();
    const auto entry = manager().pageDataList().at(0);

    const std::shared_ptr<KREditView> inline_ = entry->createPrintView(false);
    ASSERT_TRUE(inline_);
    EXPECT_EQ(inline_->subviews().size(), 3u);  // pattern, background image, the text

    // Many rounds give a timing fault a chance to show. Even rounds pass true and odd ones false,
    // so both kinds of print view are asked for from the worker.
    for (int round = 0; round < 50; ++round) {
        std::atomic<bool> done = false;
        std::shared_ptr<KREditView> made;
        std::thread worker([&] {
            made = entry->createPrintView(round % 2 == 0);
            done = true;
        });
        QElapsedTimer waited;
        waited.start();
        // The worker depends on the main thread to build the view, so the main thread has to keep
        // handling events here; joining straight away would leave both waiting for each other. The
        // loop gives up after ten seconds.
        while (!done && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // The view written by the worker is read only after the join, so it needs no lock.
        worker.join();
        ASSERT_TRUE(done) << round;
        ASSERT_TRUE(made) << round;
        EXPECT_EQ(made->frame().size(), QSizeF(2098, 2976));
    }
    EXPECT_EQ(offMainBuilds, 0);
    // Making print views, on either thread, must not leave the entry itself loaded.
    EXPECT_FALSE(entry->isLoaded());
}
