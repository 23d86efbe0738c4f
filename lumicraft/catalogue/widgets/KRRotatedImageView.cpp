/*
 * A stored picture and angle are painted in a coordinate system moved to the view's centre and
 * turned, so the picture is drawn around the origin.
 */
#include "KRRotatedImageView.h"

#include <QPainter>

#include <cmath>

KRRotatedImageView::KRRotatedImageView(QWidget* parent)
    : QWidget(parent)
{
}

void KRRotatedImageView::setImage(const QImage& image)
{
    mImage = image;
    update();
}

void KRRotatedImageView::setFrameCenterRotation(double degrees)
{
    mRotation = degrees;
    update();
}

void KRRotatedImageView::paintEvent(QPaintEvent*)
{
    if (mImage.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(rect().center());
    painter.rotate(mRotation);
    // A quarter turn swaps the sides the picture must fit in.
    const bool quarter = std::fmod(std::abs(mRotation), 180.0) == 90.0;
    // For a 200 by 100 view turned 90 degrees, the room is 100 by 200, so a 100 by 50 picture
    // keeps its size and covers 50 by 100 on screen.
    const QSize room = quarter ? size().transposed() : size();
    const QSize fitted = mImage.size().scaled(room, Qt::KeepAspectRatio);
    painter.drawImage(QRect(QPoint(-fitted.width() / 2, -fitted.height() / 2), fitted), mImage);
}
