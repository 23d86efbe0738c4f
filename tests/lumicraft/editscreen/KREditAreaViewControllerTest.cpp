// The edit area over a real page with real objects, driven by the canvas host's mouse events:
// showing the page, selecting by click and rubber band, and the handles that follow the selection.

#include "EditAreaTestSupport.h"

#include "KROverEditAreaView.h"
#include "KRSelectArea.h"
#include "KRSelectAreaView.h"

TEST_F(EditAreaFixture, showsTheCurrentPageFittedAtTheDisplayScale)
{
    openCanvas();
    ASSERT_TRUE(page());
    EXPECT_TRUE(entry->isLoaded());
    // Directly below the overlay in the page host.
    const auto& layers = canvas->editPageView()->subviews();
    EXPECT_EQ(canvas->editPageView()->indexOfSubview(page().get()) + 1,
              canvas->editPageView()->indexOfSubview(canvas->overEditView().get()));
    ASSERT_FALSE(layers.empty());
    const double fitted = canvas->pagePreviewScale();
    EXPECT_GT(fitted, 0.0);
    EXPECT_LE(page()->frame().height(), canvas->canvasHost()->height());

    canvas->setDisplayScale(2.0);
    EXPECT_DOUBLE_EQ(canvas->displayScale(), 2.0);
    EXPECT_NEAR(canvas->pagePreviewScale(), 2.0 * fitted, 1e-9);

    // Another page replaces it; the first is unloaded.
    const auto second = KRPageData::initWithTemplateInfo(design());
    canvas->replacePageWith(second);
    EXPECT_FALSE(entry->isLoaded());
    EXPECT_TRUE(second->isLoaded());
    EXPECT_EQ(canvas->currentPageData(), second);
    // None unloads the page and keeps the entry.
    canvas->replacePageWith(nullptr);
    EXPECT_FALSE(second->isLoaded());
    EXPECT_EQ(canvas->currentPageData(), second);
    EXPECT_FALSE(canvas->currentPage());
}

class EditAreaSelectionFixture : public EditAreaFixture
{
protected:
    void SetUp() override
    {
        EditAreaFixture::SetUp();
        openCanvas();
        // Two overlapping objects and one apart, in print units.
        lower = placedOnPage(QRectF(200, 200, 600, 600));
        upper = placedOnPage(QRectF(500, 500, 600, 600));
        apart = placedOnPage(QRectF(200, 1800, 400, 400));
        notices.log.clear();
    }
    QList<qint64> handleTargets() const
    {
        QList<qint64> found;
        for (const auto& area : canvas->selectAreaView()->areaList())
            found << area->targetObject()->objectId();
        return found;
    }

    std::shared_ptr<PrintableObject> lower;
    std::shared_ptr<PrintableObject> upper;
    std::shared_ptr<PrintableObject> apart;
};

TEST_F(EditAreaSelectionFixture, aClickSelectsTheTopmostObjectAndAClickOnNothingDeselects)
{
    click(hostPointOfPrintPoint(QPointF(650, 650)));
    EXPECT_EQ(selectedIDs(), QList<qint64>({upper->objectId()}));
    EXPECT_EQ(handleTargets(), QList<qint64>({upper->objectId()}));
    EXPECT_TRUE(notices.log.contains("select"));

    click(hostPointOfPrintPoint(QPointF(1500, 1500)));
    EXPECT_TRUE(selectedIDs().isEmpty());
    EXPECT_TRUE(handleTargets().isEmpty());
}

TEST_F(EditAreaSelectionFixture, theSecondReleaseOfADoubleClickDoesNotDeselect)
{
    operation().select(apart, false);
    const QPointF nothing = hostPointOfPrintPoint(QPointF(1500, 1500));
    send(QEvent::MouseButtonDblClick, nothing);
    send(QEvent::MouseButtonRelease, nothing);
    EXPECT_EQ(selectedIDs(), QList<qint64>({apart->objectId()}));
}

TEST_F(EditAreaSelectionFixture, aRubberBandSelectsTheObjectsWhollyInside)
{
    operation().select(apart, false);
    // Around lower and upper, from the bottom right to the top left.
    drag(hostPointOfPrintPoint(QPointF(1300, 1300)), hostPointOfPrintPoint(QPointF(100, 100)));
    EXPECT_EQ(selectedIDs(), QList<qint64>({upper->objectId(), lower->objectId()}));
    // Handles follow the stacking: the upper object's handle on top.
    EXPECT_EQ(handleTargets(), QList<qint64>({upper->objectId(), lower->objectId()}));
    EXPECT_EQ(canvas->selectAreaView()->subviews().back(), canvas->selectAreaView()->areaList().first());
    // The band is gone once released.
    EXPECT_EQ(canvas->overEditView()->selectingFrame(), QRectF());

    // A band that catches nothing leaves the selection as it is.
    const QRectF empty(hostPointOfPrintPoint(QPointF(1500, 1500)), hostPointOfPrintPoint(QPointF(1900, 1700)));
    canvas->selectObjectWithAreaRect(empty);
    EXPECT_EQ(selectedIDs(), QList<qint64>({upper->objectId(), lower->objectId()}));
    // Only whole objects: a band over half of lower catches nothing.
    canvas->selectObjectWithAreaRect(
        QRectF(hostPointOfPrintPoint(QPointF(100, 100)), hostPointOfPrintPoint(QPointF(450, 900))));
    EXPECT_EQ(selectedIDs(), QList<qint64>({upper->objectId(), lower->objectId()}));
}

TEST_F(EditAreaSelectionFixture, theTopmostHandleIsFoundByItsTurnedFrame)
{
    lower->setFrameRotation(30.0);
    operation().select(lower, true);
    operation().select(upper, true);
    KRSelectAreaView& layer = *canvas->selectAreaView();
    const auto lowerArea = layer.areaList().first();
    ASSERT_EQ(lowerArea->targetObject(), lower);
    // In the overlap both handles hold the point: the upper object's wins.
    EXPECT_EQ(layer.topObjectAtPoint(hostPointOfPrintPoint(QPointF(650, 650))), layer.areaList().last());
    // A point inside lower's turned frame but outside its unturned one, away from upper.
    const QPointF turnedOnly
        = lower->convertPointToView(QPointF(lower->bounds().width() - 2, lower->bounds().height() - 2), nullptr);
    EXPECT_EQ(layer.topObjectAtPoint(turnedOnly), lowerArea);
    // Away from both.
    EXPECT_EQ(layer.topObjectAtPoint(hostPointOfPrintPoint(QPointF(1900, 2900))), nullptr);
    // The forwarder answers through the layer.
    EXPECT_EQ(KREditOperation::sharedOperation().topViewOfPoint(turnedOnly), lowerArea);
}

TEST_F(EditAreaSelectionFixture, handlesFollowDeselectionAndRemovalOfAnUnknownObjectChangesNothing)
{
    operation().select(lower, true);
    operation().select(upper, true);
    operation().deselect(lower);
    EXPECT_EQ(handleTargets(), QList<qint64>({upper->objectId()}));
    canvas->selectAreaView()->removeSelectArea(apart);
    EXPECT_EQ(handleTargets(), QList<qint64>({upper->objectId()}));
    operation().deselectAllObjects();
    EXPECT_TRUE(handleTargets().isEmpty());
    EXPECT_TRUE(canvas->selectAreaView()->subviews().empty());
}
