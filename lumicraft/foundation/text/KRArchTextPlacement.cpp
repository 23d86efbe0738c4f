/*
 * Sets a line of text on an arc, one grapheme cluster at a time. place cuts the line into
 * clusters, trims them when centred, then walks along the arc turning each cluster's width into an
 * angle and stopping at the first one that does not fit. Each glyph keeps its own small layout, so
 * draw only has to move and turn the painter. The measuring and the drawing share the middle
 * radius, half a text height outside the arc's inner radius.
 */
#include "KRArchTextPlacement.h"

#include "KRTextLayout.h"

#include <QPainter>
#include <QTextBoundaryFinder>

#include <cmath>
#include <numbers>

namespace {

constexpr double degreesPerRadian = 180.0 / std::numbers::pi;

QStringList clustersOf(const QString& text)
{
    QStringList clusters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    // The finder answers -1 past the last boundary, which ends the loop; an empty text gives an
    // empty list.
    for (qsizetype next = finder.toNextBoundary(); next > 0; next = finder.toNextBoundary()) {
        clusters.append(text.mid(start, next - start));
        start = next;
    }
    return clusters;
}

double widthOf(const QString& text, const KRTextAttributes& attributes)
{
    return KRTextLayout(text, attributes).size().width();
}

// The angle (degrees) of a chord of the given length on a circle of radius² × 2 = k; none when the
// chord is longer than the diameter (arccos outside its domain).
std::optional<double> chordAngle(double chord, double k)
{
    if (!(k > 0.0))
        return std::nullopt;
    // Law of cosines with k = 2r². For radius 10, k is 200: a chord of 10 gives 0.5, so 60
    // degrees; a chord of 20 gives -1, so 180; a chord of 21 falls below -1 and has no angle.
    const double cosine = (k - chord * chord) / k;
    // Written as a negated comparison so that a NaN is refused too.
    if (!(cosine >= -1.0))
        return std::nullopt;
    return std::acos(std::min(1.0, cosine)) * degreesPerRadian;
}

// Centred text that is longer than the arc loses its first and last cluster (only the last of
// two) until it fits.
QStringList trimmedToArc(QStringList clusters, const KRTextAttributes& attributes, double arcLength)
{
    // Each pass removes at least one cluster, so the loop ends: "abcde" becomes "bcd", then "c",
    // then nothing.
    while (!clusters.isEmpty() && widthOf(clusters.join(QString()), attributes) > arcLength) {
        if (clusters.size() >= 3) {
            clusters.removeFirst();
            clusters.removeLast();
        } else if (clusters.size() == 2) {
            clusters.removeLast();
        } else {
            clusters.clear();
        }
    }
    return clusters;
}

}  // namespace

double KRArchTextPlacement::lineHeight(const QString& line, const KRTextAttributes& attributes)
{
    // The band holds one unbroken line, whatever wrapping the text has off the arc.
    KRTextAttributes oneLine = attributes;
    oneLine.wraps = false;
    return KRTextLayout(line.isEmpty() ? QStringLiteral(" ") : line, oneLine).size().height();
}

KRArchTextPlacement KRArchTextPlacement::place(const QString& line, const KRTextAttributes& attributes, const Arc& arc)
{
    // Each cluster gets a plain one-line horizontal layout; the alignment that counts here is the
    // arc's, applied below through the angles.
    KRTextAttributes glyphAttributes = attributes;
    glyphAttributes.isVertical = false;
    glyphAttributes.wraps = false;
    glyphAttributes.alignment = Qt::AlignLeft;

    KRArchTextPlacement placement;
    const double archHeight = lineHeight(line, glyphAttributes);
    const double textRadius = arc.radius + archHeight / 2.0;
    // The length is taken at half the text height: inner radius 100, height 20 and a span of 90
    // degrees give 110 × π / 2, about 172.8.
    const double arcLength = textRadius * std::numbers::pi * (arc.endAngle - arc.startAngle) / 180.0;
    QStringList clusters = clustersOf(line);
    if (arc.alignment == KRTextAlignment::center)
        clusters = trimmedToArc(clusters, glyphAttributes, arcLength);
    placement.mDrawnText = clusters.join(QString());
    if (clusters.isEmpty())
        return placement;

    const double height = KRTextLayout(placement.mDrawnText, glyphAttributes).size().height();
    const double middle = arc.radius + height / 2.0;
    placement.mMiddleRadius = middle;
    placement.mHeight = height;
    if (height > middle)
        return placement;  // the inner radius is less than half the text height

    // Right-aligned text is placed from its last character back from the arc's end.
    const bool stringReverse = arc.alignment == KRTextAlignment::right;
    // Inverted text reads against the growing angle, and right alignment walks the text backwards;
    // when both hold, the two cancel out and the angle grows.
    const bool angleReverse = stringReverse ? !arc.invert : arc.invert;
    double angle = 0.0;
    if (arc.alignment == KRTextAlignment::center) {
        // The unused length as an angle, half of it left at each end: with 172.8 of arc at radius
        // 110 and a text 100 wide, about 38 degrees are spare and the text begins 19 degrees in.
        const double spare = (arcLength - widthOf(placement.mDrawnText, glyphAttributes)) / textRadius * degreesPerRadian;
        angle = arc.invert ? arc.endAngle - spare / 2.0 : arc.startAngle + spare / 2.0;
    } else if (stringReverse) {
        angle = arc.invert ? arc.startAngle : arc.endAngle;
    } else {
        angle = arc.invert ? arc.endAngle : arc.startAngle;
    }
    const double k = 2.0 * middle * middle;
    const double innerK = 2.0 * arc.radius * arc.radius;
    const double direction = angleReverse ? -1.0 : 1.0;
    const qsizetype count = clusters.size();
    for (qsizetype i = stringReverse ? count - 1 : 0; i >= 0 && i < count; i += stringReverse ? -1 : 1) {
        auto layout = std::make_shared<const KRTextLayout>(clusters[i], glyphAttributes);
        const double width = layout->size().width();
        const std::optional<double> half = chordAngle(width / 2.0, k);
        const std::optional<double> whole = chordAngle(width, k);
        // The same half width covers a larger angle on the smaller inner circle, so the fit is
        // tested there, where the character reaches furthest along the arc.
        const std::optional<double> reach = chordAngle(width / 2.0, innerK);
        if (!half || !whole || !reach)
            break;  // wider than the circle
        const double centreAngle = angle + direction * *half;
        // Only the side toward which the walk moves is tested, against the end of the arc lying
        // that way.
        const bool fits = angleReverse ? !(arc.startAngle > centreAngle - *reach) : !(centreAngle + *reach > arc.endAngle);
        if (!fits)
            break;
        // With y downward, 270 degrees is the top of the circle: adding 90 makes a full turn, so
        // the character stands upright there. Inverted text stands upright at the bottom, 90 - 90
        // = 0.
        const double rotation = arc.invert ? centreAngle - 90.0 : centreAngle + 90.0;
        placement.mGlyphs.append(Glyph{i, clusters[i], centreAngle, rotation, width, layout});
        angle += direction * *whole;
    }
    return placement;
}

std::optional<qsizetype> KRArchTextPlacement::lastIndex() const
{
    if (mGlyphs.isEmpty())
        return std::nullopt;
    // Last in order of placing, not of reading: when right-aligned "abc" fits whole, the order is
    // 2, 1, 0 and the answer is 0.
    return mGlyphs.back().index;
}

void KRArchTextPlacement::draw(QPainter& painter, const QPointF& centre) const
{
    for (const Glyph& glyph : mGlyphs) {
        const float radians = float(glyph.angle / degreesPerRadian);
        const QPointF at(centre.x() + mMiddleRadius * double(std::cos(radians)),
                         centre.y() + mMiddleRadius * double(std::sin(radians)));
        const QSizeF size = glyph.layout->size();
        painter.save();
        painter.translate(at);
        painter.rotate(glyph.rotation);
        // The box is centred on the moved origin, so the rotation turns the character about its
        // own middle.
        glyph.layout->draw(painter, QRectF(QPointF(-size.width() / 2.0, -size.height() / 2.0), size));
        painter.restore();
    }
}
