#pragma once

#include "KRTrackingView.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <memory>

class KREditView;
class KRObject;
class KRPage;
class KRPhotoFrame;

// The overlay directly above the page in the edit area: it draws the dotted grid, the drop
// highlights and the dragged photo while objects or photos are dragged, and the rubber band of an
// area selection; it decides where a press on the canvas goes (a selection handle, an object, or a
// rubber band) and computes grid snapping. Its coordinates are those of the page host it covers.
//
// A press is a small state machine: the press picks its receiver and the drags and the release of
// that press follow it there; a rubber band lives from its press to its release. Main thread only.
class KROverEditAreaView : public KRTrackingView
{
public:
    // The longer side of the dragged photo's image, points.
    static constexpr double kDragImageLongerSide = 100.0;
    // Width of the drop highlight, points.
    static constexpr double kFocusLineWidth = 5.0;
    // Width of the rubber band, points.
    static constexpr double kSelectFrameLineWidth = 0.5;

    KROverEditAreaView() = default;

    // ---------------------------------------------------------------- Grid
    // View points per print unit of the page; 0 draws no grid. Redisplays.
    double gridDisplayScale() const { return mGridDisplayScale; }
    void setGridDisplayScale(double scale);
    // The grid origin: the page's frame origin. Redisplays.
    QPointF gridCenter() const { return mGridCenter; }
    void setGridCenter(const QPointF& center);
    // The grid spacing in view points from the settings' grid width; 0 for no usable grid.
    double gridLineDrawInterval() const;
    // object's proposed origin movePoint (its superview's coordinates) moved so that its snapping
    // rectangle's left or right edge and top or bottom edge lie on grid lines when near them.
    QPointF gridAdsordPoint(const KRObject& object, const QPointF& movePoint) const;

    // ---------------------------------------------------------------- Presses
    void mouseDown(const ViewEvent& event) override;
    void mouseDragged(const ViewEvent& event) override;
    void mouseUp(const ViewEvent& event) override;
    // Wheel events over the canvas scroll the page (setScrollView).
    void scrollWheel(const ViewEvent& event) override;
    void setScrollView(const std::weak_ptr<ViewNode>& view) { mScrollView = view; }
    // The rubber band: the normalised rectangle of mouseDownPoint and currentMousePoint.
    QRectF selectingFrame() const;
    QPointF mouseDownPoint() const { return mMouseDownPoint; }
    QPointF currentMousePoint() const { return mCurrentMousePoint; }

    // ---------------------------------------------------------------- Drop feedback
    // While a frame photo is dragged to point (window coordinates) over page: its image follows the
    // pointer and another slot under it is highlighted. Cleared without isDragging.
    void photoIsDragging(bool isDragging, const QPointF& point, const std::shared_ptr<KRPage>& page);
    // While objects are dragged to point (page coordinates) over page: another card's work area
    // under it is highlighted. Cleared without isDragging.
    void objectIsDragging(bool isDragging, const QPointF& point, const std::shared_ptr<KRPage>& page);
    // size with its longer side made kDragImageLongerSide.
    static QSizeF dragImageSize(const QSizeF& size);

    const QImage& dragImage() const { return mDragImage; }
    QPointF dragPoint() const { return mDragPoint; }
    std::shared_ptr<KRPhotoFrame> dragOnFrame() const { return mDragOnFrame.lock(); }
    std::shared_ptr<KREditView> dragOnWorkView() const { return mDragOnWorkView.lock(); }

protected:
    void drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context) override;
    // The whole view while the grid shows, else only the highlights, the dragged photo and the
    // rubber band now shown.
    QList<QRectF> drawnArea() const override;

private:
    enum class Press { none, forwarded, rubberBand };

    bool showsGrid() const;
    void drawGridLine(QPainter& painter) const;
    QRectF dragImageRect() const;
    void drawFocusLine(QPainter& painter, const ViewNode& view) const;
    // The part of this view that the drop highlight of view covers.
    QRectF focusLineRect(const ViewNode& view) const;
    bool showsSelectFrame() const;
    void drawSelectFrame(QPainter& painter) const;

    QImage mDragImage;
    QPointF mDragPoint;
    std::weak_ptr<KRPhotoFrame> mDragOnFrame;
    std::weak_ptr<KREditView> mDragOnWorkView;
    QPointF mMouseDownPoint;
    QPointF mCurrentMousePoint;
    double mGridDisplayScale = 0.0;
    QPointF mGridCenter;
    Press mPress = Press::none;
    std::weak_ptr<ViewNode> mPressReceiver;
    std::weak_ptr<ViewNode> mScrollView;
};
