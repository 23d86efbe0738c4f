#pragma once

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QString>

// A 4000 x 3000 JPEG with gradients and noise, so it decodes like a photo, written into folder.
inline QString writeBenchPhoto(const QString& folder)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QRandomGenerator random(42);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int noise = int(random.bounded(24));
            line[x] = qRgb((x / 16 + noise) & 0xff, (y / 12 + noise) & 0xff, ((x + y) / 28) & 0xff);
        }
    }
    const QString path = QDir(folder).filePath("photo.jpg");
    image.save(path, "JPEG", 90);
    return path;
}
