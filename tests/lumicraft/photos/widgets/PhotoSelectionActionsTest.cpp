/*
 * Drives the actions on the list of chosen photos without a window and checks the order of the
 * list, the alerts and the option flags. The actions work on the fixture's own photo manager,
 * where the tests read the result. The limit depends on the mode: 100 photos normally, four in a
 * card duplex session.
 */
#include "KRPhotoSelectionActions.h"

#include "KRAlertPresenter.h"
#include "CardDuplexSession.h"
#include "KREditDataManager.h"
#include "KRLocalization.h"
#include "KRPhotoManager.h"
#include "ScriptedAlertPresenter.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

namespace {

QStringList numbered(int count, const QString& prefix)
{
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths.append(prefix + QString::number(i) + ".jpg");
    return paths;
}

QStringList chosenPaths(const KRPhotoManager& photos)
{
    QStringList paths;
    for (const auto& entry : photos.selectedImages())
        paths.append(entry->imagePath());
    return paths;
}

class PhotoSelectionActions : public testing::Test
{
protected:
    void SetUp() override
    {
        // The shared edit data outlives a test, so it is reset both before and after each one.
        KREditDataManager::sharedManager().reset();
        KRAlertPresenter::install(alerts);
    }
    void TearDown() override
    {
        KRAlertPresenter::install(nullptr);
        KREditDataManager::sharedManager().reset();
    }
    // Gives alerts up to 1000 ms to arrive; the caller checks the exact number, since running out
    // of time is not a failure here.
    void waitForAlerts(qsizetype count)
    {
        waitFor([&] { return alerts->shown.size() >= count; }, 1000);
    }

    std::shared_ptr<ScriptedAlertPresenter> alerts = std::make_shared<ScriptedAlertPresenter>();
    KRPhotoManager photos;
    // Built on photos, which must stay declared before it.
    KRPhotoSelectionActions actions{photos};
};

}  // namespace

// Adding is all or nothing: 99 + 3 is over 100, so not even the first of the three goes in.
TEST_F(PhotoSelectionActions, addingOverTheLimitAddsNothingAndAlerts)
{
    ASSERT_TRUE(actions.addPaths(numbered(99, "/chosen/")));
    EXPECT_FALSE(actions.addPaths(numbered(3, "/folder/"))) << "select all of three new photos with 99 chosen";
    waitForAlerts(1);
    ASSERT_EQ(alerts->shown.size(), 1);
    EXPECT_EQ(alerts->shown[0].messageText, KRLocalizedString("alert_over_limit_photos"));
    EXPECT_TRUE(alerts->shown[0].informativeText.contains("100")) << alerts->shown[0].informativeText.toStdString();
    EXPECT_EQ(photos.selectedImages().size(), 99);

    // 99 + 2 = 101 is refused although 5.jpg is already chosen. Alone it makes 100, passes the
    // limit and is then skipped, so the list stays at 99.
    EXPECT_FALSE(actions.addPaths({"/chosen/5.jpg", "/folder/0.jpg"})) << "a chosen photo counts against the limit too";
    EXPECT_TRUE(actions.addPaths({"/chosen/5.jpg"})) << "a chosen photo is skipped";
    EXPECT_EQ(photos.selectedImages().size(), 99);
    EXPECT_TRUE(actions.addPaths({"/folder/0.jpg"}));
    EXPECT_FALSE(actions.addPaths({})) << "a full list refuses even an empty click";
    // One alert for each of the three refusals; the skipped photo caused none.
    waitForAlerts(3);
    EXPECT_EQ(alerts->shown.size(), 3);
    EXPECT_EQ(chosenPaths(photos).last(), "/folder/0.jpg");
    EXPECT_EQ(actions.optionFlags(), 0);
}

// Flags add up over the calls: 9 after select all and a removal, 2 more for a move and 4 more for
// a duplicate, 15 in the end.
TEST_F(PhotoSelectionActions, poolActionsChangeTheListAndLeaveTheirBits)
{
    ASSERT_TRUE(actions.addPaths({"/a.jpg", "/b.jpg", "/c.jpg"}));
    actions.selectAll();
    actions.remove({1});
    EXPECT_EQ(chosenPaths(photos), (QStringList{"/a.jpg", "/c.jpg"}));
    EXPECT_EQ(actions.optionFlags(), 9) << "select all and one removal";

    EXPECT_EQ(actions.move({0}, true), std::nullopt) << "the first cannot move up";
    EXPECT_EQ(actions.move({}, false), std::nullopt);
    EXPECT_EQ(actions.optionFlags(), 11) << "a move with a selection marks the order changed";
    EXPECT_EQ(actions.move({0}, false), 1);
    EXPECT_EQ(chosenPaths(photos), (QStringList{"/c.jpg", "/a.jpg"}));

    const QString firstID = photos.selectedImages()[0]->imageID();
    // The indexes come in reverse, yet the copies are appended in list order.
    EXPECT_TRUE(actions.duplicate({1, 0}));
    EXPECT_EQ(chosenPaths(photos), (QStringList{"/c.jpg", "/a.jpg", "/c.jpg", "/a.jpg"}));
    EXPECT_NE(photos.selectedImages()[2]->imageID(), firstID) << "a duplicate is a photo of its own";
    EXPECT_EQ(actions.optionFlags(), 15);
}

// Positions count from 1 and run in pairs: 3 is the front of card 2 and 4 its back.
TEST_F(PhotoSelectionActions, numberLabelsOnlyInCardDuplexMode)
{
    const QString front = KRLocalizedString("card_front");
    const QString back = KRLocalizedString("card_back");
    EXPECT_EQ(KRPhotoSelectionActions::numberLabelWithIndex(1), std::nullopt);

    startCardDuplexSession();
    // A fatal failure in a called function ends just that function, so the test has to stop
    // itself.
    if (HasFatalFailure())
        return;

    const QStringList expected = {front + " - 1", back + " - 1", front + " - 2", back + " - 2"};
    for (int position = 1; position <= 4; ++position)
        EXPECT_EQ(KRPhotoSelectionActions::numberLabelWithIndex(position), expected[position - 1]);
    EXPECT_EQ(KRPhotoSelectionActions::numberLabelWithIndex(5), std::nullopt);
    EXPECT_TRUE(actions.addPaths(numbered(4, "/card/")));
    EXPECT_FALSE(actions.addPaths({"/card/fifth.jpg"})) << "four photos in duplex mode";
}
