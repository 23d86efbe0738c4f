#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

// What a fixture printer received, measured against a queue's PPD, and PPDs whose printable areas
// lie where given margins put them, for queues made with "lpadmin -P". Lengths are points of the
// upright sheet from its top-left corner unless said otherwise.
namespace PrintedSheet {

// The text of the PPD with the imageable area of every paper size that has margins moved to where
// the margins (millimetres, of the upright sheet) put it, as a driverless printer whose margins
// differ per side gives it; borderless sizes (imageable on the whole sheet) are left as they are.
// Empty when the PPD cannot be read.
QByteArray ppdWithMargins(const QString& ppdPath, const QMarginsF& millimetres);
// Adds the queue name over the device, with ppdWithMargins() of the PPD written into folder; false
// when the PPD cannot be read or written or the server refuses the queue.
bool addQueueWithMargins(const QString& name, const QString& deviceUri, const QString& ppdPath, const QMarginsF& millimetres,
                         const QString& folder);
// The imageable area that the PPD gives the paper size (its name as the PPD writes it), and in
// sheet the size's paper; empty when the PPD does not list the size.
QRectF imageableArea(const QString& ppdPath, const QString& size, QSizeF* sheet);
// The page of a received document rendered at dotsPerInch; null when it cannot be rendered.
QImage renderedPage(const QString& document, int page, double dotsPerInch);
// The bounds, in pixels, of the pixels within area that counts; empty when none does.
QRect pixelBounds(const QImage& page, const QRect& area, const std::function<bool(QRgb)>& counts);
// Whether what covers counts all along the four edges of a page of paper (points) rendered at
// dotsPerInch: in the outermost rows and columns of pixels whose centres lie on the paper (a pixel
// that reaches past the paper's edge is the paper's white beyond it).
bool coveredToTheEdges(const QImage& page, const QSizeF& paper, double dotsPerInch, const std::function<bool(QRgb)>& covers);
// The pixels of the bare paper's pure white in the outermost row or column of each side, as
// "right 7016 of 7016" for each side that holds any (top, right, bottom, left, joined by ", ");
// empty when none does. A pixel partly on the paper and partly past its edge shows what covers the
// part on the paper, so it is white only where nothing reaches that part.
QString whiteEdges(const QImage& page);
// The bounds of what is inked on a page rendered at dotsPerInch (every pixel that is not near
// white); empty on a blank page.
QRectF inkedBounds(const QImage& page, double dotsPerInch);
// How far in from each edge of a received page, whose paper is sheet, its ink starts, read at
// dotsPerInch in the middle of each side, along a stretch of the side as long as length and as
// deep as depth gives that side: the distance to the outer edge of the outermost pixel that is
// not near white (so at most a pixel short of where the ink starts), or the depth when nothing
// there is inked. Fine resolutions stay affordable, as only these stretches are drawn. Null
// margins when the page cannot be drawn.
QMarginsF inkedMargins(const QString& document, int page, const QSizeF& sheet, const QMarginsF& depth, double length,
                       double dotsPerInch);

}  // namespace PrintedSheet
