/*
 * The title plate is painted in one pass: the setters store a value and request a repaint, and the
 * paint event hands the widget's whole area to static helpers that keep no state. The outline is
 * built at the origin, then moved into place and filled.
 */
#include "KRPurposeSelectionTitleBackView.h"

#include <QPainter>

KRPurposeSelectionTitleBackView::KRPurposeSelectionTitleBackView(QWidget* parent)
    : QWidget(parent)
{
}

void KRPurposeSelectionTitleBackView::setCornerRadius(double radius)
{
    mCornerRadius = radius;
    update();
}

void KRPurposeSelectionTitleBackView::setBackgroundColor(const QColor& color)
{
    mBackgroundColor = color;
    update();
}

QPainterPath KRPurposeSelectionTitleBackView::platePath(const QSizeF& size, double r)
{
    const double w = size.width();
    const double h = size.height();
    // The square top edge, then down the right side to the bottom-right arc, along the bottom to the
    // bottom-left arc and up again.
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(w, 0);
    path.lineTo(w, h - r);
    // Qt counts angles from three o'clock, and a negative sweep runs clockwise on screen. At 100
    // by 40 with radius 6, this arc goes from (100, 34) to (94, 40), joining the lines on either
    // side.
    path.arcTo(QRectF(w - 2 * r, h - 2 * r, 2 * r, 2 * r), 0, -90);
    path.lineTo(r, h);
    path.arcTo(QRectF(0, h - 2 * r, 2 * r, 2 * r), -90, -90);
    path.closeSubpath();
    return path;
}

void KRPurposeSelectionTitleBackView::drawBackgroundWithRect(QPainter& painter, const QRectF& rect, double cornerRadius,
                                                             const QColor& color)
{
    if (!color.isValid())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect.topLeft());
    painter.fillPath(platePath(rect.size(), cornerRadius), color);
    painter.restore();
}

void KRPurposeSelectionTitleBackView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawBackgroundWithRect(painter, QRectF(rect()), mCornerRadius, mBackgroundColor);
}
