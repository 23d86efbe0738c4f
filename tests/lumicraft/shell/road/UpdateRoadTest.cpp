// A new user's road to designs the content server added: the update offered on the purpose page,
// fetched through the download sheet, the new purpose's designs shown, and one opened after its file
// was fetched on demand.

#include "RoadTest.h"
#include "UpdateRoad.h"

#include <QPlainTextEdit>

namespace {

// The road starts once the content server is published and the start-up check has run.
class UpdateRoadTest : public RoadTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CupsFixture::shared().isRunning()) << CupsFixture::shared().errorString().toStdString();
        road = std::make_unique<MainWindowRoad>();
        update = std::make_unique<UpdateRoad>(*road);
        ASSERT_TRUE(update->start());
    }
    void TearDown() override
    {
        update.reset();
        RoadTest::TearDown();
    }

    std::unique_ptr<UpdateRoad> update;
};

}  // namespace

TEST_F(UpdateRoadTest, newDesignsOfTheContentServerAreOfferedFetchedAndOpened)
{
    QDialog* prompt = update->prompt();
    ASSERT_TRUE(prompt);
    auto* list = prompt->findChild<QPlainTextEdit*>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->toPlainText(), "・Winter designs\n");
    ASSERT_TRUE(UpdateRoad::updateNow(prompt));
    ASSERT_TRUE(update->downloadSheet());
    ASSERT_TRUE(update->waitForNewPurpose());
    EXPECT_TRUE(road->alerts->shown.isEmpty());

    ASSERT_TRUE(road->choosePurpose(UpdateRoad::purpose));
    auto* designs = road->settledDesignPage();
    ASSERT_TRUE(designs);
    const auto first = MainWindowRoad::shownDesign(designs, 0);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->isDownloaded());
    EXPECT_TRUE(MainWindowRoad::shownDesign(designs, 2));

    KRButton* next = road->nextButton();
    ASSERT_TRUE(MainWindowRoad::clickItem(designs->collectionViewController(), 0));
    ASSERT_TRUE(next && waitFor([&] { return next->isEnabled(); }));
    next->click();
    QDialog* sheet = road->paperSheet();
    ASSERT_TRUE(sheet);
    const QStringList papers = MainWindowRoad::listedPapers(sheet);
    ASSERT_FALSE(papers.isEmpty());
    ASSERT_TRUE(MainWindowRoad::choosePaper(sheet, papers.first()));
    ASSERT_TRUE(MainWindowRoad::clickButton(sheet, "firstSelectButton"));
    ASSERT_TRUE(waitFor([&] { return road->currentPage() == KRNavigationManager::PageEdit; }, 30000));
    EXPECT_TRUE(road->shownEditPage());
    EXPECT_TRUE(first->isDownloaded());
    EXPECT_TRUE(update->server.requestedFiles().contains("t:2026_winter/templates/IN_WINTER/" + *first->fileName()));
}
