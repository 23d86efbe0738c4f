#pragma once

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

// A picture that resamples and corrects like a photo: a diagonal gradient between the two colours,
// a row of soft discs in other hues, and a dark block in the top-left corner (1/8 of each side).
inline QImage photoLikePicture(const QSize& size, const QColor& from, const QColor& to, int discSaturation = 160,
                               int discValue = 220)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(image.rect(), gradient);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double radius = size.width() / 16.0;
    for (int i = 0; i < 10; ++i) {
        painter.setBrush(QColor::fromHsv(i * 36, discSaturation, discValue));
        painter.drawEllipse(QPointF(size.width() * (0.1 + i * 0.085), size.height() * (0.25 + (i % 3) * 0.22)), radius,
                            radius);
    }
    painter.fillRect(0, 0, size.width() / 8, size.height() / 8, QColor(30, 30, 30));
    return image;
}
