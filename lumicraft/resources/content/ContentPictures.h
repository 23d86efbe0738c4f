#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

// The pictures of the built-in content, all drawn here as vector art: category icons and sample
// images, stamps, background tiles and pages, the decorated overlays of designs and QR codes.
// Motifs are named as in the design source; an unknown motif draws a plain disc.
namespace ContentPictures {

// A round badge with the motif ("photo", "frames", "sheet", "portrait", "card", "postcard",
// "address", "disc", "jacket", "index", "idcard", "book", "screen", "star", "pattern") in the
// accent colour.
QImage categoryIcon(const QString& motif, const QColor& accent);
// A wide picture showing the category's motif on a soft background.
QImage sampleImage(const QString& motif, const QColor& accent);
// A transparent stamp of the motif in the colours (main, second), side x side pixels.
QImage stamp(const QString& motif, const QList<QColor>& colours, int side);
// A repeating tile of the pattern motif in the colours (ground, figure).
QImage patternTile(const QString& motif, const QList<QColor>& colours, int side);
// A whole-page background picture of the motif in the colours.
QImage backgroundPicture(const QString& motif, const QList<QColor>& colours, const QSize& size);
// A design's overlay of the page size: the style's decoration in the colour, transparent inside
// the openings (fractions of the page) so the photos below show through.
QImage overlay(const QString& style, const QColor& colour, const QSize& size, const QList<QRectF>& openings);
// The QR code of the text, dark modules on white with a quiet zone, side x side pixels; null when
// the text cannot be encoded.
QImage qrCode(const QString& text, int side);
// A small landscape standing for a photo, drawn into the rectangle.
void drawPhoto(QPainter& painter, const QRectF& frame, const QColor& accent);
// That landscape as a photo file's picture of the size, for the frames of design pictures.
QImage samplePhoto(const QColor& accent, const QSize& size);

}  // namespace ContentPictures
