#include "KRClipSelectionView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kSmallestSide = 2;
const QColor kLight(0, 0, 0, 26);   // black at 0.1
const QColor kDark(0, 0, 0, 128);   // black at 0.5

}  // namespace

KRClipSelectionView::KRClipSelectionView(Type type, const QImage& desktop, const QRect& screenArea, ScreenGrabber& grabber,
                                         const QList<ScreenGrabber::WindowInfo>& windows, QWidget* parent)
    : QWidget(parent)
    , mType(type)
    , mDesktop(desktop)
    , mScreenArea(screenArea)
    , mGrabber(grabber)
    , mWindows(windows)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(type == Type::Area ? Qt::CrossCursor : Qt::ArrowCursor);
}

QRect KRClipSelectionView::toDesktop(const QRect& rect) const
{
    const qreal ratio = width() > 0 ? qreal(mScreenArea.width()) / width() : 1;
    return QRectF(rect.x() * ratio, rect.y() * ratio, rect.width() * ratio, rect.height() * ratio)
        .toAlignedRect()
        .translated(mScreenArea.topLeft());
}

QRect KRClipSelectionView::fromDesktop(const QRect& rect) const
{
    const qreal ratio = mScreenArea.width() > 0 ? qreal(width()) / mScreenArea.width() : 1;
    const QRect local = rect.translated(-mScreenArea.topLeft());
    return QRectF(local.x() * ratio, local.y() * ratio, local.width() * ratio, local.height() * ratio).toAlignedRect();
}

void KRClipSelectionView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(rect(), mDesktop, mScreenArea);
    const QRegion all(rect());
    if (mType == Type::Area) {
        painter.setClipRegion(all.subtracted(mClipRect));
        painter.fillRect(rect(), kLight);
        painter.setClipping(false);
        if (!mClipRect.isEmpty()) {
            painter.fillRect(mClipRect, kDark);
            painter.setPen(QPen(Qt::white, 1));
            painter.drawRect(QRectF(mClipRect).adjusted(0.5, 0.5, -0.5, -0.5));
        }
        return;
    }
    // Dark everywhere but the lit window; what covers it stays dark.
    const QRegion lit = QRegion(mHighlightFrame).subtracted(mClipPath);
    painter.setClipRegion(all.subtracted(lit));
    painter.fillRect(rect(), kDark);
    painter.setClipRegion(lit);
    painter.fillRect(rect(), kLight);
}

void KRClipSelectionView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (mType == Type::Area) {
        mStart = event->position().toPoint();
        mDragging = true;
        mClipRect = QRect();
        update();
        return;
    }
    selectWindowAt(event->position().toPoint());
    sendSelectionDidEnd(mSelectedWindow ? mGrabber.grabWindow(mSelectedWindow->id) : QImage());
}

void KRClipSelectionView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (mType == Type::Window) {
        selectWindowAt(point);
        return;
    }
    if (!mDragging)
        return;
    mClipRect = QRect(QPoint(std::min(mStart.x(), point.x()), std::min(mStart.y(), point.y())),
                      QSize(std::abs(point.x() - mStart.x()), std::abs(point.y() - mStart.y())));
    update();
}

void KRClipSelectionView::mouseReleaseEvent(QMouseEvent* event)
{
    if (mType != Type::Area || !mDragging || event->button() != Qt::LeftButton)
        return;
    mouseMoveEvent(event);
    mDragging = false;
    const bool bigEnough = mClipRect.width() >= kSmallestSide && mClipRect.height() >= kSmallestSide;
    sendSelectionDidEnd(bigEnough ? mDesktop.copy(toDesktop(mClipRect)) : QImage());
}

void KRClipSelectionView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        sendSelectionDidEnd(QImage());
        return;
    }
    QWidget::keyPressEvent(event);
}

void KRClipSelectionView::selectWindowAt(const QPoint& point)
{
    const QPoint desktopPoint = toDesktop(QRect(point, QSize(1, 1))).topLeft();
    mSelectedWindow.reset();
    mHighlightFrame = QRect();
    mClipPath = QRegion();
    QRegion front;
    for (const ScreenGrabber::WindowInfo& window : mWindows) {
        if (window.bounds.contains(desktopPoint)) {
            mSelectedWindow = window;
            mHighlightFrame = fromDesktop(window.bounds);
            mClipPath = front;
            break;
        }
        front += fromDesktop(window.bounds);
    }
    update();
}

void KRClipSelectionView::sendSelectionDidEnd(const QImage& picture)
{
    if (mEnded)
        return;
    mEnded = true;
    emit selectionDidEnd(picture);
}
