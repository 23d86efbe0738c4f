/*
 * Paints the splash picture into a new image, back to front: the gradient, the tilted photo
 * prints, then the title. Positions and print sizes scale with the requested size, while borders,
 * shadows and corner radii are fixed in pixels.
 */
#include "KRSplashPicture.h"

#include "KRLocalization.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

struct Print
{
    QPointF centre;  // as fractions of the picture
    double angle;    // degrees
    QColor sky;
    QColor ground;
};

// One printed photo: a white border around a little landscape of two colours and a sun.
void drawPrint(QPainter& painter, const Print& print, const QSizeF& pictureSize)
{
    // Both sides follow the picture's height, so prints keep their shape in a wide picture. A
    // height of 400 gives 168 by 128, and the 8-pixel border leaves a photo of 152 by 112.
    const QSizeF size(pictureSize.height() * 0.42, pictureSize.height() * 0.32);
    painter.save();
    // Moving the origin to the print's centre before rotating makes the paper, laid out around the
    // origin, turn about its own middle.
    painter.translate(print.centre.x() * pictureSize.width(), print.centre.y() * pictureSize.height());
    painter.rotate(print.angle);
    const QRectF paper(-size.width() / 2, -size.height() / 2, size.width(), size.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawRoundedRect(paper.translated(3, 5), 3, 3);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(paper, 3, 3);
    const QRectF photo = paper.adjusted(8, 8, -8, -8);
    // Keeps the landscape inside the white border; restore() drops this clip together with the
    // rotation before the next print.
    painter.setClipRect(photo);
    painter.fillRect(photo, print.sky);
    QPainterPath hill;
    hill.moveTo(photo.bottomLeft());
    // The ridge climbs from the bottom left corner to the right edge, ending 60% of the way down
    // the photo.
    hill.cubicTo(photo.left() + photo.width() * 0.3, photo.center().y(), photo.left() + photo.width() * 0.6,
                 photo.bottom() - photo.height() * 0.1, photo.right(), photo.center().y() + photo.height() * 0.1);
    hill.lineTo(photo.bottomRight());
    hill.closeSubpath();
    painter.setBrush(print.ground);
    painter.drawPath(hill);
    painter.setBrush(QColor(255, 236, 170));
    const double sun = photo.height() * 0.16;
    painter.drawEllipse(QPointF(photo.right() - photo.width() * 0.25, photo.top() + photo.height() * 0.3), sun, sun);
    painter.restore();
}

}  // namespace

QImage KRSplashPicture::image(const QSize& size)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0.0, QColor(38, 70, 130));
    sky.setColorAt(0.55, QColor(120, 96, 170));
    sky.setColorAt(1.0, QColor(240, 150, 120));
    // A new QImage holds undefined pixels, so this fill has to cover the whole picture first.
    painter.fillRect(picture.rect(), sky);

    const QList<Print> prints{{{0.62, 0.40}, -12, QColor(150, 200, 235), QColor(90, 160, 95)},
                              {{0.80, 0.55}, 9, QColor(250, 200, 150), QColor(200, 120, 80)},
                              {{0.70, 0.76}, -4, QColor(170, 215, 230), QColor(60, 120, 150)}};
    // Later prints lie over earlier ones where they overlap.
    for (const Print& print : prints)
        drawPrint(painter, print, size);

    QFont title(QStringLiteral("Sans Serif"));
    // Whole-number division: a height of 400 gives 57 pixels, and one below 7 gives 0, which QFont
    // does not accept.
    title.setPixelSize(size.height() / 7);
    title.setWeight(QFont::DemiBold);
    painter.setFont(title);
    painter.setPen(Qt::white);
    const QRectF titleArea(size.width() * 0.07, size.height() * 0.12, size.width() * 0.5, size.height() * 0.3);
    painter.drawText(titleArea, Qt::AlignLeft | Qt::AlignTop, KRLocalizedString(QStringLiteral("app_full_name")));
    return picture;
}
