// The purposes the top page offers after a road through the edit page: they follow the printer
// and its papers, not the settings the edit page left the printer in.

#include "RoadTest.h"

#include "KRCategoryInfo.h"
#include "KRLocalization.h"

#include <gtest/gtest.h>

namespace {

class PurposeRoad : public RoadTest
{
protected:
    // Clicks the purpose page's group of that title; answers the ids of the large items it shows,
    // each followed by " (off)" when it cannot be chosen.
    std::string purposesOfGroup(const QString& title)
    {
        auto* purposes = road->page<KRPurposeSelectionPageViewController>();
        if (!purposes)
            return {};
        KRBaseCollectionViewController* groups = purposes->groupCollectionViewComtroller();
        int index = -1;
        waitFor([&] {
            const auto& shown = groups->content();
            for (int i = 0; i < shown.size(); ++i) {
                if (shown.at(i)->title == title)
                    index = i;
            }
            return index >= 0;
        });
        if (index < 0 || !MainWindowRoad::clickItem(groups, index))
            return {};
        QStringList offered;
        for (KRPurposeSelectionItem* item : purposes->categoryItems()) {
            if (item->isVisibleTo(purposes) && item->categoryInfo())
                offered.append(item->categoryInfo()->categoryId().value_or(QString()) + (item->enabled() ? "" : " (off)"));
        }
        return offered.join(", ").toStdString();
    }
};

}  // namespace

TEST_F(PurposeRoad, discLabelsStayOfferedAfterAPhotoPrintsEditPage)
{
    const std::string discs = "DL_DISC, DC_JACKET";
    ASSERT_EQ(purposesOfGroup("Discs"), discs);

    // A photo print on 2L paper, to its edit page; the photo window that opens there is cancelled.
    ASSERT_FALSE(purposesOfGroup("Photo prints").empty());
    ASSERT_TRUE(road->choosePurpose("LA_PRINT"));
    auto* designs = road->settledDesignPage();
    ASSERT_NE(designs, nullptr);
    ASSERT_TRUE(MainWindowRoad::clickItem(designs->collectionViewController(), 0));
    KRButton* next = road->nextButton();
    ASSERT_TRUE(waitFor([&] { return next->isEnabled(); }));
    next->click();
    QDialog* sheet = road->paperSheet();
    ASSERT_NE(sheet, nullptr);
    const QString paper = MainWindowRoad::listedPaper(sheet, "2L");
    ASSERT_FALSE(paper.isEmpty()) << MainWindowRoad::listedPapers(sheet).join(", ").toStdString();
    ASSERT_TRUE(MainWindowRoad::choosePaper(sheet, paper));
    ASSERT_TRUE(MainWindowRoad::clickButton(sheet, "firstSelectButton"));
    ASSERT_NE(road->shownEditPage(), nullptr);
    QDialog* photos = road->photoWindow();
    ASSERT_NE(photos, nullptr);
    ASSERT_TRUE(MainWindowRoad::clickButton(photos, "cancelButton"));
    ASSERT_TRUE(waitFor([] { return KRApplicationShell::sharedManager().modalStatus() == 0; }));

    // Back to the top page, page by page; the design with nothing in it is let go.
    for (const quint64 page : {KRNavigationManager::PageDesignSelection, KRNavigationManager::PagePurposeSelection}) {
        KRButton* previous = road->bottomBarButton("main_previous");
        ASSERT_NE(previous, nullptr);
        road->alerts->answers = {{kAlertFirstButtonReturn + 1}};
        previous->click();
        ASSERT_TRUE(waitFor([&] { return road->currentPage() == page; })) << page;
    }
    ASSERT_EQ(purposesOfGroup("Discs"), discs);

    // And a disc label is designed on its own paper, the printer in its disc mode.
    ASSERT_TRUE(road->choosePurpose("DL_DISC"));
    designs = road->settledDesignPage();
    ASSERT_NE(designs, nullptr);
    ASSERT_TRUE(MainWindowRoad::clickItem(designs->collectionViewController(), 0));
    ASSERT_TRUE(waitFor([&] { return next->isEnabled(); }));
    next->click();
    sheet = road->paperSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(MainWindowRoad::listedPapers(sheet).size(), 1);
    ASSERT_TRUE(MainWindowRoad::choosePaper(sheet, MainWindowRoad::listedPapers(sheet).first()));
    ASSERT_TRUE(MainWindowRoad::clickButton(sheet, "firstSelectButton"));
    ASSERT_NE(road->shownEditPage(), nullptr);
    EXPECT_EQ(KRPrinterManager::sharedManager().selectedPrinterInfo()->diskModeStatus(), KRPrinterInfo::kDiskModeOn);
    // The driverless printer has no disc print adjustments, which the edit page tells once as it
    // settles (perhaps after this point); nothing else is said.
    EXPECT_LE(road->alerts->shown.size(), 1);
    for (const auto& alert : road->alerts->shown)
        EXPECT_EQ(alert.messageText, KRLocalizedString("conf_airprint_disclabel"));
}
