#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Converts between the stored form of an object's position (its centre relative to the centre of
// the paper, print units) and the rectangles that pages and objects work with (origin at the
// paper's top-left corner, y downward). Also reads the form written before template version 3, in
// which the stored rotation turned the frame about its bottom-left corner.
//
// A converter is a small value that holds the paper size it converts for. The edit session's pages
// share one: a page sets its paper size before it builds its objects from a record and before it
// writes them back, and every conversion uses the last size set. A page copy or preview that
// converts for paper of its own makes a converter of its own. The shared one is main thread only.
class KRCoordinateConverter
{
public:
    // The converter the pages share.
    static KRCoordinateConverter& converter();

    // A converter for no paper yet (zero size).
    KRCoordinateConverter() = default;
    // A converter for paper of the given size (print units); a non-finite side gives zero paper.
    explicit KRCoordinateConverter(const QSizeF& paperSize);

    // Stores the coordinate paper size (print units). A size with a non-finite side is refused and
    // the previous size kept.
    void initApplicationPaperSize(const QSizeF& size);
    QSizeF applicationPaperSize() const { return mApplicationPaperSize; }

    // Version 3 and later: the rectangle of a stored centre and size; the object turns about its
    // centre by the stored angle.
    QRectF rectWithCenter(const QPointF& center, const QSizeF& size) const;
    // The stored centre of a rectangle given in view units at the print scale (1 / preview scale).
    QPointF centerFromRect(const QRectF& rect, double printingScale) const;

    // Before version 3: the rectangle of an object on the page; the object turns about its frame
    // origin by the negated stored angle (degrees).
    QRectF oldObjectRectWithCenter(const QPointF& center, const QSizeF& size, double rotation) const;
    // Before version 3: the rectangle of a photo inside an image frame (its corner is taken against
    // the frame's height instead of the paper's).
    QRectF oldPhotoFrameObjectRectWithCenter(const QPointF& center, const QSizeF& size, double rotation,
                                             const QRectF& imageFrame) const;
    // Moves a bottom-left corner to the top-left corner of a frame of the height turned by the angle
    // (degrees), measured in a parent of the given height. Sine and cosine are taken in single
    // precision, as the stored positions were computed.
    static QPointF bottomLeftToTopLeft(const QPointF& point, double viewHeight, double rotation, double parentViewHeight);

private:
    QRectF oldRect(const QPointF& center, const QSizeF& size, double rotation, double parentViewHeight) const;

    QSizeF mApplicationPaperSize{0, 0};  // print units; none (zero) until a page sets one
};
