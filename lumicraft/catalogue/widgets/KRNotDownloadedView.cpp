/*
 * Paints the veil first and the icon over it, so a missing icon still leaves the veil; bounds of
 * 200 by 150 give a side of 30.
 */
#include "KRNotDownloadedView.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

void KRNotDownloadedView::drawRect(QPainter& painter, const QRectF& bounds)
{
    painter.fillRect(bounds, QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.3f));
    const QImage icon(QStringLiteral(":/images/icon_download.png"));
    if (icon.isNull())
        return;
    const double side = std::min(bounds.width(), bounds.height()) / 5;
    painter.drawImage(QRectF(bounds.left(), bounds.top(), side, side), icon);
}
