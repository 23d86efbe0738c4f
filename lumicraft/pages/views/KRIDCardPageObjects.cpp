// Objects of the ID-card tray page: which card takes an object, moves between cards, and the lists
// card by card; the page's hit test answers over its cards.

#include "KRIDCardPage.h"

#include "KRCardGuideView.h"
#include "KREditSessionObjectContext.h"
#include "KRPhotoFrame.h"
#include "KRRectPoints.h"
#include "KRWorkView.h"

#include <algorithm>

namespace {

// Which side of the line through p1 and p2 q lies on: 0 on the line.
double sideOf(const QPointF& p1, const QPointF& p2, const QPointF& q)
{
    // A cross product whose sign tells the side. For the line from (0, 0) to (10, 0), the point
    // (5, 3) gives -30, (5, -3) gives 30 and (20, 0) gives 0: the line runs on past both points.
    return (p1.y() - p2.y()) * (p1.x() - q.x()) + (p1.x() - p2.x()) * (q.y() - p1.y());
}

// Whether the edge q1 q2 reaches the line through p1 and p2 (touching counts).
bool reachesLine(const QPointF& p1, const QPointF& p2, const QPointF& q1, const QPointF& q2)
{
    const double s1 = sideOf(p1, p2, q1);
    const double s2 = sideOf(p1, p2, q2);
    // Ends on opposite sides give a negative product; an end on the line is tested apart, as its
    // product is 0. The line has no ends here, so this is just half of a crossing test.
    return s1 * s2 < 0.0 || s1 == 0.0 || s2 == 0.0;
}

bool edgesCross(const QList<QPointF>& first, const QList<QPointF>& second)
{
    for (qsizetype i = 0; i < first.size(); ++i) {
        const QPointF& p1 = first.at(i);
        // The remainder closes the outline by joining the last corner to the first.
        const QPointF& p2 = first.at((i + 1) % first.size());
        for (qsizetype j = 0; j < second.size(); ++j) {
            const QPointF& q1 = second.at(j);
            const QPointF& q2 = second.at((j + 1) % second.size());
            // Each edge must reach the other's line. The edge from (20, -5) to (20, 5) reaches the
            // line of (0, 0) to (10, 0), but both ends of the latter lie on one side of it, so the
            // two do not cross.
            if (reachesLine(p1, p2, q1, q2) && reachesLine(q1, q2, p1, p2))
                return true;
        }
    }
    return false;
}

// Whether two frames, each turned about its own origin, overlap: a corner of one inside the
// other, or crossing edges.
bool turnedFramesOverlap(const QRectF& object, double objectRotation, const QRectF& card, double cardRotation)
{
    const QList<QPointF> objectCorners = KRRectPoints(object, objectRotation);
    const QList<QPointF> cardCorners = KRRectPoints(card, cardRotation);
    const auto inside = [](const QRectF& rect, double rotation) {
        // Captures the rectangle by reference, which holds because the tests run while the
        // function's parameters are alive.
        return [&rect, rotation](const QPointF& point) { return KRObject::isPointInTurnedRect(rect, rotation, point); };
    };
    // The second test finds a card lying wholly within a large object, where no object corner is
    // inside the card. The edge test finds frames that cross like a plus sign, with no corner of
    // either inside the other.
    return std::any_of(objectCorners.cbegin(), objectCorners.cend(), inside(card, cardRotation))
        || std::any_of(cardCorners.cbegin(), cardCorners.cend(), inside(object, objectRotation))
        || edgesCross(objectCorners, cardCorners);
}

std::shared_ptr<KRWorkView> cardWithNumber(const QList<std::shared_ptr<KRWorkView>>& cards, qint64 number)
{
    // Searched by number because a list index says nothing about it: if card 2 alone is enabled,
    // it is at index 0.
    const auto found = std::find_if(cards.cbegin(), cards.cend(),
                                    [number](const auto& card) { return qint64(card->workViewNumber()) == number; });
    return found == cards.cend() ? nullptr : *found;
}

}  // namespace

std::shared_ptr<KRWorkView> KRIDCardPage::workSpaceWithNumber(qint64 number) const
{
    return cardWithNumber(mWorkSpaces, number);
}

std::shared_ptr<KRWorkView> KRIDCardPage::workSpaceWithBelongObject(const std::shared_ptr<KRObject>& object) const
{
    if (!object)
        return nullptr;
    if (auto card = workSpaceWithNumber(object->workSpaceNumber()))
        return card;
    // Asked before the disabled cards, so a new object whose number names a disabled card still
    // lands on one that is shown.
    if (object->isNewCreate() && !mWorkSpaces.isEmpty())
        return mWorkSpaces.first();
    return cardWithNumber(mDesableWorkSpaces, object->workSpaceNumber());
}

void KRIDCardPage::addObjectToWorkView(const std::shared_ptr<KRObject>& object)
{
    // Also answers null for a null object, so the lines below can use object freely.
    const std::shared_ptr<KRWorkView> card = workSpaceWithBelongObject(object);
    if (!card)
        return;
    // Set before the card takes the object, so that it arrives with the frame of its new card.
    // Without a design it is treated as created by version 3 or later.
    object->setObjectContext(std::make_shared<KREditSessionObjectContext>(
        coordinatePaperSize(), card->printingFrame(), templateInfo() ? templateInfo()->isCreatedByVer3Orlater() : true));
    card->addObject(object);
}

bool KRIDCardPage::addObjectToCenter(const std::shared_ptr<KRObject>& object)
{
    const bool added = addObject(object);
    if (added && object)
        objectMoveCenter(*object, true);
    return added;
}

bool KRIDCardPage::addedFreePlacementObject(const std::shared_ptr<KRObject>& object)
{
    if (!object)
        return false;
    for (const auto& card : std::as_const(mWorkSpaces)) {
        // Cards are tried in order and the first overlap wins, even if the object covers more of a
        // later card.
        if (turnedFramesOverlap(object->frame(), object->frameRotation(), card->frame(), card->frameRotation())) {
            // Must be set first: the call below finds the card through this number.
            object->setWorkSpaceNumber(qint64(card->workViewNumber()));
            return addObjectConsideWorkSpaceOffset(object);
        }
    }
    return false;
}

bool KRIDCardPage::addObjectConsideWorkSpaceOffset(const std::shared_ptr<KRObject>& object)
{
    const std::shared_ptr<KRWorkView> card = workSpaceWithBelongObject(object);
    if (!card)
        return false;
    // The difference is in print units and is scaled to the preview. An object at (322, 490) over
    // a card at (222, 390) goes to (50, 50) at scale 0.5. The object's frame must still be in page
    // coordinates; a second call would take the card's corner off again.
    object->setFrameOrigin((object->printingFrame().topLeft() - card->printingFrame().topLeft()) * previewScale());
    object->fitPrintingFrameToPreviewFrame();
    return addObject(object);
}

bool KRIDCardPage::moveObjectToSelectedWorkSpace(const std::shared_ptr<KRObject>& object, qint64 workspaceNumber)
{
    return workSpaceWithNumber(workspaceNumber) && moveObjectToWorkSpaceNumber(workspaceNumber, object);
}

bool KRIDCardPage::moveObjectToWorkSpaceNumber(qint64 workspaceNumber, const std::shared_ptr<KRObject>& object)
{
    const std::shared_ptr<KRWorkView> card = workSpaceWithNumber(workspaceNumber);
    // All refusals come before the object is detached, so a failed move leaves it in its card.
    if (!object || !object->canMoveWorkSpace() || !card || workspaceNumber == object->workSpaceNumber())
        return false;
    // Detached first so that it never hangs in two cards. Its frame is relative to the card and
    // the cards are equal in size, so it keeps the same place on the new one.
    object->removeFromSuperview();
    card->addObject(object);
    card->workSpaceObjectSort();
    return true;
}

QList<KRWorkSpaceLayers> KRIDCardPage::workSpaceLayers() const
{
    QList<KRWorkSpaceLayers> cards;
    for (const auto& card : mWorkSpaces)
        cards << card->workSpaceLayers();
    return cards;
}

std::shared_ptr<KREditView> KRIDCardPage::workViewAtPoint(const QPointF& point) const
{
    for (const auto& card : mWorkSpaces) {
        // Turned by 0 because a landscape card is laid out with swapped sides, not rotated. The
        // gap between the cards means a point falls in one at most.
        if (KRObject::isPointInTurnedRect(card->frame(), 0.0, point))
            return card;
    }
    return nullptr;
}

QList<std::shared_ptr<KRObject>> KRIDCardPage::objectsForClass(KRObjectClass objectClass) const
{
    QList<std::shared_ptr<KRObject>> objects;
    // The disabled cards are walked here directly, since the page's workSpaceLayers() leaves them
    // out.
    for (const auto* cards : {&mWorkSpaces, &mDesableWorkSpaces}) {
        for (const auto& card : *cards)
            objects.append(KRPageHitTest::objectsForClass(card->workSpaceLayers(), objectClass));
    }
    return objects;
}

qint64 KRIDCardPage::topZIndexWithWorkspaceNumber(quint64 workspaceNumber) const
{
    const std::shared_ptr<KRWorkView> card = workSpaceWithNumber(qint64(workspaceNumber));
    return card ? KRPageHitTest::topZIndex(card->workSpaceLayers()) : 0;
}

void KRIDCardPage::workSpaceObjectSort()
{
    // Disabled cards are sorted too, as objectsForClass() lists their objects along with the
    // others.
    for (const auto* cards : {&mWorkSpaces, &mDesableWorkSpaces}) {
        for (const auto& card : *cards)
            card->workSpaceObjectSort();
    }
}

void KRIDCardPage::changeObjectsScale()
{
    // Disabled cards are not resized and keep the scale they were built with, so code that begins
    // to show one must resize it first.
    for (const auto& card : std::as_const(mWorkSpaces))
        card->resizeWithPreviewScale(previewScale());
    if (mGuideView)
        mGuideView->resizeWithPreviewScale(previewScale());
    updateView();
}
