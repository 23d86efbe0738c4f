/*
 * Lays out one sender field through an address item view and shows a picture of it. Setup fixes
 * the frames and the angle, then makes the item view, takes over its font size and draws the
 * snapshot; later font changes go to the item view first and end with a fresh snapshot. The
 * printing frame is kept with the angle's shift applied, so saving and printing take the shift
 * back before they pass the frame on. A drag starts only with the delegate's consent, and its
 * steps go through the move that limits the box to its superview.
 */
#include "KRSenderAdjustItem.h"

#include "KRAddressItemView.h"
#include "KRAddressObjectBase.h"
#include "KRAddressPlaceholder.h"
#include "KRImageView.h"
#include "KRSenderAdjustItemDelegate.h"
#include "KRTemplateAddressItemObject.h"
#include "KRTurnVector.h"
#include "ViewEvent.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace {

// The selection frame: one point wide, in the highlight colour at half opacity.
constexpr double selectionFrameWidth = 1.0;
constexpr double selectionFrameAlpha = 0.5;

// A point on the bottom or left edge is inside, one on the top or right edge is not.
bool rectContainsPoint(const QPointF& point, const QRectF& rect)
{
    return point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top() && point.y() < rect.bottom();
}

// How far a centre coordinate must move to lie within 0 ... bound.
double shiftInto(double centre, double bound)
{
    if (centre < 0.0)
        return -centre;
    if (centre > bound)
        return -(centre - bound);
    return 0.0;
}

}  // namespace

KRSenderAdjustItem::KRSenderAdjustItem() = default;
KRSenderAdjustItem::~KRSenderAdjustItem() = default;

std::shared_ptr<KRSenderAdjustItem>
KRSenderAdjustItem::initWithObjectInfo(const std::shared_ptr<KRTemplateAddressItemObject>& info, const QRectF& printingFrame,
                                       const QString& data, const KRFontDataInfo& fontInfo, const QString& identifier)
{
    if (!info)
        return nullptr;
    auto item = std::make_shared<KRSenderAdjustItem>();
    item->setUp(info, printingFrame, data, fontInfo, identifier);
    // The item view gets no frame here: the text is fitted from info, and printingFrame only
    // places the box. The font size is read back because the fitting decides it.
    item->mItemView = KRAddressItemView::initWithObjectInfo(info, data, fontInfo);
    item->mFontSize = item->mItemView->itemFontSize();
    item->updateImageViewWithAddressItem();
    return item;
}

std::shared_ptr<KRSenderAdjustItem>
KRSenderAdjustItem::initWithObjectInfo(const std::shared_ptr<KRTemplateAddressItemObject>& info, const QRectF& printingFrame,
                                       double printingFontSize, const QString& data, const KRFontDataInfo& fontInfo,
                                       const QString& identifier)
{
    if (!info)
        return nullptr;
    auto item = std::make_shared<KRSenderAdjustItem>();
    item->setUp(info, printingFrame, data, fontInfo, identifier);
    // printingFontSize is in print units, while the size read back into mFontSize is in points.
    item->mItemView = KRAddressItemView::initWithPrintingFrame(printingFrame, printingFontSize, info, data, fontInfo);
    item->mFontSize = item->mItemView->itemFontSize();
    item->updateImageViewWithAddressItem();
    return item;
}

void KRSenderAdjustItem::setUp(const std::shared_ptr<KRTemplateAddressItemObject>& info, const QRectF& printingFrame,
                               const QString& data, const KRFontDataInfo& fontInfo, const QString& identifier)
{
    setPreviewScale(1.0);
    setFrame(printingFrame);
    mSenderIdentifier = identifier;
    setPrintingFrame(printingFrame);
    mInfo = info;
    mData = data;
    mFontInfo = fontInfo;
    // Comes after mInfo and both frames are set, since it reads the angle from the one and shifts
    // the others.
    setAngle();
}

// Runs once per box: a second call would shift the frames that are already shifted.
void KRSenderAdjustItem::setAngle()
{
    const double angle = mInfo->angle();
    setFrameRotation(angle);
    if (angle == 0.0)
        return;
    const QRectF turned = KRAddressItemView::turnedFrame(printingFrame(), angle);
    setPrintingFrame(turned);
    setFrameOrigin(KRAddressItemView::turnedFrame(frame(), angle).topLeft());
}

QRectF KRSenderAdjustItem::saveAdjustFrame() const
{
    // Uses the same angle as setAngle(), because a box built again from the saved frame goes
    // through that shift once more.
    return KRAddressItemView::unturnedFrame(printingFrame(), mInfo->angle());
}

QJsonObject KRSenderAdjustItem::adjustData() const
{
    QJsonObject adjust;
    // A null text leaves the key out, while an empty one is still written. The sender block skips
    // saved entries that have no text under this key.
    if (!mData.isNull())
        adjust.insert(QStringLiteral("Content"), mData);
    adjust.insert(QStringLiteral("FontSize"), mFontSize);
    // The position is written into a clone, so mInfo keeps the template box it was given.
    std::shared_ptr<KRTemplateAddressItemObject> saved = mInfo->clone();
    const QRectF frame = saveAdjustFrame();
    saved->setRelativeCoordinates(frame.topLeft());
    saved->setSize(frame.size());
    adjust.insert(QStringLiteral("ObjectInfo"), saved->dictionaryRepresentation());
    return adjust;
}

void KRSenderAdjustItem::updateWithFontSize(double points)
{
    mFontSize = points;
    mItemView->resizeWithFontSize(points);
    // The item view must be resized first, as its new size is read here. That size is in print
    // units: 200 by 40 at a preview scale of 0.5 makes a frame of 100 by 20.
    setFrameSize(mItemView->frameSize() * previewScale(), centerPoint());
    updateImageViewWithAddressItem();
}

void KRSenderAdjustItem::updateWithFontInfo(const KRFontDataInfo& fontInfo)
{
    mFontInfo = fontInfo;
    mItemView->updateWithFontInfo(fontInfo);
    updateImageViewWithAddressItem();
}

void KRSenderAdjustItem::updateImageViewWithAddressItem()
{
    if (!mImageView) {
        mImageView = KRAddressSnapshotImageView(bounds(), QImage());
        addSubview(mImageView);
    }
    // The box itself carries the rotation, so the picture is taken upright; otherwise the text
    // would be turned twice. The qualified call runs the base version even if the item view
    // overrides it.
    mItemView->KREditView::setFrameRotation(0.0);
    mImageView->setFrame(bounds());
    mImageView->setImage(KRAddressObjectBase::createImage(*mItemView));
}

void KRSenderAdjustItem::viewDidUpdate()
{
    KREditView::viewDidUpdate();
    // setUp() changes the frame before the first snapshot exists, hence the test. Only the
    // picture's frame follows here; the text is not drawn again.
    if (mImageView)
        mImageView->setFrame(bounds());
}

std::shared_ptr<KRAddressItemView> KRSenderAdjustItem::printingItemView() const
{
    // Builds a new view instead of handing out mItemView, whose rotation was set to zero for the
    // snapshot.
    return KRAddressItemView::initWithPrintingFrame(saveAdjustFrame(), mItemView->printFontSize(), mInfo, mData, mFontInfo);
}

void KRSenderAdjustItem::setIsSelected(bool selected)
{
    if (mIsSelected == selected)
        return;
    mIsSelected = selected;
    setNeedsDisplay();
}

// Without a superview the point is taken as it is. For an unturned box of 100 by 20 in an unturned
// superview of 500 by 300, the point (-80, 40) puts the centre at (-30, 50); the shift of 30 moves
// the origin to (-50, 40) and the centre onto the edge.
void KRSenderAdjustItem::moveWithPoint(const QPointF& point)
{
    QPointF origin = point;
    if (const ViewNode* space = superview()) {
        const QSizeF size = frameSize();
        const QPointF centre = point + KRTurnVector(QPointF(size.width() / 2.0, size.height() / 2.0), frameRotation());
        const QRectF area = space->bounds();
        const QPointF unturned = area.topLeft() + KRTurnVector(centre - area.topLeft(), -space->frameRotation());
        if (!rectContainsPoint(unturned, area))
            origin += QPointF(shiftInto(centre.x(), area.width()), shiftInto(centre.y(), area.height()));
    }
    KREditView::moveWithPoint(origin);
}

void KRSenderAdjustItem::mouseDown(const ViewEvent& event)
{
    // No delegate means no drag. The start origin is read after this call, so a change the
    // delegate makes to the frame is already part of it.
    mIsDragging = mDelegate && mDelegate->adjustItemDidClic(*this);
    if (!mIsDragging)
        return;
    mDragStartOrigin = frameOrigin();
    mDragStartMouse = event.locationInWindow;
}

void KRSenderAdjustItem::mouseDragged(const ViewEvent& event)
{
    if (!mIsDragging)
        return;
    // Measured from the press and not from the previous event, so a move cut short at the edge
    // leaves no lasting offset between mouse and box.
    const QPointF moved = mDragStartOrigin + (event.locationInWindow - mDragStartMouse);
    moveWithPoint(QPointF(double(float(moved.x())), double(float(moved.y()))));
}

void KRSenderAdjustItem::mouseUp(const ViewEvent&)
{
    mIsDragging = false;
}

void KRSenderAdjustItem::drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context)
{
    KREditView::drawRect(painter, rect, context);
    if (!mIsSelected)
        return;
    QColor colour = QGuiApplication::palette().color(QPalette::Highlight);
    colour.setAlphaF(selectionFrameAlpha);
    painter.save();
    painter.setPen(QPen(colour, selectionFrameWidth));
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on its path. Half its width inwards, bounds of 100 by 20 give a path of
    // 99 by 19, and the stroke stays inside the bounds.
    const double half = selectionFrameWidth / 2.0;
    painter.drawRect(bounds().adjusted(half, half, -half, -half));
    painter.restore();
}
