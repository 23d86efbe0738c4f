/*
 * Checks that the object edit host puts up the disc and card adjustment panes with the right tabs
 * and slider values. A test sets the host's edit view type, then casts host.inspector() to the
 * pane it expects. Tabs are compared as text that joins the localized title with the object
 * number, so one comparison covers both. The card test also stores card settings and gives the
 * host a design before it asks for the pane.
 */
#include "KRObjectEditViewController.h"

#include "EditScreenTestSupport.h"
#include "KRBaseCollectionViewController.h"
#include "KRCardSettingViewController.h"
#include "KRCardSettings.h"
#include "KRConfigPrinterRecords.h"
#include "KRDiscSettingViewController.h"
#include "KRLocalization.h"
#include "KRMillimeterSlider.h"
#include "KRTemplateInfo.h"
#include "KRTemplatePaperSizeObject.h"

namespace {

class KRPrintAdjustmentPanesHostTest : public EditScreenTest
{
protected:
    void SetUp() override
    {
        EditScreenTest::SetUp();
        host.setDelegate(&delegate);
        host.resize(210, 500);
        host.show();
    }
    // The tab strip's entries as "title object".
    QStringList tabs() const
    {
        QStringList entries;
        for (const auto& item : host.tabCollection()->content())
            entries << QStringLiteral("%1 %2").arg(item->title, item->objectInfo.toString());
        return entries;
    }
    static QString tab(const char* key, int object)
    {
        // The expected title goes through the same localization as the strip, so the tests hold in
        // whatever language they run.
        return QStringLiteral("%1 %2").arg(KRLocalizedString(QString::fromLatin1(key))).arg(object);
    }

    KRObjectEditViewController host;
};

}  // namespace

TEST_F(KRPrintAdjustmentPanesHostTest, discAndCardTypesShowTheirPanesWithTheirTabs)
{
    host.setEditViewType(KRInspectorType::discSetting);
    // The inspector is fetched anew after each change of type, and the cast gives null if the host
    // put up another pane.
    auto* disc = dynamic_cast<KRDiscSettingViewController*>(host.inspector());
    ASSERT_NE(disc, nullptr);
    EXPECT_EQ(host.editViewType(), KRInspectorType::discSetting);
    EXPECT_EQ(tabs(), QStringList({tab("settings_outline_inner", 7), tab("setting_position", 8)}));
    // Queued work runs before visibility is read. Of the two disc views only the one for the first
    // tab may show.
    runMainQueue();
    EXPECT_TRUE(disc->diameterAdjustView()->isVisibleTo(disc));
    EXPECT_FALSE(disc->positionAdjustView()->isVisibleTo(disc));

    host.setEditViewType(KRInspectorType::cardSetting);
    auto* card = dynamic_cast<KRCardSettingViewController*>(host.inspector());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(tabs(), QStringList({tab("settings_card_print_exception", 9)}));
    runMainQueue();
    EXPECT_TRUE(card->borderlessMarginAdjustView()->isVisibleTo(card));
}

TEST_F(KRPrintAdjustmentPanesHostTest, cardPaneOfALandscapeDesignShowsTheLongSideUpAndDown)
{
    auto settings = KRConfigPrinterRecords::cardSettings();
    // The two sides get different values so that a mix-up shows.
    settings->setShortSideAdjustment(0.5);
    settings->setLongSideAdjustment(2.0);
    KRConfigPrinterRecords::setCardSettings(settings);
    const struct
    {
        qint64 orientation;
        double upDown;
        double leftRight;
    } cases[] = {{0, 0.5, 2.0}, {1, 2.0, 0.5}};
    for (const auto& c : cases) {
        auto layout = std::make_shared<KRTemplatePaperSizeObject>();
        layout->setOrientation(KROrientation(c.orientation));
        auto design = std::make_shared<KRTemplateInfo>();
        design->setEditedPaperSize(layout);
        // The design goes in before the type is set. The second round asks for the type already on
        // show, so the pane must follow the new design even then.
        host.setTemplateInfo(design);
        host.setEditViewType(KRInspectorType::cardSetting);
        auto* card = dynamic_cast<KRCardSettingViewController*>(host.inspector());
        ASSERT_NE(card, nullptr);
        EXPECT_DOUBLE_EQ(card->upDownAdjustmentSlider()->value(), c.upDown) << c.orientation;
        EXPECT_DOUBLE_EQ(card->leftRightAdjustmentPositionSlider()->value(), c.leftRight) << c.orientation;
    }
}
