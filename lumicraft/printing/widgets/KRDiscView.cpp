/*
 * Paints the disc as filled circles on one centre, each later circle covering part of the earlier
 * ones, so rings appear without being drawn as such. The order of the fills in paintEvent is
 * therefore essential.
 */
#include "KRDiscView.h"

#include <QPainter>

#include <algorithm>

KRDiscView::KRDiscView(QWidget* parent)
    : KRBaseWidget(parent)
{
}

void KRDiscView::setInnerDiameter(double millimetres)
{
    mInnerDiameter = millimetres;
    update();
}

void KRDiscView::setOutline(double millimetres)
{
    mOutline = millimetres;
    update();
}

void KRDiscView::paintEvent(QPaintEvent* event)
{
    KRBaseWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPointF centre(width() / 2.0, height() / 2.0);
    // In a view of 200 by 300 the disc is 160 pixels wide; an outline of 90 mm then gives 90 / 120
    // * 160 = 120 pixels.
    const double disc = std::min(width(), height()) * discFraction;
    const auto fillCircle = [&](double diameter, const QColor& color) {
        painter.setBrush(color);
        painter.drawEllipse(centre, diameter / 2, diameter / 2);
    };
    fillCircle(disc, mColorBase);
    if (mOutline > 0)
        fillCircle(mOutline / discDiameter * disc, mColorRange);
    if (mInnerDiameter > 0)
        fillCircle(mInnerDiameter / discDiameter * disc, mColorBase);
    fillCircle(disc * holeFraction, backgroundColor() ? backgroundColor()->toQColor() : palette().color(backgroundRole()));
}
