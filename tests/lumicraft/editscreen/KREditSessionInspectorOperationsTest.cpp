/*
 * Drives the inspectors' shared operations as an inspector would and checks where each request
 * ends up: in the selected object with an undo record, in the page view, in the edit page, in the
 * latest panel or in the presenter that opens sheets. The fixture installs the operations over a
 * session whose page holds one shape, and recording delegates turn calls into short text entries
 * or counts to compare. The operations, the standard edit operation and the presenter are reached
 * through shared slots, so what a test hooks in there has to be taken out again.
 */
#include "KREditSessionInspectorOperations.h"

#include "../pages/UndoTestSupport.h"
#include "KRAdditionalImageObject.h"
#include "KRContentsObjectInfo.h"
#include "KREditSessionPresenterStandIn.h"
#include "KRShapeObject.h"
#include "KRStandardEditOperation.h"

namespace {

// The page's view: also records the requests passed on to it, "stamp <file>" and "margin <type>
// <width>".
class RecordingPageView : public RecordingOperationDelegate
{
public:
    // A null info and an info without a file name both log an empty name.
    void addStamp(const std::shared_ptr<KRContentsObjectInfo>& objectInfo) override
    {
        log << QStringLiteral("stamp %1").arg(objectInfo ? objectInfo->fileName().value_or(QString()) : QString());
    }
    // The type is logged as its number, so BL with a width of 43 gives "margin 1 43".
    void changePhotoFrameMargin(KRVergeType type, qint64 width) override
    {
        log << QStringLiteral("margin %1 %2").arg(qint64(type)).arg(width);
    }
};

// The edit page's side of the standard edit panel: "easy <type>", "align <type>", "applyAll".
class RecordingEditPage : public KRStandardEditOperationDelegate
{
public:
    // The expected texts hold the enum's numbers, so renumbering KREasyEditType or KRAlignType
    // changes what the tests must compare with.
    void easyOperationWithType(KREasyEditType type) override { log << QStringLiteral("easy %1").arg(quint64(type)); }
    void alignOperationWithType(KRAlignType type) override { log << QStringLiteral("align %1").arg(quint64(type)); }
    void applyAllPhotos() override { log << QStringLiteral("applyAll"); }
    QStringList log;
};

class RecordingPanel : public KRInspectorReplyDelegate
{
public:
    void objectDidUpdate() override { ++updates; }
    int updates = 0;
};

// The inspectors' operations installed over the real edit session, with a page of one shape.
class KREditSessionInspectorOperationsTest : public UndoFixture
{
protected:
    // A failed assertion in here makes GoogleTest skip the test body but still run TearDown, so
    // TearDown has to cope with a half-built fixture.
    void SetUp() override
    {
        UndoFixture::SetUp();
        operation().setDelegate(&pageView);
        KRInspectorOperations::install(std::make_shared<KREditSessionInspectorOperations>());
        page = openPage();
        shape = KRShapeObject::initWithPrintingFrame(QRectF(100, 200, 400, 300), KRShapeType::square, 1.0);
        shape->resizeWithPreviewScale(1.0);
        ASSERT_TRUE(page->addObject(shape));
    }
    // A test's edit page is a local that is already gone by now, while the shared operation was
    // given its plain address. Clearing it keeps later tests from calling through a dead pointer.
    void TearDown() override
    {
        KRStandardEditOperation::sharedOperation().setOperarionDelegate(nullptr);
        KRInspectorOperations::install(nullptr);
        UndoFixture::TearDown();
    }
    static KRInspectorOperations& inspectors() { return KRInspectorOperations::shared(); }

    // Handed to the session by address; as a member it outlives TearDown.
    RecordingPageView pageView;
    std::shared_ptr<KRPage> page;
    std::shared_ptr<KRShapeObject> shape;
};

}  // namespace

TEST_F(KREditSessionInspectorOperationsTest, detailChangeReachesTheObjectAsOneUndoStep)
{
    ASSERT_TRUE(operation().select(shape, false));
    ASSERT_EQ(inspectors().selectedObjects(), KRObjectList{shape});
    EXPECT_TRUE(inspectors().canEditDetail());

    // The frame's x goes from 100 to 700, and the one change must leave exactly one record, so
    // that a single undo brings back 100.
    inspectors().changeDetailWithType(KRDetailType::x, 700);
    EXPECT_NEAR(shape->printingFrame().x(), 700, 0.001);
    ASSERT_EQ(undo().undoRecords().size(), 1);
    EXPECT_EQ(undo().undoRecords().last()->type(), KRUndoRecordType::commonEdit);
    EXPECT_TRUE(pageView.log.contains(QStringLiteral("update")));

    operation().undoEdit();
    EXPECT_NEAR(shape->printingFrame().x(), 100, 0.001);

    // Run straight after an undo, when the undone change would otherwise be the candidate for a
    // redo, so both directions are really put to the test.
    inspectors().clearRecords();
    EXPECT_FALSE(undo().canUndo());
    EXPECT_FALSE(undo().canRedo());
}

TEST_F(KREditSessionInspectorOperationsTest, withNothingSelectedNothingIsAllowedOrChanged)
{
    operation().deselectAllObjects();
    EXPECT_TRUE(inspectors().selectedObjects().isEmpty());
    const bool answers[]
        = {inspectors().canEditDetail(),      inspectors().canRotate(),         inspectors().canAligin(),
           inspectors().expandButtonEnable(), inspectors().moveCenterEnable(),  inspectors().deleteButtonEnable(),
           inspectors().moveUpButtonEnable(), inspectors().rotateButtonEnable()};
    for (bool answer : answers)
        EXPECT_FALSE(answer);
    // The shape is still on the page, so a change that ignored the selection would show: 900 is
    // asked for, 400 must stay, and no empty undo step may appear.
    inspectors().changeDetailWithType(KRDetailType::width, 900);
    EXPECT_DOUBLE_EQ(shape->printingFrame().width(), 400);
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(KREditSessionInspectorOperationsTest, stampsAndMarginsGoToThePageView)
{
    auto stamp = std::make_shared<KRContentsObjectInfo>();
    stamp->setFileName(QStringLiteral("star.png"));
    // Anything logged while the fixture was set up would spoil the exact comparison below.
    pageView.log.clear();
    inspectors().addStampWithObjectInfo(stamp);
    inspectors().changePhotoFrameMargin(KRVergeType::BL, 43);
    EXPECT_EQ(pageView.log, QStringList({QStringLiteral("stamp star.png"), QStringLiteral("margin 1 43")}));

    // Without a view of the page nothing is asked.
    operation().setDelegate(nullptr);
    inspectors().changePhotoFrameMargin(KRVergeType::WB, 10);
    EXPECT_EQ(pageView.log.size(), 2);
}

TEST_F(KREditSessionInspectorOperationsTest, panelCommandsReachTheEditPageAndUpdatesReachTheLatestPanel)
{
    RecordingEditPage editPage;
    KRStandardEditOperation::sharedOperation().setOperarionDelegate(&editPage);
    inspectors().executeEasyOperationWithType(KREasyEditType::remove);
    inspectors().executeAlignOperationWithType(KRAlignType::centerX);
    inspectors().executeApplyAllPhotos();
    // One list comparison checks the numbers (remove is 7, centerX is 5), the order of the
    // requests and that nothing else arrived.
    EXPECT_EQ(editPage.log, QStringList({QStringLiteral("easy 7"), QStringLiteral("align 5"), QStringLiteral("applyAll")}));

    RecordingPanel first;
    RecordingPanel second;
    inspectors().setReplyDelegate(&first);
    // There is room for one reply delegate: the second panel replaces the first, which must hear
    // nothing from then on.
    inspectors().setReplyDelegate(&second);
    KRStandardEditOperation::sharedOperation().executeObjectDidUpdate();
    EXPECT_EQ(first.updates, 0);
    EXPECT_EQ(second.updates, 1);
    EXPECT_EQ(inspectors().replyDelegate(), &second);

    // Both panels are locals, so the pointer has to be withdrawn before the body ends. The count
    // staying at 1 shows that the update after it reaches nobody.
    inspectors().setReplyDelegate(nullptr);
    KRStandardEditOperation::sharedOperation().executeObjectDidUpdate();
    EXPECT_EQ(second.updates, 1);
}

TEST_F(KREditSessionInspectorOperationsTest, trimmingAndReplacingAFreeImageOpenTheEditPagesSheets)
{
    auto presenter = std::make_shared<KREditSessionPresenterStandIn>();
    KREditSessionPresenter::install(presenter);
    // The trim is answered by the test itself, through finishTrim further down, so the request can
    // be checked while the sheet is still open.
    presenter->trimLater = true;
    const auto image = KRAdditionalImageObject::initWithImageUrl(writeImage("dune.jpg", QSize(60, 40)), 1.0);
    ASSERT_TRUE(image);
    // 600 by 400 keeps the 3:2 proportion of the 60 by 40 file.
    image->setPrintingBasisSize(QSizeF(600, 400));
    image->setPrintingFrame(QRectF(700, 700, 600, 400));
    image->updateFrameBasedPrintFrame();
    image->viewDidUpdate();
    ASSERT_TRUE(page->addObject(image));

    // Nothing selected: nothing opens.
    inspectors().trimSelectedObject();
    inspectors().photoReplaceSelectObject();
    EXPECT_TRUE(presenter->requests.isEmpty());

    ASSERT_TRUE(operation().select(image, false));
    inspectors().trimSelectedObject();
    EXPECT_EQ(presenter->requests, QStringList{"trim"});
    // A trim that ends with false must leave no undo step behind.
    presenter->finishTrim(false);
    EXPECT_FALSE(undo().canUndo());

    // Selecting again makes the replace request independent of what the trim did to the selection.
    ASSERT_TRUE(operation().select(image, false));
    inspectors().photoReplaceSelectObject();
    EXPECT_EQ(presenter->requests, (QStringList{"trim", "selectPhoto"}));
    KREditSessionPresenter::install(nullptr);
}
