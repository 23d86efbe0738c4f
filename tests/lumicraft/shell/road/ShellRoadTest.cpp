// A new user's road through the real main window: purpose, design, paper, and on to the edit page.

#include "MainWindowRoad.h"

#include "KRBasePageViewController.h"
#include "KRTemplateInfo.h"
#include "KRTemplatePaperSizeObject.h"
#include "KRTemplateProject.h"

#include <gtest/gtest.h>

namespace {

// What the main window shows when it asks the navigation manager for the edit page.
class ArrivedEditPage : public KRBasePageViewController
{
public:
    ArrivedEditPage() { setPage(KRNavigationManager::PageEdit); }
};

class ShellRoad : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { MainWindowRoad::preparePrinters(); }
    void SetUp() override
    {
        ASSERT_TRUE(CupsFixture::shared().isRunning()) << CupsFixture::shared().errorString().toStdString();
        road = std::make_unique<MainWindowRoad>();
        ASSERT_TRUE(road->start());
        KRNavigationManager::sharedManager().registerPageFactory(KRNavigationManager::PageEdit,
                                                                 [] { return std::make_unique<ArrivedEditPage>(); });
    }
    void TearDown() override { road.reset(); }

    // The shown name of the paper whose name begins so, among those the sheet lists.
    static QString listedPaper(QDialog* sheet, const QString& beginning)
    {
        for (const QString& name : MainWindowRoad::listedPapers(sheet)) {
            if (name.startsWith(beginning))
                return name;
        }
        return QString();
    }
    static std::shared_ptr<KRTemplateInfo> loadedDesign()
    {
        const auto& project = KREditDataManager::sharedManager().loadedProject();
        return project ? project->templateInfoWithIndex(0) : nullptr;
    }
    static KRNavigationManager& navigation() { return KRNavigationManager::sharedManager(); }

    std::unique_ptr<MainWindowRoad> road;
};

}  // namespace

TEST_F(ShellRoad, photoLayoutThroughSubCategoryDesignAndA4ReachesTheEditPage)
{
    ASSERT_TRUE(road->choosePurpose("LA_PHOTO"));
    auto* designs = road->settledDesignPage();
    ASSERT_NE(designs, nullptr);
    KRButton* next = road->nextButton();
    ASSERT_NE(next, nullptr);

    // The page settles on its first sub-category; the strip's second one lists its own designs;
    // Next waits for a design.
    auto shownDesign = [&](int index) { return MainWindowRoad::shownDesign(designs, index); };
    ASSERT_GE(designs->subCategories().size(), 2);
    EXPECT_TRUE(designs->subCategories().first()->objects().contains(shownDesign(0)));
    const auto subCategory = designs->subCategories().at(1);
    ASSERT_TRUE(MainWindowRoad::chooseSubCategory(designs, 1));
    EXPECT_EQ(designs->selectedSubCategory(), subCategory);
    EXPECT_FALSE(next->isEnabled());
    const auto design = shownDesign(0);
    ASSERT_TRUE(MainWindowRoad::clickItem(designs->collectionViewController(), 0));
    ASSERT_TRUE(waitFor([&] { return next->isEnabled(); }));
    EXPECT_EQ(designs->selectedContentsInfo(), design);

    // Cancelling the paper sheet keeps the design page and its choice.
    next->click();
    QDialog* sheet = road->paperSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(MainWindowRoad::clickButton(sheet, "cancelButton"));
    ASSERT_TRUE(waitFor([&] { return !sheet->isVisible(); }));
    waitFor([] { return false; }, 100);
    EXPECT_EQ(road->currentPage(), KRNavigationManager::PageDesignSelection);
    EXPECT_EQ(designs->selectedContentsInfo(), design);

    next->click();
    sheet = road->paperSheet();
    ASSERT_NE(sheet, nullptr);
    const QString a4 = listedPaper(sheet, "A4");
    ASSERT_FALSE(a4.isEmpty()) << MainWindowRoad::listedPapers(sheet).join(", ").toStdString();
    ASSERT_TRUE(MainWindowRoad::choosePaper(sheet, a4));
    ASSERT_TRUE(MainWindowRoad::clickButton(sheet, "firstSelectButton"));
    ASSERT_TRUE(waitFor([&] { return road->currentPage() == KRNavigationManager::PageEdit; }));

    EXPECT_EQ(navigation().selectedContentsInfo(), design);
    EXPECT_EQ(navigation().selectedPaperSizeID(), "A4");
    const auto loaded = loadedDesign();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->fileName(), design->fileName());
    ASSERT_NE(loaded->editedPaperSize(), nullptr);
    EXPECT_EQ(loaded->editedPaperSize()->paperSizeId(), "A4");
    EXPECT_EQ(KREditDataManager::sharedManager().loadType(), quint64(KREditDataManager::loadTypeTemplate));
    EXPECT_TRUE(road->alerts->shown.isEmpty());
}

TEST_F(ShellRoad, freeLayoutSkipsTheDesignPageAndGoesOnInLandscape)
{
    ASSERT_TRUE(road->choosePurpose("LA_FL"));
    QDialog* sheet = road->paperSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(road->currentPage(), KRNavigationManager::PagePurposeSelection);
    const QString a4 = listedPaper(sheet, "A4");
    ASSERT_FALSE(a4.isEmpty()) << MainWindowRoad::listedPapers(sheet).join(", ").toStdString();
    ASSERT_TRUE(MainWindowRoad::choosePaper(sheet, a4, "landscapeButton"));
    ASSERT_TRUE(MainWindowRoad::clickButton(sheet, "firstSelectButton"));
    ASSERT_TRUE(waitFor([&] { return road->currentPage() == KRNavigationManager::PageEdit; }));

    const auto freeLayout = KRContentsManager::sharedManager().categoryInfoWithID("LA_FL");
    ASSERT_NE(freeLayout, nullptr);
    EXPECT_EQ(navigation().selectedContentsInfo(), freeLayout->objects().first());
    EXPECT_EQ(navigation().selectedPaperSizeID(), "A4");
    EXPECT_EQ(navigation().selectedOrientation(), 1);
    const auto loaded = loadedDesign();
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->editedPaperSize(), nullptr);
    EXPECT_EQ(loaded->editedPaperSize()->paperSizeId(), "A4");
    EXPECT_TRUE(road->alerts->shown.isEmpty());
}
