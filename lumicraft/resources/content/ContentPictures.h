#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>

// The pictures of the built-in content, all drawn here: design thumbnails, category icons and
// sample images, stamps and background patterns.
namespace ContentPictures {

// A page of the paper's proportions, its photo frames (in the page's own units) shown as photos.
QImage designThumbnail(const QSizeF& paper, const QList<QRectF>& frames, const QColor& accent, int height);
// A round badge with a motif in the accent colour: 0 photo, 1 frames, 2 blank sheet, 3 portrait,
// 4 star, 5 pattern, 6 screen.
QImage categoryIcon(int motif, const QColor& accent);
// A wide picture showing the category's motif on a soft background.
QImage sampleImage(int motif, const QColor& accent);
// Transparent stamps: 0 star, 1 heart, 2 flower, 3 sun.
QImage stamp(int kind, int side);
// Background patterns of the given size: 0 stripes, 1 dots, 2 soft gradient.
QImage background(int kind, const QSize& size);

}  // namespace ContentPictures
