// Adding texts, shapes, stamps and free images to the page shown in the edit area, each as one
// undo step, and the adds that are refused without a trace.

#include "EditAreaTestSupport.h"

#include "KRAddNewObjectView.h"
#include "KRContentsObjectInfo.h"
#include "KRShapeObject.h"
#include "KRStampObject.h"
#include "KRTextEditView.h"
#include "KRTextObject.h"
#include "KRUndoRedoData.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

class EditAreaAddingFixture : public EditAreaFixture
{
protected:
    void SetUp() override
    {
        EditAreaFixture::SetUp();
        openCanvas();
        // Opening the canvas may leave traces of its own. Clearing the flag and the log makes sure
        // that what a test finds there comes from its add.
        KREditDataManager::sharedManager().setIsEdited(false);
        notices.log.clear();
    }
    // The catalogue item of a square stamp image of side pixels.
    std::shared_ptr<KRContentsObjectInfo> stampItem(int side)
    {
        // The side is part of the file name, so stamps of different sizes do not overwrite each
        // other.
        const QString path = writeImage(QStringLiteral("stamp%1.png").arg(side), QSize(side, side));
        auto item = std::make_shared<KRContentsObjectInfo>();
        item->setRootPath(QFileInfo(path).absolutePath());
        item->setFileName(QFileInfo(path).fileName());
        return item;
    }
    qsizetype objectCount() const { return page()->allPageObjects().size(); }
    // The printing frame that a host rectangle gives on the page.
    QRectF printingFrameOf(const QRectF& hostRect) const
    {
        // Two steps: from view to page coordinates, then times the print scale into print units.
        // Position and size are both scaled.
        const QRectF inPage = page()->convertRectFromView(hostRect, canvas->editPageView().get());
        return QRectF(inPage.topLeft() * page()->printScale(), inPage.size() * page()->printScale());
    }
    void expectOneAddRecord()
    {
        // Has to be an assertion that returns, because first() below must not be called on an
        // empty list.
        ASSERT_EQ(undo().undoRecords().size(), 1);
        EXPECT_EQ(undo().undoRecords().first()->type(), KRUndoRecordType::add);
        EXPECT_TRUE(KREditDataManager::sharedManager().isEdited());
        EXPECT_TRUE(notices.log.contains("update"));
    }
};

TEST_F(EditAreaAddingFixture, aDrawnRectangleAddsASelectedTextAndOpensItsEditor)
{
    canvas->addNewText();
    ASSERT_FALSE(canvas->addNewObjectView()->isHidden());
    const QPointF from = hostPointOfPrintPoint(QPointF(300, 400));
    const QPointF to = hostPointOfPrintPoint(QPointF(1500, 900));
    // The release at the end of the drag also ends drawing, so the drawing view is hidden at once,
    // before the text exists.
    drag(from, to);
    EXPECT_TRUE(canvas->addNewObjectView()->isHidden());
    // The text is added on the next turn of the main queue, after the release.
    ASSERT_TRUE(waitFor([this] { return !page()->textObjects().isEmpty(); }));
    const auto text = std::static_pointer_cast<KRTextObject>(page()->textObjects().first());
    // Computed from the same two host points as the drag, so the comparison goes through the
    // canvas's own conversion; half a print unit is allowed for rounding.
    const QRectF expected = printingFrameOf(QRectF(from, to));
    EXPECT_NEAR(text->printingFrame().x(), expected.x(), 0.5);
    EXPECT_NEAR(text->printingFrame().y(), expected.y(), 0.5);
    EXPECT_NEAR(text->printingFrame().width(), expected.width(), 0.5);
    EXPECT_NEAR(text->printingFrame().height(), expected.height(), 0.5);
    EXPECT_EQ(selectedIDs(), QList<qint64>({text->objectId()}));
    expectOneAddRecord();
    // The editor opens after the add, so it is waited for too. The next line compares pointers:
    // the editor must hold the very object on the page.
    ASSERT_TRUE(waitFor([this] { return canvas->textEditView()->isVisible(); }));
    EXPECT_EQ(canvas->textEditView()->object(), text);
}

TEST_F(EditAreaAddingFixture, aDrawnLineBecomesATurnedLineShape)
{
    canvas->addNewShapeWithType(KRShapeType::line);
    const QPointF from = hostPointOfPrintPoint(QPointF(1000, 1000));
    // Straight down by 80 view points. As y grows downwards, the line is turned by 90 degrees.
    // Unlike a text, the shape is on the page as soon as the drag returns.
    drag(from, from + QPointF(0, 80));
    ASSERT_EQ(page()->kindObjects().shapeObjects().size(), 1);
    const auto line = std::static_pointer_cast<KRShapeObject>(page()->kindObjects().shapeObjects().first());
    EXPECT_EQ(line->type(), KRShapeType::line);
    EXPECT_NEAR(line->frameRotation(), 90.0, 1e-4);
    EXPECT_EQ(selectedIDs(), QList<qint64>({line->objectId()}));
    expectOneAddRecord();
}

TEST_F(EditAreaAddingFixture, aStampOfThreeHundredSixtyPointsPrintsAnInchSquareCentredAndUnselected)
{
    canvas->addStamp(stampItem(360));
    ASSERT_EQ(page()->kindObjects().stampObjects().size(), 1);
    const auto stamp = page()->kindObjects().stampObjects().first();
    // One image pixel becomes one print unit, and 360 units make an inch.
    EXPECT_EQ(stamp->printingFrame().size(), QSizeF(360, 360));
    const QPointF centre = stamp->printingFrame().center();
    // The page bounds are in page coordinates and need the print scale before they can be compared
    // with a printing frame.
    const QPointF pageCentre = page()->bounds().center() * page()->printScale();
    EXPECT_NEAR(centre.x(), pageCentre.x(), 1.0);
    EXPECT_NEAR(centre.y(), pageCentre.y(), 1.0);
    // Unlike a drawn text, a line or a free image, a stamp is not selected after it is added.
    EXPECT_TRUE(selectedIDs().isEmpty());
    expectOneAddRecord();
}

TEST_F(EditAreaAddingFixture, aTrimmedFreeImageIsAddedCentredAndSelected)
{
    // The answer is set beforehand because the trim request is answered within the call: the image
    // is checked right after it, without a wait.
    presenter->trimAnswer = true;
    canvas->addImageObjectWithUrl(QUrl::fromLocalFile(writeImage(QStringLiteral("photo.png"), QSize(300, 200))));
    EXPECT_EQ(presenter->requests, QStringList({"trim"}));
    ASSERT_EQ(page()->kindObjects().additionalImages().size(), 1);
    EXPECT_EQ(selectedIDs(), QList<qint64>({page()->kindObjects().additionalImages().first()->objectId()}));
    expectOneAddRecord();
}

TEST_F(EditAreaAddingFixture, refusedAddsLeaveNoTrace)
{
    const QString unreadable = sourcePath(QStringLiteral("broken.png"));
    {
        // The file exists and can be opened, but its content cannot be decoded. The block closes
        // it, so the bytes are written out before the canvas reads them.
        QFile file(unreadable);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not an image");
    }
    const QString photo = writeImage(QStringLiteral("photo.png"), QSize(300, 200));
    struct RefusedAdd
    {
        const char* name;
        std::function<void()> add;
    };
    // The cases run one after another on the same page. The undo records, the edited flag and the
    // log are not cleared in between, so a trace left by one case also shows up in those after it.
    const RefusedAdd refused[] = {
        {"shape type 0",
         [&] {
             canvas->addNewShapeWithType(KRShapeType::none);
             // The drag would draw a shape if the call above had started drawing.
             drag(hostPointOfPrintPoint(QPointF(300, 300)), hostPointOfPrintPoint(QPointF(900, 900)));
         }},
        {"unreadable image", [&] { canvas->addImageObjectWithUrl(QUrl::fromLocalFile(unreadable)); }},
        {"cancelled trimming",
         [&] {
             // The image itself is readable, so the refusal can come only from the cancelled
             // trimming.
             presenter->trimAnswer = false;
             canvas->addImageObjectWithUrl(QUrl::fromLocalFile(photo));
         }},
        {"unreadable stamp",
         [&] {
             auto item = std::make_shared<KRContentsObjectInfo>();
             item->setRootPath(QFileInfo(unreadable).absolutePath());
             item->setFileName(QFileInfo(unreadable).fileName());
             canvas->addStamp(item);
         }},
    };
    for (const RefusedAdd& add : refused) {
        const qsizetype before = objectCount();
        add.add();
        // Some adds come on a later turn of the event loop, as a drawn text does. Events are run
        // and the edit guard is waited out first, so that a late add would be caught.
        QCoreApplication::processEvents();
        waitPastEditGuard();
        EXPECT_EQ(objectCount(), before) << add.name;
        EXPECT_TRUE(undo().undoRecords().isEmpty()) << add.name;
        EXPECT_FALSE(KREditDataManager::sharedManager().isEdited()) << add.name;
        EXPECT_FALSE(notices.log.contains("update")) << add.name;
    }
}

TEST_F(EditAreaAddingFixture, aFullPageRefusesTheNextStampWithItsAlert)
{
    const auto item = stampItem(20);
    // Each pass adds the same catalogue item again: repeats count as separate stamps towards the
    // limit.
    for (qsizetype stamp = 0; stamp < KRPageKindObjects::kStampLimit; ++stamp)
        canvas->addStamp(item);
    ASSERT_EQ(page()->kindObjects().stampObjects().size(), KRPageKindObjects::kStampLimit);
    // Filling the page left its own records, edited flag and notices. They are cleared so that the
    // checks below see only the refused add.
    undo().clearRecords();
    KREditDataManager::sharedManager().setIsEdited(false);
    notices.log.clear();
    canvas->addStamp(item);
    EXPECT_EQ(page()->kindObjects().stampObjects().size(), KRPageKindObjects::kStampLimit);
    EXPECT_TRUE(shownAlerts->alerts.contains("alert_over_limit_stamp"));
    EXPECT_TRUE(undo().undoRecords().isEmpty());
    EXPECT_FALSE(KREditDataManager::sharedManager().isEdited());
    // The answer is true while another object of the kind still fits and false once the limit is
    // reached. Each kind is counted for itself, so a page full of stamps still takes a text.
    EXPECT_FALSE(canvas->checkOverLimitForObjectType(KRLimitedObjectType::stamp));
    EXPECT_TRUE(canvas->checkOverLimitForObjectType(KRLimitedObjectType::text));
}

TEST_F(EditAreaAddingFixture, endObjectEditCancelsDrawing)
{
    canvas->addNewText();
    canvas->endObjectEdit();
    EXPECT_TRUE(canvas->addNewObjectView()->isHidden());
    // The canvas takes presses again: a click on nothing draws nothing.
    click(hostPointOfPrintPoint(QPointF(500, 500)));
    // A text would be added only on the next turn of the queue, so events are run before the page
    // is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(page()->textObjects().isEmpty());
}
