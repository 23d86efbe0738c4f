/*
 * Drives the disc and card setting panes through their sliders, table and buttons, and checks both
 * the stored records and what the canvas hears. A pane writes the record and then emits
 * settingsDidChange; host() forwards that signal to the shared edit operation, which calls
 * RecordingCanvas, and the canvas reads the record back at that moment. The fixture installs the
 * canvas and a scripted alert presenter before a test makes its pane, and withdraws both
 * afterwards. The disc drawing is tested apart from this chain, by sampling the colours of single
 * pixels.
 */
#include "FreshAccount.h"
#include "KRAlertController.h"
#include "KRButton.h"
#include "KRCardSettings.h"
#include "KRCollectionViewItemSet.h"
#include "KRConfigPrinterRecords.h"
#include "KRDiscSettings.h"
#include "KREditOperation.h"
#include "KRMillimeterSlider.h"
#include "KRTemplateInfo.h"
#include "KRTextField.h"
#include "ScriptedAlertPresenter.h"
#include "widgets/KRCardSettingViewController.h"
#include "widgets/KRDiscSettingViewController.h"
#include "widgets/KRDiscView.h"
#include "widgets/KRSaveDiscPresetViewController.h"

#include <QImage>
#include <QTableWidget>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

// Types text into the field as the keyboard does.
void typeText(QWidget* field, const QString& text)
{
    // The key code is 0 because the field takes the character from the event's text. sendEvent()
    // delivers synchronously, so the field already holds the whole text when this function
    // returns.
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(field, &press);
    }
}

// The canvas side: records what the stored records held when each change reached it.
class RecordingCanvas : public KREditOperationDelegate
{
public:
    void discSettingDidChange() override
    {
        // Reading the record here, and not the pane, is what proves the order: a pane that
        // notified before storing would leave the old diameters in the list.
        const auto settings = KRConfigPrinterRecords::discSettings();
        discSeen.append({settings->innerDiameter(), settings->outerDiameter()});
    }
    void cardSettingDidChange() override
    {
        const auto settings = KRConfigPrinterRecords::cardSettings();
        cardSeen.append({settings->longSideAdjustment(), settings->shortSideAdjustment()});
    }

    QList<QPair<qint64, qint64>> discSeen;
    QList<QPair<double, double>> cardSeen;
};

class KRDiscCardPanesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KRAlertPresenter::install(alerts);
        KREditOperation::sharedOperation().setDelegate(&canvas);
    }
    void TearDown() override
    {
        // The shared operation outlives the test while the canvas is a fixture member, so the
        // pointer has to be withdrawn before the canvas is destroyed.
        KREditOperation::sharedOperation().forgetDelegate(&canvas);
        KRAlertPresenter::install(nullptr);
    }

    static void storePresets(int count)
    {
        auto settings = KRConfigPrinterRecords::discSettings();
        QList<std::shared_ptr<KRDiscPresetInfo>> presets;
        // Preset i gets the diameters 20 + i and 110 + i, so row 2 must show 22 and 112. Distinct
        // pairs let a test tell which preset was copied.
        for (int i = 0; i < count; ++i)
            presets.append(std::make_shared<KRDiscPresetInfo>(QString("Preset %1").arg(i), 20 + i, 110 + i));
        settings->setPresetData(presets);
        KRConfigPrinterRecords::setDiscSettings(settings);
    }

    static void selectRow(KRDiscSettingViewController& pane, int row) { pane.presetTableView()->selectRow(row); }

    // Hosts a pane as the edit screen does: its changes reach the canvas through the edit operation.
    static void host(KRDiscSettingViewController& pane)
    {
        // The lambda captures nothing, so the connection may last as long as the pane does.
        // Without this call a pane still writes the record, but the canvas hears nothing.
        QObject::connect(&pane, &KRDiscSettingViewController::settingsDidChange,
                         [] { KREditOperation::sharedOperation().updateDiscSettings(); });
    }
    static void host(KRCardSettingViewController& pane)
    {
        QObject::connect(&pane, &KRCardSettingViewController::settingsDidChange,
                         [] { KREditOperation::sharedOperation().updateCardSetting(); });
    }

    FreshAccount account;
    std::shared_ptr<ScriptedAlertPresenter> alerts = std::make_shared<ScriptedAlertPresenter>();
    RecordingCanvas canvas;
};

}  // namespace

TEST_F(KRDiscCardPanesTest, discPaneTabsShowOnePageEach)
{
    KRDiscSettingViewController pane;
    host(pane);
    // The pane opens with neither page shown; only didChangeTab() reveals one. The checks use
    // isHidden() because the pane itself is never shown, and isVisible() would be false for both
    // pages whatever the tab.
    EXPECT_TRUE(pane.diameterAdjustView()->isHidden());
    EXPECT_TRUE(pane.positionAdjustView()->isHidden());
    const auto tabs = pane.categoryList();
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_EQ(tabs.at(0)->objectInfo.toInt(), 7);
    EXPECT_EQ(tabs.at(1)->objectInfo.toInt(), 8);
    pane.didChangeTab(tabs.at(0));
    EXPECT_FALSE(pane.diameterAdjustView()->isHidden());
    EXPECT_TRUE(pane.positionAdjustView()->isHidden());
    pane.didChangeTab(tabs.at(1));
    EXPECT_TRUE(pane.diameterAdjustView()->isHidden());
    EXPECT_FALSE(pane.positionAdjustView()->isHidden());

    KRCardSettingViewController card;

    host(card);
    ASSERT_EQ(card.categoryList().size(), 1);
    card.didChangeTab(card.categoryList().first());
    EXPECT_FALSE(card.borderlessMarginAdjustView()->isHidden());
}

// The slider's 43.9 is stored as 43 before the canvas hears of it, and the preset chosen is let go.
TEST_F(KRDiscCardPanesTest, diameterSlidersStoreWholeMillimetresAndClearTheSelection)
{
    // The presets must be in the record before the pane is made, since the table already has its
    // rows when the constructor returns.
    storePresets(2);
    KRDiscSettingViewController pane;
    host(pane);
    selectRow(pane, 1);
    ASSERT_TRUE(pane.deleteButton()->isEnabled());
    // Selecting the row already told the canvas about the preset's diameters. Clearing the list
    // leaves only what the slider causes.
    canvas.discSeen.clear();

    pane.innerDiameterSlider()->setValue(43.9);
    EXPECT_EQ(KRConfigPrinterRecords::discSettings()->innerDiameter(), 43);
    EXPECT_TRUE(pane.presetTableView()->selectedItems().isEmpty());
    EXPECT_FALSE(pane.deleteButton()->isEnabled());
    // Exactly one entry: neither clearing the table's selection nor setting the slider back from
    // 43.9 to 43.0 may notify the canvas again.
    ASSERT_EQ(canvas.discSeen.size(), 1);
    EXPECT_EQ(canvas.discSeen.first().first, 43);
    EXPECT_EQ(pane.innerDiameterSlider()->value(), 43.0);

    pane.outerDiameterSlider()->setValue(118);
    EXPECT_EQ(KRConfigPrinterRecords::discSettings()->outerDiameter(), 118);
    // The inner diameter stays 43 in the second entry, which shows that moving one slider keeps
    // the other's stored value.
    EXPECT_EQ(canvas.discSeen.last(), qMakePair(qint64(43), qint64(118)));
}

TEST_F(KRDiscCardPanesTest, selectingAPresetCopiesItsDiametersAndDeletingResetsThem)
{
    storePresets(3);
    KRDiscSettingViewController pane;
    host(pane);
    ASSERT_EQ(pane.presetTableView()->rowCount(), 3);
    // The columns are name, inner diameter and outer diameter, followed by a fourth whose text is
    // empty.
    EXPECT_EQ(pane.presetTableView()->item(2, 0)->text(), "Preset 2");
    EXPECT_EQ(pane.presetTableView()->item(2, 1)->text(), "22");
    EXPECT_EQ(pane.presetTableView()->item(2, 2)->text(), "112");
    EXPECT_TRUE(pane.presetTableView()->item(2, 3)->text().isEmpty());
    EXPECT_FALSE(pane.deleteButton()->isEnabled());

    selectRow(pane, 2);
    auto stored = KRConfigPrinterRecords::discSettings();
    EXPECT_EQ(stored->innerDiameter(), 22);
    EXPECT_EQ(stored->outerDiameter(), 112);
    EXPECT_EQ(pane.innerDiameterSlider()->value(), 22.0);
    EXPECT_EQ(pane.outerDiameterSlider()->value(), 112.0);
    EXPECT_EQ(canvas.discSeen.last(), qMakePair(qint64(22), qint64(112)));
    EXPECT_TRUE(pane.deleteButton()->isEnabled());

    // Clicking a column header lets the row go without touching the record.
    const int heard = int(canvas.discSeen.size());
    // The header's signal is emitted directly in place of a mouse click. The count taken just
    // before must not grow, because dropping the selection is not a change of setting.
    emit pane.presetTableView()->horizontalHeader()->sectionClicked(0);
    EXPECT_TRUE(pane.presetTableView()->selectedItems().isEmpty());
    EXPECT_FALSE(pane.deleteButton()->isEnabled());
    EXPECT_EQ(canvas.discSeen.size(), heard);
    pane.deleteButtonDidClick();  // nothing selected: nothing happens
    EXPECT_EQ(KRConfigPrinterRecords::discSettings()->presetData().size(), 3);

    // Selecting row 1 copies 21 and 111 into the record. Deleting it then moves "Preset 2" up to
    // index 1 and puts the diameters at 43 and 116, not at those of a neighbouring preset.
    selectRow(pane, 1);
    pane.deleteButtonDidClick();
    stored = KRConfigPrinterRecords::discSettings();
    ASSERT_EQ(stored->presetData().size(), 2);
    EXPECT_EQ(stored->presetData().at(1)->name(), QString("Preset 2"));
    EXPECT_EQ(stored->innerDiameter(), 43);
    EXPECT_EQ(stored->outerDiameter(), 116);
    EXPECT_EQ(pane.presetTableView()->rowCount(), 2);
    EXPECT_TRUE(pane.presetTableView()->selectedItems().isEmpty());
    EXPECT_FALSE(pane.deleteButton()->isEnabled());
    EXPECT_EQ(canvas.discSeen.last(), qMakePair(qint64(43), qint64(116)));
}

TEST_F(KRDiscCardPanesTest, tenPresetsAreTheLimitAndANewOneTakesTheSlidersDiameters)
{
    // Ten presets fill the list, so the add button brings up an alert and no name popover. The
    // popover pointer may still be null at this point, hence the null test before it is asked
    // anything.
    storePresets(10);
    KRDiscSettingViewController pane;
    host(pane);
    pane.addPresetButtonDidClick();
    QCoreApplication::processEvents();  // the alert is queued on the main thread
    ASSERT_EQ(alerts->shown.size(), 1);
    EXPECT_FALSE(pane.savePresetPopover() && pane.savePresetPopover()->isPopoverShown());

    // Replacing the record under the open pane is enough to lift the limit: the check follows the
    // stored presets, and no new pane is needed.
    storePresets(9);
    // The stored presets run from 20/110 to 28/118, so the pair 30/115 matches none of them and
    // can only have come from the sliders.
    pane.innerDiameterSlider()->setValue(30);
    pane.outerDiameterSlider()->setValue(115);
    // Counted after both sliders have moved, because each of them notifies the canvas.
    const int heard = int(canvas.discSeen.size());
    pane.addPresetButtonDidClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(alerts->shown.size(), 1);
    KRSaveDiscPresetViewController* popover = pane.savePresetPopover();
    ASSERT_TRUE(popover && popover->isPopoverShown());
    EXPECT_FALSE(popover->saveButton()->isEnabled());  // an empty name cannot be saved
    typeText(popover->nameTextField(), "Mini");
    EXPECT_TRUE(popover->saveButton()->isEnabled());
    popover->saveButton()->click();
    EXPECT_FALSE(popover->isPopoverShown());

    const auto stored = KRConfigPrinterRecords::discSettings();
    ASSERT_EQ(stored->presetData().size(), 10);
    EXPECT_EQ(stored->presetData().last()->name(), QString("Mini"));
    EXPECT_EQ(stored->presetData().last()->innerDiameter(), 30);
    EXPECT_EQ(stored->presetData().last()->outerDiameter(), 115);
    EXPECT_EQ(pane.presetTableView()->rowCount(), 10);
    EXPECT_EQ(canvas.discSeen.size(), heard);  // adding a preset changes nothing on the canvas

    // The preset just saved was the tenth, so the limit applies again and a second alert follows.
    pane.addPresetButtonDidClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(alerts->shown.size(), 2);
}

TEST_F(KRDiscCardPanesTest, namePopoverReportsOnceAndCancelGivesNoName)
{
    KRSaveDiscPresetViewController popover;
    QWidget anchor;
    anchor.show();
    QList<QPair<bool, QString>> closes;
    popover.showSaveToView(&anchor, [&](bool saved, const QString& name) { closes.append({saved, name}); });
    typeText(popover.nameTextField(), "Kept");
    popover.cancelButton()->click();
    // The cancel button has already closed the popover. This second close must not run the
    // callback again, and the typed "Kept" must not be handed over with a cancelled result.
    popover.closePopover();
    ASSERT_EQ(closes.size(), 1);
    EXPECT_EQ(closes.first(), qMakePair(false, QString()));
}

TEST_F(KRDiscCardPanesTest, positionSlidersShiftThePrintAndResetReturnsToTheCentre)
{
    KRDiscSettingViewController pane;
    host(pane);
    // 1.5 has an exact binary form and survives single precision unchanged. -0.7 has not, so the
    // expected value has to be rounded to float first and then widened.
    pane.horizontalPositionSlider()->setValue(1.5);
    pane.verticalPositionSlider()->setValue(-0.7);
    // The slider keeps its value to single precision.
    EXPECT_EQ(KRConfigPrinterRecords::discSettings()->position(), QPointF(1.5, double(-0.7f)));
    pane.positionResetButtonDidClick();
    EXPECT_EQ(KRConfigPrinterRecords::discSettings()->position(), QPointF(0, 0));
    EXPECT_EQ(pane.horizontalPositionSlider()->value(), 0.0);

    pane.innerDiameterSlider()->setValue(30);
    pane.diameterResetButtonDidClick();
    EXPECT_EQ(KRConfigPrinterRecords::discSettings()->innerDiameter(), 43);
    // Two position moves, the position reset, the inner diameter move and the diameter reset make
    // five. Each reset thus notifies the canvas once, although it covers two values.
    EXPECT_EQ(canvas.discSeen.size(), 5);
}

// Up-down is the short side of a portrait card and the long side of a landscape one.
TEST_F(KRDiscCardPanesTest, cardSlidersFollowTheOrientation)
{
    for (const qint64 orientation : {0, 1}) {
        SCOPED_TRACE(orientation);
        // A fresh record for each orientation keeps the adjustments of the first round from
        // showing up in the second.
        KRConfigPrinterRecords::setCardSettings(std::make_shared<KRCardSettings>());
        auto info = std::make_shared<KRTemplateInfo>();
        auto layout = std::make_shared<KRTemplatePaperSizeObject>();
        layout->setOrientation(KROrientation(orientation));
        info->setEditedPaperSize(layout);
        KRCardSettingViewController pane;
        host(pane);
        pane.setTemplateInfo(info);
        // The canvas belongs to the fixture and still holds the entries of the previous round,
        // while the counts below start from zero.
        canvas.cardSeen.clear();

        pane.upDownAdjustmentSlider()->setValue(2.5);
        pane.leftRightAdjustmentPositionSlider()->setValue(0.3);
        const auto stored = KRConfigPrinterRecords::cardSettings();
        // For orientation 0 the 2.5 must be found in the short side and the 0.3 in the long side;
        // for orientation 1 it is the other way round.
        const double upDown = orientation == 0 ? stored->shortSideAdjustment() : stored->longSideAdjustment();
        const double leftRight = orientation == 0 ? stored->longSideAdjustment() : stored->shortSideAdjustment();
        EXPECT_FLOAT_EQ(upDown, 2.5);
        EXPECT_FLOAT_EQ(leftRight, 0.3);
        ASSERT_EQ(canvas.cardSeen.size(), 2);
        EXPECT_EQ(canvas.cardSeen.last(), qMakePair(stored->longSideAdjustment(), stored->shortSideAdjustment()));

        pane.adjustedValueResetButtonDidClick();
        // The reset value of a card adjustment is 1.0, not 0. Both sides are reset with a single
        // notification, which takes the count from two to three.
        EXPECT_EQ(KRConfigPrinterRecords::cardSettings()->longSideAdjustment(), 1.0);
        EXPECT_EQ(KRConfigPrinterRecords::cardSettings()->shortSideAdjustment(), 1.0);
        EXPECT_EQ(pane.upDownAdjustmentSlider()->value(), 1.0);
        EXPECT_EQ(canvas.cardSeen.size(), 3);
    }
}

// The colour at a distance (in view pixels) right of the centre of a 200 x 100 view.
static QColor discColourAt(KRDiscView& view, int distance)
{
    // The centre of the view lies at (100, 50), and samples are taken on the horizontal line
    // through it. grab() renders the widget without showing it; the fixed coordinates hold for a
    // device pixel ratio of 1.
    const QImage image = view.grab().toImage();
    return image.pixelColor(100 + distance, 50);
}

TEST_F(KRDiscCardPanesTest, discViewDrawsTheRingInsideTheDiscAroundTheHole)
{
    KRDiscView view;
    // The disc's radius is 40 px, so the distances 20 and 38 fall on the disc, 2 falls in the hole
    // and 45 lies outside.
    view.resize(200, 100);  // disc 80 px across: 1 mm is 2/3 px
    view.setBackgroundColor(KRColor{1, 1, 1, 1});
    view.setColorBase(Qt::gray);
    view.setColorRange(Qt::blue);
    // Nothing but the disc and its hole (5 px radius) when both diameters are 0.
    EXPECT_EQ(discColourAt(view, 2), QColor(Qt::white));
    EXPECT_EQ(discColourAt(view, 20), QColor(Qt::gray));
    EXPECT_EQ(discColourAt(view, 38), QColor(Qt::gray));
    EXPECT_EQ(discColourAt(view, 45), QColor(Qt::white));

    // 116 mm is 77.3 px across and 43 mm is 28.7 px, which gives a ring from 14.3 to 38.7 px. The
    // distance 10 lies between hole and ring and keeps the base colour, while 25 and 37 take the
    // range colour. The samples stay more than a pixel away from the edges, where smoothing could
    // blend two colours.
    view.setOutline(116);       // radius 38.7 px
    view.setInnerDiameter(43);  // radius 14.3 px
    EXPECT_EQ(discColourAt(view, 2), QColor(Qt::white));
    EXPECT_EQ(discColourAt(view, 10), QColor(Qt::gray));
    EXPECT_EQ(discColourAt(view, 25), QColor(Qt::blue));
    EXPECT_EQ(discColourAt(view, 37), QColor(Qt::blue));
    EXPECT_EQ(discColourAt(view, 45), QColor(Qt::white));
}
