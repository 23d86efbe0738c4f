#include "KRStandardEditView.h"

#include "EditScreenTestSupport.h"
#include "KRMultiLineTextButton.h"
#include "KRNumberField.h"
#include "KRNumberStepper.h"
#include "KRShapeObject.h"
#include "TestObject.h"

#include <QMap>

namespace {

class KRStandardEditViewTest : public EditScreenTest
{
protected:
    // One selected object of 400 × 200 print units at (100, 50) that allows detail editing.
    std::shared_ptr<TestObject> selectOneObject()
    {
        auto object = std::make_shared<TestObject>();
        // In millimetres the limits are 254 × 127 at most and 2.54 × 2.54 at least.
        object->maximumPrintSize = QSizeF(3600, 1800);
        object->minimumPrintSize = QSizeF(36, 36);
        object->setPrintingFrame(QRectF(100, 50, 400, 200), 0.0);
        operations->selected = {object};
        operations->editDetail = true;
        operations->rotate = true;
        return object;
    }

    static bool isEmptyAndOff(const KRNumberStepper* field)
    {
        // A field without a value must be blank and not show 0, which would look like a real
        // measure.
        return field->valueText()->text().isEmpty() && !field->isEnabled();
    }
};

}  // namespace

TEST_F(KRStandardEditViewTest, typingMillimetresSendsPrintUnitsOnce)
{
    selectOneObject();
    KRStandardEditView panel;
    // Filling the fields while the panel is built must not count as an edit.
    ASSERT_TRUE(operations->calls.isEmpty());
    panel.widthNumber()->setValue(25.4);
    // 25.4 mm make 360 print units. The 1 stands for the width, and one change gives one command.
    EXPECT_EQ(operations->calls, (QStringList{QStringLiteral("detail 1 360"), QStringLiteral("changed")}));
    EXPECT_EQ(KREditTracker::tracker().standardEditOption(), 0x20);

    operations->calls.clear();
    panel.angleNumber()->setValue(30);
    panel.yNumber()->setValue(12.7);
    // The angle passes through as it is, 30 for 30, while 12.7 mm become 180 print units. Each
    // field reports on its own and in the order of the changes.
    EXPECT_EQ(operations->calls,
              (QStringList{QStringLiteral("detail 5 30"), QStringLiteral("changed"), QStringLiteral("detail 4 180"),
                           QStringLiteral("changed")}));
}

TEST_F(KRStandardEditViewTest, limitsOfWidthAndHeightComeFromTheObjectToATenthOfAMillimetre)
{
    selectOneObject();
    KRStandardEditView panel;
    EXPECT_DOUBLE_EQ(panel.widthNumber()->max(), 254.0);
    EXPECT_DOUBLE_EQ(panel.heightNumber()->max(), 127.0);
    // The smallest width of 36 print units is 2.54 mm, which the field holds as 2.5.
    EXPECT_DOUBLE_EQ(panel.widthNumber()->min(), 2.5);
    EXPECT_FLOAT_EQ(panel.widthNumber()->value(), 28.2f);  // 400 print units = 28.22 mm, cut to 0.1 mm
    EXPECT_TRUE(panel.heightNumber()->isEnabled());
}

TEST_F(KRStandardEditViewTest, fillingAndRefreshingNeverEdit)
{
    auto object = selectOneObject();
    KRStandardEditView panel;
    // The object changes behind the panel's back, and objectDidUpdate then makes the panel read it
    // again.
    object->setPrintingFrame(QRectF(200, 100, 800, 300), 45.0);
    panel.objectDidUpdate();
    // An edit sent during the refresh would write the shortened number back: 800 print units show
    // as 56.4 mm, which is only about 799.4 units, so the object would shrink by being looked at.
    EXPECT_TRUE(operations->calls.isEmpty()) << operations->calls.join(QStringLiteral(", ")).toStdString();
    EXPECT_FLOAT_EQ(panel.widthNumber()->value(), 56.4f);
    EXPECT_DOUBLE_EQ(panel.angleNumber()->value(), 45.0);
}

TEST_F(KRStandardEditViewTest, aLineHasNoHeight)
{
    auto line = KRShapeObject::initWithPrintingFrame(QRectF(0, 0, 720, 0), KRShapeType::line, 1.0);
    operations->selected = {line};
    // Detail editing and rotation are both allowed, so the kind of the object is the only reason
    // for the blank height.
    operations->editDetail = true;
    operations->rotate = true;
    KRStandardEditView panel;
    EXPECT_TRUE(isEmptyAndOff(panel.heightNumber()));
    for (const KRNumberStepper* field : {panel.widthNumber(), panel.xNumber(), panel.yNumber(), panel.angleNumber()}) {
        EXPECT_TRUE(field->isEnabled()) << field->objectName().toStdString();
        EXPECT_FALSE(field->valueText()->text().isEmpty()) << field->objectName().toStdString();
    }
}

TEST_F(KRStandardEditViewTest, twoSelectedObjectsEmptyAndDisableEveryField)
{
    // Two objects have no single width or angle to show. Rotation is allowed here, and the angle
    // field must be blank and off all the same.
    operations->selected = {std::make_shared<TestObject>(), std::make_shared<TestObject>()};
    operations->rotate = true;
    operations->buttonsEnabled = true;
    KRStandardEditView panel;
    for (const KRNumberStepper* field :
         {panel.widthNumber(), panel.heightNumber(), panel.xNumber(), panel.yNumber(), panel.angleNumber()})
        EXPECT_TRUE(isEmptyAndOff(field)) << field->objectName().toStdString();
    // The buttons follow the edit session.
    EXPECT_TRUE(panel.easyEditButton(KREasyEditType::expand)->isEnabled());
    EXPECT_TRUE(panel.easyEditButton(KREasyEditType::remove)->isEnabled());
}

TEST_F(KRStandardEditViewTest, everyButtonRunsTheCommandItsLabelNames)
{
    KRStandardEditView panel;
    const QMap<QString, QString> commandOfLabel = {
        {QStringLiteral("standard_edit_expand"), QStringLiteral("easy 1")},
        {QStringLiteral("standard_edit_shrink"), QStringLiteral("easy 2")},
        {QStringLiteral("standard_edit_move_up"), QStringLiteral("easy 3")},
        {QStringLiteral("standard_edit_move_down"), QStringLiteral("easy 4")},
        {QStringLiteral("standard_edit_rotate_right"), QStringLiteral("easy 5")},
        {QStringLiteral("standard_edit_move_center"), QStringLiteral("easy 6")},
        {QStringLiteral("standard_edit_delete"), QStringLiteral("easy 7")},
        {QStringLiteral("standard_edit_align_top"), QStringLiteral("align 1")},
        {QStringLiteral("standard_edit_align_bottom"), QStringLiteral("align 2")},
        {QStringLiteral("standard_edit_align_left"), QStringLiteral("align 3")},
        {QStringLiteral("standard_edit_align_right"), QStringLiteral("align 4")},
        {QStringLiteral("standard_edit_align_center_horizontal"), QStringLiteral("align 5")},
        {QStringLiteral("standard_edit_align_center_vertical"), QStringLiteral("align 6")},
    };
    const QList<KRMultiLineTextButton*> buttons = panel.findChildren<KRMultiLineTextButton*>();
    // Equal counts make a new button fail here until it has an entry in the table.
    ASSERT_EQ(buttons.size(), commandOfLabel.size());
    for (KRMultiLineTextButton* button : buttons) {
        const QString label = button->property("localizable").toString();
        ASSERT_TRUE(commandOfLabel.contains(label)) << label.toStdString();
        operations->calls.clear();
        // The signal is emitted directly, so the command runs whether or not the button is
        // enabled. Nothing is selected in this test.
        emit button->didClick(button);
        EXPECT_EQ(operations->calls, (QStringList{commandOfLabel.value(label), QStringLiteral("changed")}))
            << label.toStdString();
    }
    EXPECT_EQ(panel.easyEditButton(KREasyEditType::remove)->property("localizable").toString(), "standard_edit_delete");
    EXPECT_EQ(panel.alignButton(KRAlignType::centerY)->property("localizable").toString(),
              "standard_edit_align_center_vertical");
}

TEST_F(KRStandardEditViewTest, groupsShowOnlyWhatTheSelectionAllows)
{
    {
        KRStandardEditView panel;
        EXPECT_EQ(panel.alignView()->height(), 0);
        EXPECT_EQ(panel.photoEasyEditView()->height(), 0);
        EXPECT_FALSE(panel.alignView()->isVisibleTo(&panel));
    }
    // The permissions are set before the panel is built. Without them both groups are folded to
    // height 0, as checked above.
    operations->align = true;
    operations->applyAllPhotos = true;
    KRStandardEditView panel;
    EXPECT_EQ(panel.alignView()->height(), KRStandardEditView::alignViewHeight);
    EXPECT_EQ(panel.photoEasyEditView()->height(), KRStandardEditView::photoEasyEditHeight);

    panel.applyAllPhotosButtonDidClick();
    EXPECT_EQ(operations->calls, (QStringList{QStringLiteral("applyAll"), QStringLiteral("changed")}));
    // The tracker counts this among the photo edits, not among the standard edits that a typed
    // width goes to.
    EXPECT_EQ(KREditTracker::tracker().photoEditOption(), 0x20);
}

// The panel enters itself as the receiver of replies when it is built and takes itself out when
// destroyed. Otherwise the operations would keep a pointer to a panel that no longer exists.
TEST_F(KRStandardEditViewTest, theLatestPanelHearsOfUpdatesUntilItGoes)
{
    {
        KRStandardEditView panel;
        EXPECT_EQ(operations->reply, &panel);
    }
    EXPECT_EQ(operations->reply, nullptr);
}
