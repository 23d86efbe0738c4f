/*
 * Covers a control so that pointer, key, touch and wheel input ends here, and fills the area with
 * a colour; the setters store a value and ask for the repaint that uses it.
 */
#include "KRDisableView.h"

#include <QEvent>
#include <QPainter>
#include <QPaintEvent>

KRDisableView::KRDisableView(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void KRDisableView::setBackColor(const QColor& color)
{
    mBackColor = color;
    update();
}

void KRDisableView::setAlpha(double alpha)
{
    mAlpha = alpha;
    update();
}

bool KRDisableView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    // Accepted and reported as handled, so Qt does not pass the event on to the parent widget.
    case QEvent::TouchEnd: event->accept(); return true;
    default: return QWidget::event(event);
    }
}

void KRDisableView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The scale is percent: an alpha of 40 paints at 0.4.
    painter.setOpacity(mAlpha == 0 ? 1.0 : mAlpha / 100.0);
    painter.fillRect(event->rect(), mBackColor);
}
