// The edit area over a real page with real objects, driven by the canvas host's mouse events:
// showing the page, selecting by click and rubber band, and the handles that follow the selection.

#include "EditAreaTestSupport.h"

#include "KRDiskPage.h"
#include "KRIDCardPage.h"
#include "KRMeasureView.h"
#include "KROverEditAreaView.h"
#include "KRSelectArea.h"
#include "KRSelectAreaView.h"
#include "KRTemplateShape.h"
#include "KRTemplateWorkData.h"
#include "KRWorkView.h"

#include <QJsonArray>
#include <QWheelEvent>

// Checks that the preview scale is the fitted scale times the display scale, and that replacing
// the page unloads the old entry and loads the new one.
TEST_F(EditAreaFixture, showsTheCurrentPageFittedAtTheDisplayScale)
{
    openCanvas();
    ASSERT_TRUE(page());
    EXPECT_TRUE(entry->isLoaded());
    // Directly below the overlay in the page host.
    const auto& layers = canvas->editPageView()->subviews();
    // An index exactly one below the overlay's means that no other layer lies between the page and
    // the overlay.
    EXPECT_EQ(canvas->editPageView()->indexOfSubview(page().get()) + 1,
              canvas->editPageView()->indexOfSubview(canvas->overEditView().get()));
    ASSERT_FALSE(layers.empty());
    // At display scale 1 the preview scale is the fitting scale itself, which serves as the base
    // for the doubled value below.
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
    // The entry stays current although its page is gone, so currentPageData() being set does not
    // mean that currentPage() is.
    EXPECT_EQ(canvas->currentPageData(), second);
    EXPECT_FALSE(canvas->currentPage());
}

// Opens a page with three objects for the selection tests. An object added later lies above the
// earlier ones.
class EditAreaSelectionFixture : public EditAreaFixture
{
protected:
    void SetUp() override
    {
        EditAreaFixture::SetUp();
        openCanvas();
        // Two overlapping objects and one apart, in print units.
        lower = placedOnPage(QRectF(200, 200, 600, 600));
        // Lower covers 200 to 800 and upper 500 to 1100 in both directions, so they share the
        // square from 500 to 800.
        upper = placedOnPage(QRectF(500, 500, 600, 600));
        apart = placedOnPage(QRectF(200, 1800, 400, 400));
        // Opening the page and adding objects may already have sent notices, which must not count
        // for the test.
        notices.log.clear();
    }
    // Lists the objects that have handles, in the order of areaList(). That order follows the
    // selection and not the stacking, which is found in subviews().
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
    // (650, 650) lies in the shared square, so both objects are hit and the stacking decides.
    click(hostPointOfPrintPoint(QPointF(650, 650)));
    EXPECT_EQ(selectedIDs(), QList<qint64>({upper->objectId()}));
    EXPECT_EQ(handleTargets(), QList<qint64>({upper->objectId()}));
    EXPECT_TRUE(notices.log.contains("select"));

    // (1500, 1500) is outside all three: lower and upper end at 1100, and apart ends at 600
    // across.
    click(hostPointOfPrintPoint(QPointF(1500, 1500)));
    EXPECT_TRUE(selectedIDs().isEmpty());
    EXPECT_TRUE(handleTargets().isEmpty());
}

TEST_F(EditAreaSelectionFixture, theSecondReleaseOfADoubleClickDoesNotDeselect)
{
    operation().select(apart, false);
    const QPointF nothing = hostPointOfPrintPoint(QPointF(1500, 1500));
    // Qt sends press, release, double click, release. The test starts at the third event, so the
    // last release has no plain press before it and must not be taken for a click on nothing.
    send(QEvent::MouseButtonDblClick, nothing);
    send(QEvent::MouseButtonRelease, nothing);
    EXPECT_EQ(selectedIDs(), QList<qint64>({apart->objectId()}));
}

TEST_F(EditAreaSelectionFixture, aRubberBandSelectsTheObjectsWhollyInside)
{
    // Selected beforehand to show that the band replaces the selection instead of adding to it.
    operation().select(apart, false);
    // Around lower and upper, from the bottom right to the top left.
    drag(hostPointOfPrintPoint(QPointF(1300, 1300)), hostPointOfPrintPoint(QPointF(100, 100)));
    // The band runs from 100 to 1300 and encloses both objects, while apart begins at 1800. The
    // topmost object comes first in the selection.
    EXPECT_EQ(selectedIDs(), QList<qint64>({upper->objectId(), lower->objectId()}));
    // Handles follow the stacking: the upper object's handle on top.
    EXPECT_EQ(handleTargets(), QList<qint64>({upper->objectId(), lower->objectId()}));
    // The last subview is drawn on top, so the first handle in the list is the last one in the
    // layer.
    EXPECT_EQ(canvas->selectAreaView()->subviews().back(), canvas->selectAreaView()->areaList().first());
    // The band is gone once released.
    EXPECT_EQ(canvas->overEditView()->selectingFrame(), QRectF());

    // A band that catches nothing leaves the selection as it is.
    const QRectF empty(hostPointOfPrintPoint(QPointF(1500, 1500)), hostPointOfPrintPoint(QPointF(1900, 1700)));
    // Called directly, without mouse events: a press on the empty page could deselect by itself
    // and hide what the band does.
    canvas->selectObjectWithAreaRect(empty);
    EXPECT_EQ(selectedIDs(), QList<qint64>({upper->objectId(), lower->objectId()}));
    // Only whole objects: a band over half of lower catches nothing.
    canvas->selectObjectWithAreaRect(
        QRectF(hostPointOfPrintPoint(QPointF(100, 100)), hostPointOfPrintPoint(QPointF(450, 900))));
    // The band ended at 450 across, while lower reaches from 200 to 800, so lower was touched but
    // not enclosed.
    EXPECT_EQ(selectedIDs(), QList<qint64>({upper->objectId(), lower->objectId()}));
}

TEST_F(EditAreaSelectionFixture, theTopmostHandleIsFoundByItsTurnedFrame)
{
    lower->setFrameRotation(30.0);
    // Selected one after the other, lower first, so its handle is the first in the list although
    // it lies below upper's.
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
    // The point was taken two points inside a corner of lower's own bounds and converted through
    // its turn. A search by unturned frames would miss it.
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
    // Apart was never selected and has no handle, so the call finds nothing to remove and must
    // leave upper's handle alone.
    canvas->selectAreaView()->removeSelectArea(apart);
    EXPECT_EQ(handleTargets(), QList<qint64>({upper->objectId()}));
    operation().deselectAllObjects();
    EXPECT_TRUE(handleTargets().isEmpty());
    // The views have to leave the layer along with the list entries, or old handles would remain
    // on screen.
    EXPECT_TRUE(canvas->selectAreaView()->subviews().empty());
}

// Slots 1 and 2 hold the same photo and slot 3 another. The effect of the one selected photo must
// reach the slot with the same photo, and no other.
TEST_F(EditAreaFixture, applyToAllActsOnlyForOneExactFramePhoto)
{
    openCanvas();
    photoList->initMapplingWithPageDataList({QStringList(3, QString())});
    const QString shared = writeImage(QStringLiteral("shared.png"), QSize(40, 30));
    const auto first = slotWith(*page(), 1, QRectF(100, 100, 400, 300), shared)->photoFrameObject();
    const auto second = slotWith(*page(), 2, QRectF(600, 100, 400, 300), shared)->photoFrameObject();
    const auto other = slotWith(*page(), 3, QRectF(100, 600, 400, 300), writeImage(QStringLiteral("other.png"), QSize(40, 30)))
                           ->photoFrameObject();
    // this-> is needed because the new variable hides the fixture's function of the same name
    // within its own initializer.
    const auto freeImage = this->freeImage(page());
    // Set directly on the first photo's effect, so the second still has 0 until the command copies
    // the 40.
    first->effectInfo()->setTransparency(40);
    // Building the slots may have left records, and the checks below count from an empty history.
    undo().clearRecords();

    // Nothing selected, two selected, or a free image: nothing happens.
    for (const auto& selection : {KRObjectOperation::ObjectList{}, KRObjectOperation::ObjectList{first, second},
                                  KRObjectOperation::ObjectList{freeImage}}) {
        // Each round starts without a selection, so the empty list really tests the command with
        // nothing selected.
        operation().deselectAllObjects();
        for (const auto& object : selection)
            operation().select(object, true);
        canvas->applyAllPhotos();
        EXPECT_EQ(second->effectInfo()->transparency(), 0);
        EXPECT_TRUE(undo().undoRecords().isEmpty());
    }

    operation().select(first, false);
    canvas->applyAllPhotos();
    EXPECT_EQ(second->effectInfo()->transparency(), 40);
    EXPECT_EQ(other->effectInfo()->transparency(), 0);
    // One command leaves one record, and the size is asserted because first() needs an entry.
    ASSERT_EQ(undo().undoRecords().size(), 1);
    EXPECT_EQ(undo().undoRecords().first()->type(), KRUndoRecordType::applyAllPhotos);
}

namespace {

// The canvas host as drawn.
QImage drawn(const KREditAreaViewController& canvas)
{
    // grab() paints the widget with its children into a pixmap, so two states of the canvas can be
    // compared as images.
    return canvas.canvasHost()->grab().toImage();
}

}  // namespace

TEST_F(EditAreaFixture, gridWidthsOfZeroOrLessDrawNoGridAndNeverSnap)
{
    KREditDataManager::sharedManager().setIsShowGridLine(true);
    storeSettings(10.0);
    openCanvas();
    const auto object = placedOnPage(QRectF(0, 0, 300, 300));
    // The object's superview origin is the page's corner, the grid's origin: a left edge two
    // points past it snaps back.
    const QPointF nearOrigin(2, 30);
    // The point is 2 to the right of the grid line at 0, which is near enough to snap. Its other
    // coordinate is not checked here.
    EXPECT_EQ(canvas->gridAdsordPoint(*object, nearOrigin).x(), 0.0);
    const QImage withGrid = drawn(*canvas);
    KREditDataManager::sharedManager().setIsShowGridLine(false);
    const QImage withoutGrid = drawn(*canvas);
    // Shows that the grid is visible at all. Otherwise the comparisons with withoutGrid below
    // would prove nothing.
    EXPECT_NE(withGrid, withoutGrid);
    // Switched on again, so that in the loop the width alone keeps the grid away.
    KREditDataManager::sharedManager().setIsShowGridLine(true);

    for (double width : {0.0, -5.0}) {
        storeSettings(width);
        // An open canvas takes over stored settings when it is told of the change.
        canvas->settingDidChange();
        EXPECT_EQ(drawn(*canvas), withoutGrid) << width;
        EXPECT_EQ(canvas->gridAdsordPoint(*object, nearOrigin), nearOrigin) << width;
    }
}

TEST_F(EditAreaFixture, rulerPointersFollowThePointerAndStayDuringADrag)
{
    // Stored before the canvas opens, so that it starts with its rulers shown.
    storeSettings(10.0, true);
    openCanvas();
    EXPECT_EQ(canvas->horizontalRulerHost()->height(), KREditAreaViewController::kRulerThickness);
    EXPECT_EQ(canvas->verticalRulerHost()->width(), KREditAreaViewController::kRulerThickness);
    KRMeasureView& horizontal = *canvas->horizontalMeasureView();
    KRMeasureView& vertical = *canvas->verticalMeasureView();
    // The rulers count from the page's corner, so their zero is at the page's origin within the
    // canvas.
    EXPECT_DOUBLE_EQ(horizontal.centerPoint(), page()->frame().x());
    EXPECT_DOUBLE_EQ(vertical.centerPoint(), page()->frame().y());

    // A move without a button. The pointers take over the position as it is: 100 on the horizontal
    // ruler, 50 on the vertical one.
    send(QEvent::MouseMove, QPointF(100, 50), Qt::NoButton);
    EXPECT_FALSE(horizontal.rulerHidden());
    EXPECT_DOUBLE_EQ(horizontal.rulerPoint(), 100.0);
    EXPECT_DOUBLE_EQ(vertical.rulerPoint(), 50.0);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(canvas->canvasHost(), &leave);
    EXPECT_TRUE(horizontal.rulerHidden());
    EXPECT_TRUE(vertical.rulerHidden());

    // A rubber band dragged out of the canvas keeps the pointers shown.
    send(QEvent::MouseMove, QPointF(20, 20), Qt::NoButton);
    send(QEvent::MouseButtonPress, QPointF(20, 20));
    send(QEvent::MouseMove, QPointF(60, 70));
    EXPECT_TRUE(canvas->isMouseDragging());
    // The edit area is 800 wide, so 900 is outside it. During the drag this must not hide the
    // pointers as leaving did above.
    send(QEvent::MouseMove, QPointF(900, 70));
    EXPECT_FALSE(horizontal.rulerHidden());
    send(QEvent::MouseButtonRelease, QPointF(900, 70));
    EXPECT_FALSE(canvas->isMouseDragging());

    storeSettings(10.0, false);
    canvas->settingDidChange();
    // The ruler hosts are collapsed by a maximum size of 0.
    EXPECT_EQ(canvas->horizontalRulerHost()->maximumHeight(), 0);
    EXPECT_EQ(canvas->verticalRulerHost()->maximumWidth(), 0);
}

TEST_F(EditAreaFixture, theWheelScrollsALargePageAndTheRulersAndGridFollow)
{
    openCanvas();
    // At three times the fitted size the page is higher than the canvas, which gives the wheel
    // something to scroll.
    canvas->setDisplayScale(3.0);
    // Rulers and grid are brought to the new frame first, so that the checks below show what the
    // wheel alone does.
    canvas->updateRulerAndGridWithPageFrame(page()->frame(), page()->previewScale());
    const QRectF before = page()->frame();
    const QPointF at(400, 300);
    // One notch downwards: -120 as an angle and -40 in pixels, since a receiver may read either of
    // them.
    QWheelEvent wheel(at, canvas->canvasHost()->mapToGlobal(at), QPoint(0, -40), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas->canvasHost(), &wheel);
    EXPECT_NE(page()->frame().topLeft(), before.topLeft());
    // The ruler's zero and the grid's origin must move with the page, or measurements and snapping
    // would refer to its old place.
    EXPECT_DOUBLE_EQ(canvas->verticalMeasureView()->centerPoint(), page()->frame().y());
    EXPECT_EQ(canvas->overEditView()->gridCenter(), page()->frame().topLeft());
}

TEST_F(EditAreaFixture, aDraggedFramePhotoShowsItsImageAndTheOtherSlotUnderIt)
{
    openCanvas();
    photoList->initMapplingWithPageDataList({QStringList(2, QString())});
    const auto source = slotWith(*page(), 1, QRectF(100, 100, 400, 300), writeImage(QStringLiteral("a.png"), QSize(400, 200)));
    const auto target = slotWith(*page(), 2, QRectF(600, 100, 400, 300), QString());
    page()->setDisplayScale(canvas->displayScale());
    // The photo being dragged is the selected one. photoFrameIsDragging() is given just a state
    // and a point.
    operation().select(source->photoFrameObject(), false);
    KROverEditAreaView& overlay = *canvas->overEditView();

    // Over its own slot: the image follows, no slot is highlighted.
    canvas->photoFrameIsDragging(true, source->convertPointToView(source->bounds().center(), nullptr));
    EXPECT_FALSE(overlay.dragImage().isNull());
    // The drag image is held to 100 on its longer side, although the photo is 400 x 200.
    EXPECT_LE(std::max(overlay.dragImage().width(), overlay.dragImage().height()), 100);
    EXPECT_EQ(overlay.dragOnFrame(), nullptr);
    const QPointF overTarget = target->convertPointToView(target->bounds().center(), nullptr);
    canvas->photoFrameIsDragging(true, overTarget);
    EXPECT_EQ(overlay.dragOnFrame(), target);
    // The call takes a point in host coordinates, while the overlay keeps it in its own.
    EXPECT_EQ(overlay.dragPoint(), overlay.convertPointFromView(overTarget, nullptr));
    // Passing false ends the drag, which must clear the image and the highlight even though the
    // pointer is still over a slot.
    canvas->photoFrameIsDragging(false, overTarget);
    EXPECT_TRUE(overlay.dragImage().isNull());
    EXPECT_EQ(overlay.dragOnFrame(), nullptr);
}

TEST_F(EditAreaFixture, objectsDraggedOverAnotherCardHighlightItsWorkArea)
{
    auto record = design();
    // The function decides the page class: with idCard the canvas builds a KRIDCardPage, which has
    // a work area for each card.
    record->setFunction(KRTemplateFunction::idCard);
    auto workData = std::make_shared<KRTemplateWorkData>();
    workData->setMaxWorkSpaceCount(2);
    workData->setEnableWorkSpaces(QJsonArray{1, 2});
    record->editedPaperSize()->setWorkData(workData);
    openCanvas(record);
    const auto tray = std::dynamic_pointer_cast<KRIDCardPage>(page());
    ASSERT_TRUE(tray);
    // Both cards are fetched by index below, so their number is asserted first.
    ASSERT_EQ(tray->workSpaces().size(), 2);
    const auto first = tray->workSpaces().at(0);
    const auto second = tray->workSpaces().at(1);
    const auto object = placed(QRectF(10, 10, 100, 100));
    object->setIsNewCreate(true);
    object->resizeWithPreviewScale(page()->previewScale());
    ASSERT_TRUE(page()->addObject(object));
    operation().select(object, false);
    // The moving state is set by hand, because the test calls the drag handlers directly and no
    // real drag sets it.
    operation().setIsObjectMoving(true);
    // Builds a drag event at the centre of a card, converted to window coordinates as the handler
    // expects them.
    const auto over = [](const std::shared_ptr<KRWorkView>& card) {
        ViewEvent event;
        event.type = ViewEvent::Type::MouseDragged;
        event.locationInWindow = card->convertPointToView(card->bounds().center(), nullptr);
        return event;
    };
    const KROverEditAreaView& overlay = *canvas->overEditView();

    canvas->objectDidDraggingProcess(over(second));
    EXPECT_TRUE(canvas->isMouseDragging());
    EXPECT_EQ(overlay.dragOnWorkView(), second);
    canvas->objectDidDraggingProcess(over(first));  // its own card
    EXPECT_EQ(overlay.dragOnWorkView(), nullptr);
    // The highlight is put back so that the mouse-up has something to clear.
    canvas->objectDidDraggingProcess(over(second));
    operation().setIsObjectMoving(false);
    canvas->objectDidMouseUpProcess(over(second));
    EXPECT_FALSE(canvas->isMouseDragging());
    EXPECT_EQ(overlay.dragOnWorkView(), nullptr);
}

TEST_F(EditAreaFixture, aDiscLabelKeepsTheStoredObjectsThatReachItsDisc)
{
    // Centres measured from the middle of the 120 mm disc, print units.
    const struct
    {
        // Each shape is 100 wide and high. The first spans -650 to -550 down the middle and still
        // reaches the disc. The last spans -850 to -750 both ways, so its nearest corner is about
        // 1061 from the centre and lies outside.
        QPointF center;
        bool kept;
    } cases[] = {{{0, -600}, true}, {{0, 0}, true}, {{-800, -800}, false}};
    auto record = design();
    record->setFunction(KRTemplateFunction::discLabel);
    record->editedPaperSize()->setSize(QSizeF(KRDiskPage::kDiscSide, KRDiskPage::kDiscSide));
    KRRecordList<KRTemplateShape> shapes;
    for (const auto& item : cases) {
        auto shape = std::make_shared<KRTemplateShape>();
        shape->setCenter(item.center);
        shape->setSize(QSizeF(100, 100));
        shapes.append(shape);
    }
    record->editedPaperSize()->setShapes(shapes);
    // The edit mode is set before the canvas opens, so that it is in place while the page is
    // built.
    KREditDataManager::sharedManager().setEditMode(KREditMode::discLabel);
    openCanvas(record);
    ASSERT_TRUE(std::dynamic_pointer_cast<KRDiskPage>(page()));

    // Read back from the data made for saving, so the test covers the way from the record to the
    // page and back.
    const auto saved = page()->templateDataForSaving()->editedPaperSize()->shapes();
    QList<QPointF> kept;
    // Data without shapes counts as an empty list, so the comparison fails instead of the access.
    for (const auto& shape : saved.value_or(KRRecordList<KRTemplateShape>()))
        kept.append(shape->center());
    // Collected in the order of the cases, so the kept shapes must also keep their order.
    QList<QPointF> expected;
    for (const auto& item : cases)
        if (item.kept)
            expected.append(item.center);
    EXPECT_EQ(kept, expected);
}
