/*
 * Drives the navigation manager without a window. The registered page factories hand out bare
 * objects named after their page number, so a test can tell which page was built from the name
 * alone. Tests move with fixdReplacePage, passing false for a step forward and true for a step
 * back, and then ask for the next or previous controller. The fixture installs recording services
 * for photos, addresses and page tracking before each test and takes them out afterwards, because
 * the manager reaches them through global installation. Selections have to be made after arriving
 * at page 1, since that arrival clears them.
 */
#include "KRNavigationManager.h"

#include "KRAddressSelectionServices.h"
#include "KRCategoryInfo.h"
#include "KRContentsObjectInfo.h"
#include "KREditDataManager.h"
#include "KRPageTransitionTracker.h"
#include "KRPhotoListServicesStandIn.h"

#include <gtest/gtest.h>

namespace {

// Counts the calls, so a test can compare the number before and after a move.
class RecordingAddressSelection : public KRAddressSelectionServices
{
public:
    void deselectAllAddressData() override { ++deselections; }
    int deselections = 0;
};

// Keeps the transition ids in the order they arrive, repeats included, so the list shows the whole
// path taken.
class RecordingTracker : public KRPageTransitionTracker
{
public:
    void setTransitionID(const QString& transitionId) override { ids.append(transitionId); }
    QStringList ids;
};

// The designs are default objects because only their number matters here; zero designs gives an
// empty list, not a missing one.
std::shared_ptr<KRCategoryInfo> category(const QString& id, KRTemplateFunction function, int designs)
{
    auto info = std::make_shared<KRCategoryInfo>(id);
    info->setFunction(function);
    QList<std::shared_ptr<KRContentsObjectInfo>> objects;
    for (int i = 0; i < designs; ++i)
        objects.append(std::make_shared<KRContentsObjectInfo>());
    info->setObjects(objects);
    return info;
}

// Page controllers named after their page number.
void registerRecordingPages(KRNavigationManager& navigation)
{
    // The factory runs long after this loop has ended, so it captures the page number by value.
    for (auto page :
         {KRNavigationManager::PagePurposeSelection, KRNavigationManager::PageDesignSelection, KRNavigationManager::PageEdit})
        navigation.registerPageFactory(page, [page] {
            auto controller = std::make_unique<QObject>();
            controller->setObjectName(QString::number(page));
            return controller;
        });
}

class KRNavigationManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // These installations are global, not tied to the navigation member, so each one made here
        // has its counterpart in TearDown.
        KRPhotoListServices::install(photos);
        KRAddressSelectionServices::install(addresses);
        KRPageTransitionTracker::install(tracker);
        // The edit session is shared by the whole process; without the reset, a load type or event
        // trigger set by one test would show up in the next.
        KREditDataManager::sharedManager().reset();
        registerRecordingPages(navigation);
    }
    void TearDown() override
    {
        // Removes the fixture's recorders from the global slots, so a later test does not report
        // into them.
        KRPhotoListServices::install(nullptr);
        KRAddressSelectionServices::install(nullptr);
        KRPageTransitionTracker::install(nullptr);
    }

    // A missing controller becomes "none", so the case table can hold "no page" in the same column
    // as the page numbers.
    static QString pageOf(const std::unique_ptr<QObject>& controller)
    {
        return controller ? controller->objectName() : QStringLiteral("none");
    }

    std::shared_ptr<KRPhotoListServicesStandIn> photos = std::make_shared<KRPhotoListServicesStandIn>();
    std::shared_ptr<RecordingAddressSelection> addresses = std::make_shared<RecordingAddressSelection>();
    std::shared_ptr<RecordingTracker> tracker = std::make_shared<RecordingTracker>();
    KRNavigationManager navigation;
};

}  // namespace

// The next page depends on the current page and, on page 1, on the category as well. LA_SP with
// four designs goes to page 2, while IC_CARD with five goes straight to page 3. LA_FL without
// designs still goes to page 2. Page 2 leads to page 3 with or without a selection, and nothing
// follows page 3.
TEST_F(KRNavigationManagerTest, choosesTheNextPageByPageAndPurpose)
{
    struct Case
    {
        // 0 stands for a manager that has not moved to a page yet; its next page is 1.
        quint64 currentPage;
        const char* categoryId;  // nullptr: nothing selected
        KRTemplateFunction function;
        int designs;
        const char* next;
    };
    using enum KRTemplateFunction;
    const Case cases[] = {
        {0, nullptr, layout, 0, "1"},    {1, nullptr, layout, 0, "none"}, {1, "IC_CARD", layout, 5, "3"},
        {1, "LA_PL", layout, 1, "3"},    {1, "PB", photoBook, 3, "3"},    {1, "LA_SP", layout, 4, "2"},
        {1, "LA_FL", layout, 0, "2"},    {2, "LA_SP", layout, 4, "3"},    {2, nullptr, layout, 0, "3"},
        {3, "LA_SP", layout, 4, "none"}, {7, nullptr, layout, 0, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.currentPage << " " << (c.categoryId ? c.categoryId : "-"));
        // A new manager for each row keeps the history and selection of one case out of the next.
        KRNavigationManager fresh;
        registerRecordingPages(fresh);
        // The move comes before the selection: arriving at page 1 clears the category, so the
        // reverse order would turn the page 1 rows into cases with nothing selected.
        if (c.currentPage != 0)
            fresh.fixdReplacePage(c.currentPage, false);
        if (c.categoryId)
            fresh.setSelectedCategoryInfo(category(c.categoryId, c.function, c.designs));
        // Page 7 has no factory, yet it is still taken as the current page; only the controller
        // that would follow it is missing.
        ASSERT_EQ(fresh.currentPage(), c.currentPage);
        EXPECT_EQ(pageOf(fresh.nextPageController()), c.next);
    }
}

TEST_F(KRNavigationManagerTest, answersThePurposeRules)
{
    // With no category selected every one of these rules has to answer no, so callers can ask
    // before the user has chosen anything.
    EXPECT_FALSE(navigation.isSelectSimpleEditCategory() || navigation.isSelectFreeLayoutCategory()
                 || navigation.isSelectIDCardCategory() || navigation.isSelectPhotoBookCategory()
                 || navigation.isIDPhotoCategory() || navigation.isSelectFixedContentsCategory()
                 || navigation.isSkipLayoutSelectCategory() || navigation.isSelectableOrientationCategory()
                 || navigation.isCustomTemplateSupportCategory()
                 || navigation.isSelectedCategoryWithFunctionID(KRTemplateFunction::layout)
                 || navigation.isSelectedCategoryWithPrefix(""));

    // The longer id IC_STAFF counts as an ID card just as the plain IC used further down does.
    navigation.setSelectedCategoryInfo(category("IC_STAFF", KRTemplateFunction::layout, 3));
    EXPECT_TRUE(navigation.isSelectIDCardCategory() && navigation.isSelectFixedContentsCategory()
                && navigation.isSelectableOrientationCategory());
    navigation.setSelectedCategoryInfo(category("LA_SP", KRTemplateFunction::layout, 3));
    EXPECT_TRUE(navigation.isSelectSimpleEditCategory());
    EXPECT_FALSE(navigation.isSelectFixedContentsCategory() || navigation.isSelectableOrientationCategory());
    navigation.setSelectedCategoryInfo(category("ID", KRTemplateFunction::idPhoto, 1));
    EXPECT_TRUE(navigation.isIDPhotoCategory() && navigation.isCustomTemplateSupportCategory()
                && navigation.isSelectFixedContentsCategory());
    // This category has a single design, which is not enough on its own to make the layout
    // selection skippable.
    EXPECT_FALSE(navigation.isSkipLayoutSelectCategory());
}

TEST_F(KRNavigationManagerTest, goesForwardAndBackThroughTheHistory)
{
    // Before the first move there is no page to go back to, and the manager answers with no
    // controller.
    EXPECT_EQ(pageOf(navigation.previousPageController()), "none");
    navigation.fixdReplacePage(1, false);
    navigation.setSelectedCategoryInfo(category("LA_SP", KRTemplateFunction::layout, 4));
    navigation.fixdReplacePage(2, false);
    navigation.fixdReplacePage(3, false);
    // The history holds the pages left behind, not the current one: after 1, 2, 3 it is {1, 2}.
    EXPECT_EQ(navigation.previousPages(), (QList<quint64>{1, 2})) << "arriving at page 1 started the history";
    EXPECT_EQ(pageOf(navigation.previousPageController()), "2");
    // Going back uses up an entry instead of adding page 3, so the page before is now 1 and not 3.
    navigation.fixdReplacePage(2, true);
    EXPECT_EQ(pageOf(navigation.previousPageController()), "1");
    EXPECT_TRUE(navigation.selectedCategoryInfo()) << "the selection survives moves between pages 2 and 3";
    // Four moves give four ids; the step back to page 2 is reported like a forward one.
    EXPECT_EQ(tracker->ids, (QStringList{"Top", "FrameSelect", "Edit", "FrameSelect"}));

    // An ID card goes straight to the edit page and back to the purpose page.
    navigation.fixdReplacePage(1, true);
    // The category has to be chosen again, because the return to page 1 dropped the earlier one.
    navigation.setSelectedCategoryInfo(category("IC", KRTemplateFunction::layout, 2));
    navigation.fixdReplacePage(3, false);
    // Page 2 was never visited this time, so it must not appear as a step on the way back.
    EXPECT_EQ(navigation.previousPages(), (QList<quint64>{1}));
    EXPECT_EQ(pageOf(navigation.previousPageController()), "1");
    EXPECT_EQ(navigation.getAnalyticsTransitionID(), "Edit");
}

// Fills the manager, the photo list and the edit session with values that differ from their
// cleared state, then returns to page 1 and checks each one.
TEST_F(KRNavigationManagerTest, arrivingAtThePurposePageClearsEverything)
{
    navigation.fixdReplacePage(1, false);
    navigation.fixdReplacePage(2, false);
    navigation.fixdReplacePage(3, false);
    navigation.setSelectedCategoryInfo(category("LA_SP", KRTemplateFunction::layout, 4));
    navigation.setSelectedContentsInfo(std::make_shared<KRContentsObjectInfo>());
    navigation.setSelectedPaperSizeID(QString("A4"));
    navigation.setSelectedOrientation(KROrientation::landscape);
    navigation.setSchemedSubCategoryID(QString("SUB"));
    navigation.setIsSchemeToSupportGoback(true);
    photos->images.append(KRPhotoListServices::Image{"/tmp/a.jpg", "a"});
    auto& session = KREditDataManager::sharedManager();
    session.setLoadType(KREditDataManager::loadTypeProject);
    session.setAnalyticsEventTrigger("Gallery");
    // Earlier moves in this test may have deselected addresses too, so only the difference made by
    // the last move is checked.
    const int deselectionsBefore = addresses->deselections;

    navigation.fixdReplacePage(1, true);

    EXPECT_EQ(navigation.currentPage(), 1u);
    // The history held pages 1 and 2 just before; a return to page 1 empties it instead of only
    // removing the last entry.
    EXPECT_TRUE(navigation.previousPages().isEmpty());
    EXPECT_FALSE(navigation.selectedCategoryInfo() || navigation.selectedContentsInfo());
    EXPECT_FALSE(navigation.selectedPaperSizeID() || navigation.schemedSubCategoryID());
    EXPECT_EQ(navigation.selectedOrientation(), KROrientation::portrait);
    EXPECT_FALSE(navigation.isSchemeToSupportGoback());
    EXPECT_TRUE(photos->images.isEmpty());
    EXPECT_EQ(addresses->deselections, deselectionsBefore + 1);
    EXPECT_EQ(session.loadType(), KREditDataManager::loadTypeNone);
    // The trigger falls back to "Edit", not to an empty string.
    EXPECT_EQ(session.analyticsEventTrigger(), "Edit");
    EXPECT_EQ(pageOf(navigation.previousPageController()), "none");
}

// installShared makes the shared manager the object behind KRNavigationServices::shared(): a paper
// size set on one side is read back on the other.
TEST(KRNavigationManager, isTheInstalledNavigationOnceInstalled)
{
    KRNavigationManager& manager = KRNavigationManager::sharedManager();
    KRNavigationManager::installShared();
    manager.setSelectedPaperSizeID(QString("L"));
    EXPECT_EQ(KRNavigationServices::shared().selectedPaperSizeID(), QString("L"));
    EXPECT_EQ(&KRNavigationManager::sharedManager(), &manager);
    // Holds only while nothing in this process has moved the shared manager to a page.
    EXPECT_EQ(manager.getAnalyticsTransitionID(), QString());
    KRNavigationServices::install(nullptr);
}
