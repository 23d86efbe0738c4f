#pragma once

// A photo for the picture programs to place in frames: a blue sky over a green hill with the sun,
// drawn to any size.

#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QString>

inline QImage sampleLandscape(const QSize& size)
{
    QImage photo(size, QImage::Format_RGB32);
    const double width = size.width();
    const double height = size.height();
    QPainter painter(&photo);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(90, 150, 230));
    sky.setColorAt(1, QColor(200, 225, 250));
    painter.fillRect(photo.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 130, 80));
    painter.drawEllipse(QPointF(width * 0.5, height * 1.3), width * 0.7, height * 0.65);
    painter.setBrush(QColor(250, 200, 70));
    painter.drawEllipse(QPointF(width * 0.78, height * 0.22), height * 0.1, height * 0.1);
    return photo;
}

// An 800 x 600 PNG file cut off after its header at path: its size reads, its pixels do not
// decode. False when it could not be written.
inline bool writePhotoCutOffAfterItsHeader(const QString& path)
{
    QImage pattern(800, 600, QImage::Format_RGB32);
    for (int y = 0; y < pattern.height(); ++y) {
        for (int x = 0; x < pattern.width(); ++x)
            pattern.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    }
    if (!pattern.save(path, "PNG"))
        return false;
    QFile file(path);
    return file.resize(file.size() / 2);
}
