/*
 * Paints sample artwork in code: photos, icons, stamps, pattern tiles, page backgrounds, photo
 * overlays and QR codes. The image functions at the end each create a picture, set up a painter
 * and mostly choose the drawing by a motif name; the helpers in the unnamed namespace do the
 * shapes. A category motif that drawMotif does not know is passed on to drawStampMotif, and names
 * unknown there still give a plain figure. Sizes are mainly fractions of the box or image, so a
 * drawing scales with it. No state is kept between calls, and scattered shapes come from fixed
 * arithmetic, so the same arguments give the same layout.
 */
#include "ContentPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <qrencode.h>

#include <memory>

using ContentPictures::drawPhoto;

namespace {

// Walks round the centre through twice as many corners as there are points, alternating the two
// radii. Five points give ten corners 36 degrees apart; the quarter turn taken off puts corner 0,
// an outer one, straight up, as y grows downwards. With no points the path stays empty.
QPainterPath starPath(const QPointF& centre, double outer, double inner, int points)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        const double angle = M_PI * i / points - M_PI / 2;
        const QPointF point = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

// Starts in the notch at 30 percent of the height and runs down the left side to the tip and back
// up the right. The right curves mirror the left ones (0.3 against 0.7), and as the control points
// lie within the box, so does the heart.
QPainterPath heartPath(const QRectF& box)
{
    const double w = box.width();
    const double h = box.height();
    QPainterPath path;
    path.moveTo(box.left() + w / 2, box.top() + h * 0.3);
    path.cubicTo(box.left() + w * 0.5, box.top(), box.left(), box.top(), box.left(), box.top() + h * 0.35);
    path.cubicTo(box.left(), box.top() + h * 0.6, box.left() + w * 0.3, box.top() + h * 0.75, box.left() + w / 2, box.bottom());
    path.cubicTo(box.left() + w * 0.7, box.top() + h * 0.75, box.right(), box.top() + h * 0.6, box.right(),
                 box.top() + h * 0.35);
    path.cubicTo(box.right(), box.top(), box.left() + w * 0.5, box.top(), box.left() + w / 2, box.top() + h * 0.3);
    return path;
}

QImage transparentImage(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before anything is painted over
    // part of it.
    image.fill(Qt::transparent);
    return image;
}

// Lets callers pass a short or empty colour list. Only the upper end is checked, so the index must
// not be negative.
QColor colourAt(const QList<QColor>& colours, int index, const QColor& fallback)
{
    return index < colours.size() ? colours.at(index) : fallback;
}

// Spreads equal circles evenly round the centre, the first to the right: six petals stand 60
// degrees apart. The flower reaches distance plus radius from its centre, so 0.24 and 0.19 of the
// side make 0.43, inside the half side of 0.5.
QPainterPath petalsPath(const QPointF& centre, double distance, double radius, int petals)
{
    QPainterPath path;
    for (int petal = 0; petal < petals; ++petal) {
        const double angle = 2 * M_PI * petal / petals;
        path.addEllipse(centre + QPointF(distance * std::cos(angle), distance * std::sin(angle)), radius, radius);
    }
    return path;
}

// Draws a stamp motif into the square box (side s).
void drawStampMotif(QPainter& painter, const QString& motif, const QColor& main, const QColor& second, double s)
{
    // Drawing starts at the painter's origin, so a caller that wants the motif elsewhere
    // translates first. The pen and brush are left changed on return.
    const QPointF c(s / 2, s / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(main);
    if (motif == QLatin1String("star")) {
        painter.drawPath(starPath(c, s * 0.46, s * 0.2, 5));
        painter.setBrush(second);
        // The small star's tips end at 0.2, the radius of the large star's notches, so the main
        // colour shows all round it.
        painter.drawPath(starPath(c, s * 0.2, s * 0.09, 5));
    } else if (motif == QLatin1String("heart")) {
        painter.drawPath(heartPath(QRectF(s * 0.06, s * 0.1, s * 0.88, s * 0.8)));
        painter.setBrush(second);
        painter.drawEllipse(QPointF(s * 0.3, s * 0.32), s * 0.07, s * 0.05);
    } else if (motif == QLatin1String("flower")) {
        painter.drawPath(petalsPath(c, s * 0.24, s * 0.19, 6));
        // The petals come no nearer to the centre than 0.24 less 0.19, which is 0.05; this disc of
        // 0.16 covers the gap they leave.
        painter.setBrush(second);
        painter.drawEllipse(c, s * 0.16, s * 0.16);
    } else if (motif == QLatin1String("sun")) {
        painter.drawPath(starPath(c, s * 0.48, s * 0.34, 12));
        painter.setBrush(second);
        // The rays' notches lie at 0.34, so a ring of the main colour at least 0.04 wide stays
        // round the disc.
        painter.drawEllipse(c, s * 0.3, s * 0.3);
    } else if (motif == QLatin1String("cloud")) {
        QPainterPath cloud;
        cloud.addEllipse(QPointF(s * 0.32, s * 0.56), s * 0.2, s * 0.18);
        cloud.addEllipse(QPointF(s * 0.52, s * 0.44), s * 0.24, s * 0.24);
        cloud.addEllipse(QPointF(s * 0.72, s * 0.58), s * 0.18, s * 0.16);
        // Gives the cloud a flat base: the rectangle ends at 0.74, just where the left ellipse
        // (0.56 plus 0.18) and the right one (0.58 plus 0.16) end.
        cloud.addRect(QRectF(s * 0.32, s * 0.56, s * 0.4, s * 0.18));
        // A path is filled by the odd-even rule unless told otherwise, which would leave places
        // covered by two shapes empty; simplified joins them into one outline first.
        painter.drawPath(cloud.simplified());
        painter.setBrush(second);
        painter.drawEllipse(QPointF(s * 0.44, s * 0.56), s * 0.03, s * 0.03);
        painter.drawEllipse(QPointF(s * 0.6, s * 0.56), s * 0.03, s * 0.03);
    } else if (motif == QLatin1String("leaf")) {
        QPainterPath leaf;
        leaf.moveTo(s * 0.15, s * 0.85);
        leaf.cubicTo(s * 0.1, s * 0.3, s * 0.5, s * 0.08, s * 0.88, s * 0.12);
        leaf.cubicTo(s * 0.9, s * 0.5, s * 0.7, s * 0.9, s * 0.15, s * 0.85);
        painter.drawPath(leaf);
        painter.setPen(QPen(second, s * 0.025, Qt::SolidLine, Qt::RoundCap));
        // The vein starts at the stem, where both leaf curves meet, and stops short of the tip at
        // 0.88, 0.12.
        painter.drawLine(QPointF(s * 0.15, s * 0.85), QPointF(s * 0.7, s * 0.3));
    } else if (motif == QLatin1String("snowflake")) {
        painter.setPen(QPen(main, s * 0.06, Qt::SolidLine, Qt::RoundCap));
        for (int arm = 0; arm < 6; ++arm) {
            // Arms stand 60 degrees apart. From 0.26 out along each, two twigs branch off at 0.6
            // radians, about 34 degrees, to either side.
            const double a = M_PI * arm / 3;
            const QPointF tip = c + QPointF(s * 0.42 * std::cos(a), s * 0.42 * std::sin(a));
            painter.drawLine(c, tip);
            const QPointF mid = c + QPointF(s * 0.26 * std::cos(a), s * 0.26 * std::sin(a));
            for (double side : {-0.6, 0.6})
                painter.drawLine(mid, mid + QPointF(s * 0.12 * std::cos(a + side), s * 0.12 * std::sin(a + side)));
        }
        // The arms are lines and need a pen; it is switched off again so that the hub gets no
        // outline.
        painter.setPen(Qt::NoPen);
        painter.setBrush(second);
        painter.drawEllipse(c, s * 0.07, s * 0.07);
    } else if (motif == QLatin1String("moon")) {
        QPainterPath disc;
        disc.addEllipse(c, s * 0.42, s * 0.42);
        QPainterPath bite;
        bite.addEllipse(c + QPointF(s * 0.2, -s * 0.12), s * 0.36, s * 0.36);
        // The biting circle is shifted by about 0.23 and has radius 0.36, so it reaches 0.59 from
        // the centre, past the disc's 0.42. That opens the disc at the upper right and leaves a
        // crescent instead of a ring.
        painter.drawPath(disc.subtracted(bite));
        painter.setBrush(second);
        painter.drawPath(starPath(QPointF(s * 0.74, s * 0.7), s * 0.1, s * 0.04, 4));
    } else if (motif == QLatin1String("butterfly")) {
        for (double side : {-1.0, 1.0}) {
            // Set again for each side, because the lower wing of the side before has switched the
            // brush to the second colour.
            painter.setBrush(main);
            painter.drawEllipse(QPointF(s / 2 + side * s * 0.2, s * 0.36), s * 0.2, s * 0.18);
            painter.setBrush(second);
            painter.drawEllipse(QPointF(s / 2 + side * s * 0.16, s * 0.66), s * 0.14, s * 0.13);
        }
        // Painted last: the upper wings meet at the middle line, and the body from 0.46 to 0.54
        // covers the joint.
        painter.setBrush(main.darker(160));
        painter.drawRoundedRect(QRectF(s * 0.46, s * 0.24, s * 0.08, s * 0.56), s * 0.04, s * 0.04);
    } else if (motif == QLatin1String("balloon")) {
        painter.drawEllipse(QPointF(s * 0.5, s * 0.38), s * 0.28, s * 0.33);
        painter.setBrush(second);
        painter.drawEllipse(QPointF(s * 0.4, s * 0.26), s * 0.06, s * 0.09);
        painter.setPen(QPen(main.darker(150), s * 0.015));
        // Without this the open string path would be filled as if its ends were joined. It starts
        // at 0.71, the lower edge of the balloon (0.38 plus 0.33).
        painter.setBrush(Qt::NoBrush);
        QPainterPath string;
        string.moveTo(s * 0.5, s * 0.71);
        string.cubicTo(s * 0.4, s * 0.8, s * 0.6, s * 0.86, s * 0.5, s * 0.96);
        painter.drawPath(string);
    } else if (motif == QLatin1String("gift")) {
        painter.drawRect(QRectF(s * 0.14, s * 0.4, s * 0.72, s * 0.5));
        painter.drawRect(QRectF(s * 0.1, s * 0.28, s * 0.8, s * 0.14));
        painter.setBrush(second);
        // The band runs from 0.28 to 0.9, from the top of the lid to the bottom of the box.
        painter.drawRect(QRectF(s * 0.45, s * 0.28, s * 0.1, s * 0.62));
        painter.drawEllipse(QPointF(s * 0.38, s * 0.22), s * 0.12, s * 0.07);
        painter.drawEllipse(QPointF(s * 0.62, s * 0.22), s * 0.12, s * 0.07);
    } else if (motif == QLatin1String("cake")) {
        painter.drawRoundedRect(QRectF(s * 0.14, s * 0.5, s * 0.72, s * 0.38), s * 0.05, s * 0.05);
        painter.setBrush(second);
        painter.drawRect(QRectF(s * 0.14, s * 0.58, s * 0.72, s * 0.08));
        // The candle ends at 0.5, the top of the cake, and the flame reaches down to 0.27, just
        // over the candle's upper end at 0.26.
        painter.drawRect(QRectF(s * 0.47, s * 0.26, s * 0.06, s * 0.24));
        painter.setBrush(QColor(250, 190, 40));
        painter.drawEllipse(QPointF(s * 0.5, s * 0.2), s * 0.04, s * 0.07);
    } else if (motif == QLatin1String("crown")) {
        QPainterPath crown;
        crown.moveTo(s * 0.12, s * 0.78);
        crown.lineTo(s * 0.1, s * 0.3);
        crown.lineTo(s * 0.32, s * 0.52);
        crown.lineTo(s * 0.5, s * 0.2);
        crown.lineTo(s * 0.68, s * 0.52);
        crown.lineTo(s * 0.9, s * 0.3);
        crown.lineTo(s * 0.88, s * 0.78);
        crown.closeSubpath();
        painter.drawPath(crown);
        painter.setBrush(second);
        for (double x : {0.3, 0.5, 0.7})
            painter.drawEllipse(QPointF(s * x, s * 0.68), s * 0.05, s * 0.05);
    } else if (motif == QLatin1String("ribbon")) {
        QPainterPath bow;
        // Both loops start and end at this point, and the right one mirrors the left: 0.2 against
        // 0.8, 0.02 against 0.98.
        bow.moveTo(s * 0.5, s * 0.45);
        bow.cubicTo(s * 0.2, s * 0.1, s * 0.02, s * 0.35, s * 0.12, s * 0.55);
        bow.cubicTo(s * 0.2, s * 0.7, s * 0.4, s * 0.6, s * 0.5, s * 0.45);
        bow.cubicTo(s * 0.8, s * 0.1, s * 0.98, s * 0.35, s * 0.88, s * 0.55);
        bow.cubicTo(s * 0.8, s * 0.7, s * 0.6, s * 0.6, s * 0.5, s * 0.45);
        painter.drawPath(bow);
        painter.drawPolygon(QPolygonF({QPointF(s * 0.46, s * 0.48), QPointF(s * 0.3, s * 0.9), QPointF(s * 0.42, s * 0.86)}));
        painter.drawPolygon(QPolygonF({QPointF(s * 0.54, s * 0.48), QPointF(s * 0.7, s * 0.9), QPointF(s * 0.58, s * 0.86)}));
        painter.setBrush(second);
        // The knot comes last to cover the point where the loops meet and the upper ends of the
        // two tails.
        painter.drawEllipse(QPointF(s * 0.5, s * 0.46), s * 0.08, s * 0.08);
    } else if (motif == QLatin1String("note")) {
        painter.drawEllipse(QPointF(s * 0.3, s * 0.76), s * 0.13, s * 0.1);
        painter.drawEllipse(QPointF(s * 0.72, s * 0.68), s * 0.13, s * 0.1);
        // Each stem ends at the height of its note head's centre, 0.76 here and 0.68 for the
        // other, and overlaps the head's right edge so that no gap shows.
        painter.drawRect(QRectF(s * 0.4, s * 0.2, s * 0.05, s * 0.56));
        painter.drawRect(QRectF(s * 0.82, s * 0.12, s * 0.05, s * 0.56));
        painter.setBrush(second);
        // The beam spans 0.4 to 0.87, the outer edges of both stems, and slants with their upper
        // ends.
        painter.drawPolygon(QPolygonF({QPointF(s * 0.4, s * 0.2), QPointF(s * 0.87, s * 0.12), QPointF(s * 0.87, s * 0.24),
                                       QPointF(s * 0.4, s * 0.32)}));
    } else {
        // An unknown name still gives a visible stamp: a disc with a second one of half its
        // radius.
        painter.drawEllipse(c, s * 0.4, s * 0.4);
        painter.setBrush(second);
        painter.drawEllipse(c, s * 0.2, s * 0.2);
    }
}

// Draws a category motif into the box.
void drawMotif(QPainter& painter, const QString& motif, const QRectF& box, const QColor& accent)
{
    const double w = box.width();
    const double h = box.height();
    // Takes the given share off both opposite sides: inset(0.16, 0.24) of a 256 by 256 box leaves
    // about 174 by 133.
    auto inset = [&](double x, double y) { return box.adjusted(w * x, h * y, -w * x, -h * y); };
    painter.setPen(Qt::NoPen);
    if (motif == QLatin1String("photo")) {
        drawPhoto(painter, inset(0.16, 0.24), accent);
    } else if (motif == QLatin1String("frames")) {
        // The remainder picks the column and the integer quotient the row: picture 3 lies in
        // column 1, row 1, at 0.51 of the width and height. Steps of 0.35 and 0.31 leave a gap of
        // 0.03 between pictures.
        for (int i = 0; i < 4; ++i)
            drawPhoto(painter,
                      QRectF(box.left() + w * (0.16 + (i % 2) * 0.35), box.top() + h * (0.2 + (i / 2) * 0.31), w * 0.32,
                             h * 0.28),
                      accent);
    } else if (motif == QLatin1String("sheet") || motif == QLatin1String("index")) {
        painter.setBrush(Qt::white);
        painter.setPen(QPen(accent.darker(120), w * 0.02));
        const QRectF sheet = inset(0.28, 0.18);
        painter.drawRect(sheet);
        if (motif == QLatin1String("index")) {
            painter.setPen(Qt::NoPen);
            // The same scheme with three columns, measured on the sheet instead of the box:
            // picture 5 is in column 2, row 1, at 0.68 and 0.38.
            for (int i = 0; i < 9; ++i)
                drawPhoto(painter,
                          QRectF(sheet.left() + sheet.width() * (0.08 + (i % 3) * 0.3), sheet.top() + sheet.height() * (0.08 + (i / 3) * 0.3),
                                 sheet.width() * 0.25, sheet.height() * 0.24),
                          accent);
        }
    } else if (motif == QLatin1String("portrait") || motif == QLatin1String("idcard")) {
        // The ID card lies wide and the portrait stands tall; both share the figure below, and
        // only the card gets text bars.
        const QRectF card = motif == QLatin1String("idcard") ? inset(0.16, 0.3) : inset(0.3, 0.18);
        painter.setBrush(QColor(235, 240, 245));
        painter.drawRoundedRect(card, w * 0.03, w * 0.03);
        // The smaller limit wins, so the figure suits both shapes. In a 256 box the wide card
        // gives min(139, 61), which keeps the figure clear of the bars starting at 0.62 of its
        // width; the tall portrait gives min(82, 98).
        const QRectF face(card.left() + card.width() * 0.1, card.top() + card.height() * 0.12,
                          std::min(card.width() * 0.8, card.height() * 0.6), card.height() * 0.76);
        painter.setBrush(accent.darker(140));
        painter.drawEllipse(QPointF(face.center().x(), face.top() + face.height() * 0.35), face.width() * 0.22, face.width() * 0.24);
        // Angles are in sixteenths of a degree, so 180 * 16 is the upper half of the ellipse,
        // which makes the shoulders.
        painter.drawChord(QRectF(face.left() + face.width() * 0.1, face.top() + face.height() * 0.66, face.width() * 0.8,
                                 face.height() * 0.7),
                          0, 180 * 16);
        if (motif == QLatin1String("idcard")) {
            painter.setBrush(accent);
            for (int line = 0; line < 3; ++line)
                painter.drawRect(QRectF(card.left() + card.width() * 0.62, card.top() + card.height() * (0.25 + line * 0.2),
                                        card.width() * 0.3, card.height() * 0.08));
        }
    } else if (motif == QLatin1String("card") || motif == QLatin1String("postcard")) {
        const QRectF card = inset(0.26, 0.16);
        painter.setBrush(Qt::white);
        painter.drawRect(card);
        // The photo stops 40 percent of the card's height above its bottom edge. That strip is
        // 0.272 of the box, so the heart, starting 0.22 above the edge, lies clear of the photo.
        drawPhoto(painter, card.adjusted(w * 0.04, h * 0.04, -w * 0.04, -card.height() * 0.4), accent);
        painter.setBrush(accent);
        painter.drawPath(heartPath(QRectF(card.center().x() - w * 0.06, card.bottom() - h * 0.22, w * 0.12, h * 0.12)));
    } else if (motif == QLatin1String("address")) {
        const QRectF card = inset(0.26, 0.16);
        painter.setBrush(Qt::white);
        painter.drawRect(card);
        painter.setPen(QPen(QColor(220, 60, 60), w * 0.01));
        painter.setBrush(Qt::NoBrush);
        for (int i = 0; i < 5; ++i)
            painter.drawRect(QRectF(card.left() + card.width() * (0.4 + i * 0.11), card.top() + h * 0.04, card.width() * 0.09, h * 0.06));
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent.darker(130));
        // The bars run from right to left, at 0.75, 0.53 and 0.31 of the card's width, each
        // shorter than the one before.
        for (int i = 0; i < 3; ++i)
            painter.drawRect(QRectF(card.left() + card.width() * (0.75 - i * 0.22), card.top() + h * 0.16, card.width() * 0.08,
                                    card.height() * (0.7 - i * 0.1)));
    } else if (motif == QLatin1String("disc") || motif == QLatin1String("jacket")) {
        if (motif == QLatin1String("jacket")) {
            painter.setBrush(accent.darker(120));
            painter.drawRect(inset(0.14, 0.2));
        }
        const double r = w * 0.3;
        painter.setBrush(QColor(220, 225, 235));
        painter.drawEllipse(box.center(), r, r);
        // The circular clip holds for the photo only and must not stay with the caller's painter.
        // It is 0.94 of the radius, which leaves a pale rim; drawPhoto adds its own clip to it
        // rather than replacing it.
        painter.save();
        QPainterPath clip;
        clip.addEllipse(box.center(), r * 0.94, r * 0.94);
        painter.setClipPath(clip);
        drawPhoto(painter, QRectF(box.center().x() - r, box.center().y() - r, 2 * r, 2 * r), accent);
        painter.restore();
        painter.setBrush(Qt::white);
        painter.drawEllipse(box.center(), r * 0.2, r * 0.2);
    } else if (motif == QLatin1String("book")) {
        const QRectF left = QRectF(box.left() + w * 0.14, box.top() + h * 0.26, w * 0.36, h * 0.48);
        // Shifted by exactly one page width, so the pages meet at the middle of the box (0.14 plus
        // 0.36).
        const QRectF right = left.translated(w * 0.36, 0);
        painter.setBrush(accent.darker(140));
        // The cover is a little larger than both pages together and is painted before them, so
        // only its border stays visible.
        painter.drawRect(left.united(right).adjusted(-w * 0.02, -h * 0.02, w * 0.02, h * 0.03));
        painter.setBrush(Qt::white);
        painter.drawRect(left);
        painter.drawRect(right);
        drawPhoto(painter, left.adjusted(w * 0.03, h * 0.03, -w * 0.03, -h * 0.2), accent);
        drawPhoto(painter, right.adjusted(w * 0.03, h * 0.03, -w * 0.03, -h * 0.03), accent);
    } else if (motif == QLatin1String("screen")) {
        // More is left free below than above, to make room for the stand: the screen ends at 0.68
        // of the height, the neck at 0.78 and the foot at 0.81.
        const QRectF screen = box.adjusted(w * 0.16, h * 0.22, -w * 0.16, -h * 0.32);
        painter.setBrush(QColor(60, 70, 80));
        painter.drawRoundedRect(screen, w * 0.03, w * 0.03);
        // The width is used for all four sides, so the border is equally thick even in a box that
        // is not square.
        drawPhoto(painter, screen.adjusted(w * 0.03, w * 0.03, -w * 0.03, -w * 0.03), accent);
        painter.setBrush(QColor(60, 70, 80));
        painter.drawRect(QRectF(box.center().x() - w * 0.05, screen.bottom(), w * 0.1, h * 0.1));
        painter.drawRect(QRectF(box.center().x() - w * 0.15, screen.bottom() + h * 0.1, w * 0.3, h * 0.03));
    } else if (motif == QLatin1String("pattern")) {
        for (int i = 0; i < 5; ++i) {
            painter.setBrush(i % 2 == 0 ? accent.lighter(150) : QColor(Qt::white));
            painter.drawRect(QRectF(box.left() + w * (0.2 + i * 0.12), box.top() + h * 0.2, w * 0.12, h * 0.6));
        }
    } else {
        painter.save();
        // Centres the stamp motif at 60 percent of the box. The stamp has one side length, taken
        // from the width, so centring relies on a square box, as both callers pass.
        painter.translate(box.topLeft() + QPointF(w * 0.2, h * 0.2));
        drawStampMotif(painter, motif, accent, accent.lighter(160), w * 0.6);
        painter.restore();
    }
}

}  // namespace

namespace ContentPictures {

// A small landscape standing for a photo: sky, a sun and two hills.
void drawPhoto(QPainter& painter, const QRectF& frame, const QColor& accent)
{
    painter.save();
    // Intersecting keeps a clip the caller has set, such as the disc's circle; replacing it would
    // let the photo show outside.
    painter.setClipRect(frame, Qt::IntersectClip);
    QLinearGradient sky(frame.topLeft(), frame.bottomLeft());
    sky.setColorAt(0, QColor(170, 210, 240));
    sky.setColorAt(1, QColor(230, 240, 250));
    painter.fillRect(frame, sky);
    painter.setPen(Qt::NoPen);
    // Measuring by the shorter side keeps the sun round and inside the frame, whatever the
    // proportions.
    const double unit = std::min(frame.width(), frame.height());
    painter.setBrush(QColor(250, 200, 80));
    painter.drawEllipse(QPointF(frame.right() - unit * 0.25, frame.top() + unit * 0.25), unit * 0.1, unit * 0.1);
    QPainterPath hills;
    hills.moveTo(frame.left(), frame.bottom());
    hills.lineTo(frame.left(), frame.top() + frame.height() * 0.7);
    // The middle point pulls the curve without being reached: heights 0.7, 0.45 and 0.72 give
    // about 0.58 halfway. The first hill ends at 0.72, where the second begins, so there is no gap
    // between them.
    hills.quadTo(frame.left() + frame.width() * 0.3, frame.top() + frame.height() * 0.45, frame.left() + frame.width() * 0.55,
                 frame.top() + frame.height() * 0.72);
    hills.quadTo(frame.left() + frame.width() * 0.8, frame.top() + frame.height() * 0.55, frame.right(),
                 frame.top() + frame.height() * 0.68);
    hills.lineTo(frame.right(), frame.bottom());
    hills.closeSubpath();
    painter.setBrush(accent.darker(130));
    painter.drawPath(hills);
    painter.restore();
}

QImage samplePhoto(const QColor& accent, const QSize& size)
{
    // This format has no transparency, and the image needs no clearing because the sky is painted
    // over the whole of it.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawPhoto(painter, QRectF(QPointF(0, 0), size), accent);
    return image;
}

QImage categoryIcon(const QString& motif, const QColor& accent)
{
    constexpr int side = 256;
    QImage image = transparentImage(QSize(side, side));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent.lighter(160));
    // The margin of 8 makes a disc 240 across; outside it and the motif the icon stays
    // transparent.
    painter.drawEllipse(QRectF(8, 8, side - 16, side - 16));
    drawMotif(painter, motif, QRectF(0, 0, side, side), accent);
    return image;
}

QImage sampleImage(const QString& motif, const QColor& accent)
{
    QImage image(QSize(480, 320), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 480, 320);
    back.setColorAt(0, accent.lighter(180));
    back.setColorAt(1, accent.lighter(130));
    painter.fillRect(image.rect(), back);
    // A square as high as the picture, centred by the 80 on each side (480 less 320, halved), so
    // motifs keep the proportions they have in an icon.
    drawMotif(painter, motif, QRectF(80, 0, 320, 320), accent);
    return image;
}

QImage stamp(const QString& motif, const QList<QColor>& colours, int side)
{
    QImage image = transparentImage(QSize(side, side));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor main = colourAt(colours, 0, QColor(240, 180, 40));
    // The second colour is derived from the first when only one is given, so a one-colour stamp
    // still matches; an empty list uses the default for both.
    drawStampMotif(painter, motif, main, colourAt(colours, 1, main.lighter(150)), side);
    return image;
}

QImage patternTile(const QString& motif, const QList<QColor>& colours, int side)
{
    QImage image(QSize(side, side), QImage::Format_RGB32);
    const QColor ground = colourAt(colours, 0, Qt::white);
    const QColor figure = colourAt(colours, 1, QColor(200, 200, 200));
    // The ground covers the whole tile first. The figures are laid out so that copies set side by
    // side join: they either stay clear of the edges or meet their counterpart on the opposite
    // one.
    image.fill(ground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(figure);
    const double s = side;
    if (motif == QLatin1String("stripes")) {
        painter.drawRect(QRectF(0, 0, s / 2, s));
    } else if (motif == QLatin1String("dots")) {
        painter.drawEllipse(QPointF(s / 4, s / 4), s * 0.1, s * 0.1);
        painter.drawEllipse(QPointF(s * 3 / 4, s * 3 / 4), s * 0.1, s * 0.1);
    } else if (motif == QLatin1String("checks")) {
        painter.drawRect(QRectF(0, 0, s / 2, s / 2));
        painter.drawRect(QRectF(s / 2, s / 2, s / 2, s / 2));
    } else if (motif == QLatin1String("gingham")) {
        QColor half = figure;
        // Half strength makes the crossing visible: where the two bands overlap, coverage is 0.5
        // plus half of the rest, 0.75, beside 0.5 in the single bands and none in the last
        // quarter.
        half.setAlphaF(0.5);
        painter.setBrush(half);
        painter.drawRect(QRectF(0, 0, s / 2, s));
        painter.drawRect(QRectF(0, 0, s, s / 2));
    } else if (motif == QLatin1String("waves")) {
        painter.setPen(QPen(figure, s * 0.08));
        painter.setBrush(Qt::NoBrush);
        for (double y : {s / 4, s * 3 / 4}) {
            QPainterPath wave;
            wave.moveTo(0, y);
            // Both curves leave and arrive with the same slope at height y, so the line runs on
            // smoothly in the middle and from one tile into the next.
            wave.cubicTo(s / 4, y - s * 0.15, s / 4, y + s * 0.15, s / 2, y);
            wave.cubicTo(s * 3 / 4, y - s * 0.15, s * 3 / 4, y + s * 0.15, s, y);
            painter.drawPath(wave);
        }
    } else if (motif == QLatin1String("hearts")) {
        painter.drawPath(heartPath(QRectF(s * 0.1, s * 0.1, s * 0.3, s * 0.28)));
        painter.drawPath(heartPath(QRectF(s * 0.6, s * 0.6, s * 0.3, s * 0.28)));
    } else if (motif == QLatin1String("stars")) {
        painter.drawPath(starPath(QPointF(s / 4, s / 4), s * 0.16, s * 0.07, 5));
        painter.drawPath(starPath(QPointF(s * 3 / 4, s * 3 / 4), s * 0.16, s * 0.07, 5));
    } else if (motif == QLatin1String("grid")) {
        painter.setPen(QPen(figure, s * 0.03));
        painter.drawLine(QPointF(0, s / 2), QPointF(s, s / 2));
        painter.drawLine(QPointF(s / 2, 0), QPointF(s / 2, s));
    } else if (motif == QLatin1String("diamonds")) {
        // The corners touch the middle of each edge, where the neighbouring tile's diamond touches
        // too.
        painter.drawPolygon(QPolygonF({QPointF(s / 2, 0), QPointF(s, s / 2), QPointF(s / 2, s), QPointF(0, s / 2)}));
    } else if (motif == QLatin1String("flowers")) {
        painter.drawPath(petalsPath(QPointF(s / 4, s / 4), s * 0.08, s * 0.065, 5));
        painter.drawPath(petalsPath(QPointF(s * 3 / 4, s * 3 / 4), s * 0.08, s * 0.065, 5));
        // The flower centres take the ground colour and so look like holes in the petals.
        painter.setBrush(ground);
        painter.drawEllipse(QPointF(s / 4, s / 4), s * 0.04, s * 0.04);
        painter.drawEllipse(QPointF(s * 3 / 4, s * 3 / 4), s * 0.04, s * 0.04);
    } else {
        painter.drawEllipse(QPointF(s / 2, s / 2), s * 0.2, s * 0.2);
    }
    return image;
}

QImage backgroundPicture(const QString& motif, const QList<QColor>& colours, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    const QColor first = colourAt(colours, 0, QColor(255, 236, 210));
    const QColor second = colourAt(colours, 1, QColor(226, 214, 246));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    // Runs from corner to corner and fills the whole image, so a motif no branch knows leaves this
    // gradient as the picture.
    QLinearGradient soft(0, 0, w, h);
    soft.setColorAt(0, first);
    soft.setColorAt(1, second);
    painter.fillRect(image.rect(), soft);
    painter.setPen(Qt::NoPen);
    if (motif == QLatin1String("sky")) {
        painter.setBrush(QColor(255, 255, 255, 200));
        for (int i = 0; i < 5; ++i) {
            // Clouds move right by 0.19 each while the height repeats after three: cloud 4 is
            // centred at 0.91 and 0.35. The second ellipse of each makes it lopsided.
            const QPointF c(w * (0.15 + 0.19 * i), h * (0.2 + 0.15 * (i % 3)));
            painter.drawEllipse(c, w * 0.12, h * 0.04);
            painter.drawEllipse(c + QPointF(w * 0.06, -h * 0.02), w * 0.08, h * 0.04);
        }
    } else if (motif == QLatin1String("hills")) {
        // The photo brings its own sky and covers the lower 70 percent, so the gradient shows only
        // above it.
        drawPhoto(painter, QRectF(0, h * 0.3, w, h * 0.7), second.darker(110));
    } else if (motif == QLatin1String("bubbles")) {
        for (int i = 0; i < 24; ++i) {
            QColor bubble = i % 2 ? first.darker(108) : second.lighter(110);
            bubble.setAlpha(150);
            painter.setBrush(bubble);
            // Remainders scatter the bubbles without a random source: bubble 3 lies at 0.11 and
            // 0.83 with radius 0.04 of the width. As 37 and 100 share no factor, no two of the 24
            // get the same x. Radii range from 0.03 to 0.07.
            const double r = w * (0.03 + 0.01 * (i * 7 % 5));
            painter.drawEllipse(QPointF(w * ((i * 37 % 100) / 100.0), h * ((i * 61 % 100) / 100.0)), r, r);
        }
    } else if (motif == QLatin1String("rays")) {
        QColor ray = Qt::white;
        ray.setAlpha(70);
        painter.setBrush(ray);
        const QPointF c(w / 2, h / 2);
        // The full diagonal is twice the distance from the centre to a corner, so the rays' outer
        // edges always lie outside the picture.
        const double r = std::hypot(w, h);
        // Steps of two paint every other slice: 12 rays of 15 degrees with gaps just as wide.
        for (int i = 0; i < 24; i += 2) {
            const double a = 2 * M_PI * i / 24;
            const double b = 2 * M_PI * (i + 1) / 24;
            painter.drawPolygon(QPolygonF({c, c + QPointF(r * std::cos(a), r * std::sin(a)), c + QPointF(r * std::cos(b), r * std::sin(b))}));
        }
    } else if (motif == QLatin1String("glow")) {
        // The white fades to nothing at 0.6 of the longer side, which passes the middle of every
        // edge, so the gradient below shows most in the corners.
        QRadialGradient glow(QPointF(w / 2, h / 2), std::max(w, h) * 0.6);
        glow.setColorAt(0, QColor(255, 255, 255, 220));
        glow.setColorAt(1, QColor(255, 255, 255, 0));
        painter.fillRect(image.rect(), glow);
    }
    return image;
}

QImage overlay(const QString& style, const QColor& colour, const QSize& size, const QList<QRectF>& openings)
{
    QImage image = transparentImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    const double unit = std::min(w, h);
    painter.setPen(Qt::NoPen);
    if (style == QLatin1String("mat")) {
        painter.fillRect(image.rect(), colour);
        painter.setBrush(colour.lighter(120));
        // Light specks at fixed scattered places: speck 2 lies at 0.74 and 0.06. Their size
        // follows the shorter side, so they stay round.
        for (int i = 0; i < 40; ++i)
            painter.drawEllipse(QPointF(w * ((i * 37 % 100) / 100.0), h * ((i * 53 % 100) / 100.0)), unit * 0.012, unit * 0.012);
    } else if (style == QLatin1String("corners")) {
        painter.setBrush(colour);
        // The circles are centred on the corners themselves, so only a quarter of each falls on
        // the page. The brush goes back to the full colour at the end for the next corner.
        for (const QPointF& corner : {QPointF(0, 0), QPointF(w, 0), QPointF(0, h), QPointF(w, h)}) {
            painter.drawEllipse(corner, unit * 0.16, unit * 0.16);
            painter.setBrush(colour.lighter(130));
            painter.drawEllipse(corner, unit * 0.1, unit * 0.1);
            painter.setBrush(colour);
        }
    } else {
        // "edge": a band round the page with a thin inner line.
        QPainterPath band;
        band.addRect(QRectF(0, 0, w, h));
        // The second rectangle in the same path cuts the middle out under the odd-even fill rule,
        // which leaves a band 0.04 of the shorter side wide.
        band.addRect(QRectF(unit * 0.04, unit * 0.04, w - unit * 0.08, h - unit * 0.08));
        painter.setBrush(colour);
        painter.drawPath(band);
        painter.setPen(QPen(colour, unit * 0.004));
        // Without this the line's rectangle would be filled and cover the page inside the band.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(unit * 0.06, unit * 0.06, w - unit * 0.12, h - unit * 0.12));
    }
    // The openings show the photos below.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    // The edge style leaves a pen set, which would widen each opening by its line. In clear mode
    // the brush only marks where to erase; its colour does not matter. This must come after the
    // decoration, so that the openings cut through it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // Openings are given as fractions of the page: left 0.1, top 0.2, width and height 0.5 on 600
    // by 400 clear 300 by 200 pixels at 60, 80.
    for (const QRectF& opening : openings)
        painter.drawRect(QRectF(opening.left() * w, opening.top() * h, opening.width() * w, opening.height() * h));
    return image;
}

QImage qrCode(const QString& text, int side)
{
    const QByteArray bytes = text.toUtf8();
    // The UTF-8 length is passed along, so the text is encoded as bytes whatever they hold.
    // Version 0 lets the library choose the smallest symbol that fits. The library allocates the
    // result, so its own function frees it.
    std::unique_ptr<QRcode, void (*)(QRcode*)> code(QRcode_encodeData(int(bytes.size()),
                                                                      reinterpret_cast<const unsigned char*>(bytes.constData()),
                                                                      0, QR_ECLEVEL_M),
                                                    QRcode_free);
    // Encoding fails when the text is too long for a QR symbol; callers then get a null image and
    // have to test for it.
    if (!code)
        return {};
    // Readers need this light border of four modules to find the symbol. A symbol 21 modules wide
    // thus takes 29, and at a side of 290 each module is 10 pixels.
    constexpr int quietZone = 4;
    const int modules = code->width + 2 * quietZone;
    QImage image(QSize(side, side), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Kept as a fraction, so the symbol and its border fill the whole side even when it does not
    // divide evenly. Antialiasing is left off to keep the module edges hard.
    const double module = double(side) / modules;
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // Modules are stored row by row, one byte each; only the lowest bit says whether a
            // module is dark, so the others are masked out.
            if (code->data[y * code->width + x] & 1)
                painter.fillRect(QRectF((x + quietZone) * module, (y + quietZone) * module, module, module), QColor(40, 40, 40));
        }
    }
    return image;
}

}  // namespace ContentPictures
