#include "KREditingTextView.h"

#include <QPainter>

namespace {
// The alternate selection colour of the desktop's controls.
const QColor kFrameColor(0, 99, 225);
}  // namespace

KREditingTextView::KREditingTextView(QWidget* parent)
    : KRTextView(parent)
{
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("background: transparent;"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void KREditingTextView::paintEvent(QPaintEvent* event)
{
    KRTextView::paintEvent(event);
    QPainter painter(viewport());
    painter.setPen(QPen(kFrameColor, kFrameWidth));
    painter.setBrush(Qt::NoBrush);
    const QRectF bounds = viewport()->rect();
    painter.drawRect(bounds.adjusted(kFrameWidth / 2, kFrameWidth / 2, -kFrameWidth / 2, -kFrameWidth / 2));
}
