/*
 * Checks which option groups the layout inspector shows for a design and where each choice goes.
 * The inspector is opened through its real host, with a design built to order. A margin change
 * goes to the inspectors' operations and into the design's own margin data, orientation and card
 * choices go to the page's delegate, and the cut line choice goes into the settings. The tests
 * therefore read operations->calls, delegate.calls and KRConfig, and also check that a route stays
 * silent when it should.
 */
#include "KRLayoutEditViewController.h"

#include "EditScreenTestSupport.h"
#include "KRConfig.h"
#include "KRMillimeterSlider.h"
#include "KRObjectEditViewController.h"
#include "KRSettings.h"
#include "KRTemplateImageFrame.h"
#include "KRTemplateInfo.h"
#include "KRTemplateVergeData.h"
#include "KRTemplateWorkData.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>

namespace {

class KRLayoutEditViewControllerTest : public EditScreenTest
{
protected:
    void SetUp() override
    {
        EditScreenTest::SetUp();
        host.setDelegate(&delegate);
    }

    // A design of the function and id; its edited layout has a photo frame (or none), margin data
    // (type 0, 100 print units), both card sides enabled and portrait orientation.
    static std::shared_ptr<KRTemplateInfo> design(KRTemplateFunction function, const QString& id, bool frames = true)
    {
        auto info = std::make_shared<KRTemplateInfo>();
        info->setFunction(function);
        info->setTemplateId(id);
        auto layout = std::make_shared<KRTemplatePaperSizeObject>();
        if (frames)
            layout->setImageFrames(KRRecordList<KRTemplateImageFrame>{std::make_shared<KRTemplateImageFrame>()});
        auto verge = std::make_shared<KRTemplateVergeData>();
        verge->setType(KRVergeType::WB);
        verge->setWidth(100);
        layout->setVergeData(verge);
        auto work = std::make_shared<KRTemplateWorkData>();
        // Both sides are enabled in every design built here, yet only the idCard case expects the
        // card group, so this data alone doesn't bring the group up.
        work->setMaxWorkSpaceCount(2);
        work->setEnableWorkSpacesWithEnableCardSelect(KRCardSelect::bothSides);
        layout->setWorkData(work);
        info->setEditedPaperSize(layout);
        return info;
    }

    // The design is set before the type, because setting the type is what creates the inspector
    // that reads it. The result is null if another kind of inspector came up, and it belongs to
    // the host: the next call replaces it, so callers must take the new pointer.
    KRLayoutEditViewController* open(const std::shared_ptr<KRTemplateInfo>& info)
    {
        host.setTemplateInfo(info);
        host.setEditViewType(KRInspectorType::layoutEdit);
        return dynamic_cast<KRLayoutEditViewController*>(host.inspector());
    }

    KRObjectEditViewController host;
};

}  // namespace

TEST_F(KRLayoutEditViewControllerTest, groupsFollowTheDesign)
{
    // The last four flags tell which groups are expected to show; a group left out is expected to
    // have a height of 0.
    struct Case
    {
        KRTemplateFunction function;
        QString id;
        bool frames;
        bool orientation, card, margin, cutLine;
    };
    using enum KRTemplateFunction;
    // The card rows show that orientation and margin are decided separately: LA_XX01 has a margin
    // but no orientation, and LA_SP, without a photo frame, has it the other way round.
    const QList<Case> cases = {
        {card, QStringLiteral("LA_PL0001"), true, true, false, true, false},
        {card, QStringLiteral("LA_SP"), false, true, false, false, false},
        {card, QStringLiteral("LA_XX01"), true, false, false, true, false},
        {discLabel, QStringLiteral("DL0001"), false, false, false, false, false},
        {discCase, QStringLiteral("DC0001"), false, false, false, false, true},
        {idCard, QStringLiteral("IC0001"), true, true, true, false, false},
        {idPhoto, QStringLiteral("IP0001"), true, false, false, false, false},
        {indexPrint, QStringLiteral("IX0001"), true, false, false, false, false},
    };
    for (const Case& c : cases) {
        // All rows use the same host, so each one also checks that nothing of the previous
        // design's groups is left over.
        KRLayoutEditViewController* layout = open(design(c.function, c.id, c.frames));
        ASSERT_NE(layout, nullptr);
        const std::string name = c.id.toStdString();
        EXPECT_EQ(layout->orientationGroup()->height(), c.orientation ? 100 : 0) << name;
        EXPECT_EQ(layout->cardGroup()->height(), c.card ? 100 : 0) << name;
        EXPECT_EQ(layout->marginGroup()->height(), c.margin ? 200 : 0) << name;
        EXPECT_EQ(layout->cutLineGroup()->height(), c.cutLine ? 100 : 0) << name;
    }
    // Filling the controls from a design must not be passed on as if the user had changed
    // something.
    EXPECT_TRUE(operations->calls.isEmpty()) << operations->calls.join(QStringLiteral(", ")).toStdString();
}

TEST_F(KRLayoutEditViewControllerTest, aMarginOfThreeMillimetresIs43PrintUnits)
{
    auto info = design(KRTemplateFunction::card, QStringLiteral("LA_PL0001"));
    KRLayoutEditViewController* layout = open(info);
    ASSERT_NE(layout, nullptr);
    // The slider holds tenths of a millimetre, so 7.06 reads as 7.1.
    EXPECT_FLOAT_EQ(layout->marginSlider()->value(), 7.1f);  // 100 print units = 7.06 mm
    // 100 units to 7.06 mm is about 14.17 units per millimetre; 3 mm comes to about 42.5, kept as
    // the whole number 43. The single entry expected below also shows that one change of value
    // sends one request.
    layout->marginSlider()->setValue(3.0);
    EXPECT_EQ(operations->calls, QStringList{QStringLiteral("margin 0 43")});
    EXPECT_EQ(info->editedPaperSize()->vergeData()->width(), 43);
}

TEST_F(KRLayoutEditViewControllerTest, noMarginKeepsTheWidthForWhenTheMarginComesBack)
{
    auto info = design(KRTemplateFunction::card, QStringLiteral("LA_PL0001"));
    KRLayoutEditViewController* layout = open(info);
    ASSERT_NE(layout, nullptr);
    // The button's id is the number of the margin type: 1 is BL, without a margin, and 0 is WB.
    layout->marginButtons()->button(1)->click();
    EXPECT_EQ(info->editedPaperSize()->vergeData()->type(), KRVergeType::BL);
    // The host is never shown in these tests, so isVisible would be false either way; isVisibleTo
    // asks whether the slider would show along with the inspector.
    EXPECT_FALSE(layout->marginSlider()->isVisibleTo(layout));
    layout->marginButtons()->button(0)->click();
    EXPECT_TRUE(layout->marginSlider()->isVisibleTo(layout));
    // Both requests carry the stored 100. A width read back from the slider's rounded 7.1 mm would
    // be about 100.6 units and come out as 101.
    EXPECT_EQ(operations->calls, (QStringList{QStringLiteral("margin 1 100"), QStringLiteral("margin 0 100")}));
    EXPECT_EQ(info->editedPaperSize()->vergeData()->width(), 100);
}

TEST_F(KRLayoutEditViewControllerTest, orientationAndCardChangesGoToThePageOnlyWhenTheyChange)
{
    KRLayoutEditViewController* layout = open(design(KRTemplateFunction::idCard, QStringLiteral("IC0001")));
    ASSERT_NE(layout, nullptr);
    EXPECT_TRUE(layout->orientationButtons()->button(0)->isChecked());
    EXPECT_TRUE(layout->cardButtons()->button(0)->isChecked());
    // Clicking a button that is already checked still emits clicked, so the inspector itself has
    // to notice that nothing changed.
    layout->orientationButtons()->button(0)->click();
    layout->cardButtons()->button(0)->click();
    EXPECT_TRUE(delegate.calls.isEmpty());
    // The ids of the buttons are the values sent: button 1 gives "orientation 1" and card button 2
    // gives "card 2".
    layout->orientationButtons()->button(1)->click();
    layout->cardButtons()->button(2)->click();
    EXPECT_EQ(delegate.calls, (QStringList{QStringLiteral("orientation 1"), QStringLiteral("card 2")}));
    EXPECT_TRUE(operations->calls.isEmpty());
}

TEST_F(KRLayoutEditViewControllerTest, theCutLineChoiceIsKeptInTheSettings)
{
    auto info = design(KRTemplateFunction::discCase, QStringLiteral("DC0001"));
    KRLayoutEditViewController* layout = open(info);
    ASSERT_NE(layout, nullptr);
    // The test counts on the setting being off at the start: button 1 stands for off, button 0 for
    // on.
    EXPECT_TRUE(layout->cutLineButtons()->button(1)->isChecked());
    layout->cutLineButtons()->button(0)->click();
    EXPECT_TRUE(KRConfig::settings()->isCutOffLineForJacket());

    // Read back from the settings file by a new inspector, as after a restart.
    layout = open(info);
    EXPECT_TRUE(layout->cutLineButtons()->button(0)->isChecked());
    // Switching back checks the other direction and also leaves the setting as the test found it.
    layout->cutLineButtons()->button(1)->click();
    EXPECT_FALSE(KRConfig::settings()->isCutOffLineForJacket());
}
