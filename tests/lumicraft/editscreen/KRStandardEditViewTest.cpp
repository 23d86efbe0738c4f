#include "KRStandardEditView.h"

#include "EditScreenTestSupport.h"
#include "KRMultiLineTextButton.h"
#include "KRNumberField.h"
#include "KRNumberStepper.h"
#include "KRShapeObject.h"
#include "TestObject.h"

namespace {

class KRStandardEditViewTest : public EditScreenTest
{
protected:
    // One selected object of 400 × 200 print units at (100, 50) that allows detail editing.
    std::shared_ptr<TestObject> selectOneObject()
    {
        auto object = std::make_shared<TestObject>();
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
        return field->valueText()->text().isEmpty() && !field->isEnabled();
    }
};

}  // namespace

TEST_F(KRStandardEditViewTest, typingMillimetresSendsPrintUnitsOnce)
{
    selectOneObject();
    KRStandardEditView panel;
    ASSERT_TRUE(operations->calls.isEmpty());
    panel.widthNumber()->setValue(25.4);
    EXPECT_EQ(operations->calls, (QStringList{QStringLiteral("detail 1 360"), QStringLiteral("changed")}));
    EXPECT_EQ(KREditTracker::tracker().standardEditOption(), 0x20);

    operations->calls.clear();
    panel.angleNumber()->setValue(30);
    panel.yNumber()->setValue(12.7);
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
    EXPECT_DOUBLE_EQ(panel.widthNumber()->min(), 2.5);
    EXPECT_FLOAT_EQ(panel.widthNumber()->value(), 28.2f);  // 400 print units = 28.22 mm, cut to 0.1 mm
    EXPECT_TRUE(panel.heightNumber()->isEnabled());
}

TEST_F(KRStandardEditViewTest, fillingAndRefreshingNeverEdit)
{
    auto object = selectOneObject();
    KRStandardEditView panel;
    object->setPrintingFrame(QRectF(200, 100, 800, 300), 45.0);
    panel.objectDidUpdate();
    EXPECT_TRUE(operations->calls.isEmpty()) << operations->calls.join(QStringLiteral(", ")).toStdString();
    EXPECT_FLOAT_EQ(panel.widthNumber()->value(), 56.4f);
    EXPECT_DOUBLE_EQ(panel.angleNumber()->value(), 45.0);
}

TEST_F(KRStandardEditViewTest, aLineHasNoHeight)
{
    auto line = KRShapeObject::initWithPrintingFrame(QRectF(0, 0, 720, 0), KRShapeType::line, 1.0);
    operations->selected = {line};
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
    operations->selected = {std::make_shared<TestObject>(), std::make_shared<TestObject>()};
    operations->rotate = true;
    operations->buttonsEnabled = true;
    KRStandardEditView panel;
    for (const KRNumberStepper* field :
         {panel.widthNumber(), panel.heightNumber(), panel.xNumber(), panel.yNumber(), panel.angleNumber()})
        EXPECT_TRUE(isEmptyAndOff(field)) << field->objectName().toStdString();
    // The buttons follow the edit session.
    EXPECT_TRUE(panel.buttonWithTag(101)->isEnabled());
    EXPECT_TRUE(panel.buttonWithTag(107)->isEnabled());
}

TEST_F(KRStandardEditViewTest, buttonTagsChooseTheCommand)
{
    KRStandardEditView panel;
    struct Case
    {
        uint tag;
        QStringList calls;
    };
    const QList<Case> cases = {
        {101, {QStringLiteral("easy 1"), QStringLiteral("changed")}},
        {107, {QStringLiteral("easy 7"), QStringLiteral("changed")}},
        {201, {QStringLiteral("align 1"), QStringLiteral("changed")}},
        {206, {QStringLiteral("align 6"), QStringLiteral("changed")}},
        {100, {QStringLiteral("changed")}},
        {200, {QStringLiteral("changed")}},
    };
    for (const Case& c : cases) {
        operations->calls.clear();
        panel.multiLineButtonDidClick(c.tag);
        EXPECT_EQ(operations->calls, c.calls) << c.tag;
    }
    // Every button of the panel carries the tag of its command.
    for (uint tag : {101u, 102u, 103u, 104u, 105u, 106u, 107u, 201u, 202u, 203u, 204u, 205u, 206u}) {
        KRMultiLineTextButton* button = panel.buttonWithTag(tag);
        ASSERT_NE(button, nullptr) << tag;
        operations->calls.clear();
        emit button->didClick(button);
        EXPECT_EQ(operations->calls.size(), 2) << tag;
    }
}

TEST_F(KRStandardEditViewTest, groupsShowOnlyWhatTheSelectionAllows)
{
    {
        KRStandardEditView panel;
        EXPECT_EQ(panel.alignView()->height(), 0);
        EXPECT_EQ(panel.photoEasyEditView()->height(), 0);
        EXPECT_FALSE(panel.alignView()->isVisibleTo(&panel));
    }
    operations->align = true;
    operations->applyAllPhotos = true;
    KRStandardEditView panel;
    EXPECT_EQ(panel.alignView()->height(), KRStandardEditView::alignViewHeight);
    EXPECT_EQ(panel.photoEasyEditView()->height(), KRStandardEditView::photoEasyEditHeight);

    panel.applyAllPhotosButtonDidClick();
    EXPECT_EQ(operations->calls, (QStringList{QStringLiteral("applyAll"), QStringLiteral("changed")}));
    EXPECT_EQ(KREditTracker::tracker().photoEditOption(), 0x20);
}

TEST_F(KRStandardEditViewTest, theLatestPanelHearsOfUpdatesUntilItGoes)
{
    {
        KRStandardEditView panel;
        EXPECT_EQ(operations->reply, &panel);
    }
    EXPECT_EQ(operations->reply, nullptr);
}
