/*
 * Fills the part of the widget being redrawn with its grey.
 */
#include "KRMainView.h"

#include <QPaintEvent>
#include <QPainter>

KRMainView::KRMainView(QWidget* parent)
    : QWidget(parent)
{
}

void KRMainView::paintEvent(QPaintEvent* event)
{
    QPainter(this).fillRect(event->rect(), backgroundColor());
}
