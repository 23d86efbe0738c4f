#include "ContentPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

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

// A small landscape standing for a photo: sky, a sun and two hills.
void drawPhoto(QPainter& painter, const QRectF& frame, const QColor& accent)
{
    painter.save();
    painter.setClipRect(frame);
    QLinearGradient sky(frame.topLeft(), frame.bottomLeft());
    sky.setColorAt(0, QColor(170, 210, 240));
    sky.setColorAt(1, QColor(230, 240, 250));
    painter.fillRect(frame, sky);
    painter.setPen(Qt::NoPen);
    const double unit = std::min(frame.width(), frame.height());
    painter.setBrush(QColor(250, 200, 80));
    painter.drawEllipse(QPointF(frame.right() - unit * 0.25, frame.top() + unit * 0.25), unit * 0.1, unit * 0.1);
    QPainterPath hills;
    hills.moveTo(frame.left(), frame.bottom());
    hills.lineTo(frame.left(), frame.top() + frame.height() * 0.7);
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

void drawMotif(QPainter& painter, int motif, const QRectF& box, const QColor& accent)
{
    painter.setPen(Qt::NoPen);
    switch (motif) {
    case 0:
        drawPhoto(painter, box.adjusted(box.width() * 0.1, box.height() * 0.2, -box.width() * 0.1, -box.height() * 0.2),
                  accent);
        break;
    case 1: {
        const double w = box.width() * 0.36;
        const double h = box.height() * 0.3;
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 2; ++column) {
                drawPhoto(painter,
                          QRectF(box.left() + box.width() * 0.12 + column * (w + box.width() * 0.04),
                                 box.top() + box.height() * 0.18 + row * (h + box.height() * 0.04), w, h),
                          accent);
            }
        }
        break;
    }
    case 2:
        painter.setBrush(Qt::white);
        painter.setPen(QPen(accent.darker(120), box.width() * 0.02));
        painter.drawRect(box.adjusted(box.width() * 0.28, box.height() * 0.18, -box.width() * 0.28, -box.height() * 0.18));
        break;
    case 3: {
        const QRectF card = box.adjusted(box.width() * 0.3, box.height() * 0.18, -box.width() * 0.3, -box.height() * 0.18);
        painter.setBrush(QColor(235, 240, 245));
        painter.drawRect(card);
        painter.setBrush(accent.darker(140));
        painter.drawEllipse(QPointF(card.center().x(), card.top() + card.height() * 0.38), card.width() * 0.2,
                            card.width() * 0.22);
        painter.drawChord(QRectF(card.left() + card.width() * 0.15, card.top() + card.height() * 0.62, card.width() * 0.7,
                                 card.height() * 0.7),
                          0, 180 * 16);
        break;
    }
    case 4:
        painter.setBrush(QColor(250, 200, 60));
        painter.drawPath(starPath(box.center(), box.width() * 0.32, box.width() * 0.14, 5));
        break;
    case 5:
        for (int i = 0; i < 5; ++i) {
            painter.setBrush(i % 2 == 0 ? accent.lighter(150) : QColor(Qt::white));
            painter.drawRect(QRectF(box.left() + box.width() * (0.2 + i * 0.12), box.top() + box.height() * 0.2,
                                    box.width() * 0.12, box.height() * 0.6));
        }
        break;
    default: {
        const QRectF screen = box.adjusted(box.width() * 0.16, box.height() * 0.22, -box.width() * 0.16, -box.height() * 0.32);
        painter.setBrush(QColor(60, 70, 80));
        painter.drawRoundedRect(screen, box.width() * 0.03, box.width() * 0.03);
        drawPhoto(painter, screen.adjusted(box.width() * 0.03, box.width() * 0.03, -box.width() * 0.03, -box.width() * 0.03),
                  accent);
        painter.setBrush(QColor(60, 70, 80));
        painter.drawRect(QRectF(box.center().x() - box.width() * 0.05, screen.bottom(), box.width() * 0.1, box.height() * 0.1));
        painter.drawRect(QRectF(box.center().x() - box.width() * 0.15, screen.bottom() + box.height() * 0.1, box.width() * 0.3,
                                box.height() * 0.03));
        break;
    }
    }
}

QImage transparentImage(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

namespace ContentPictures {

QImage designThumbnail(const QSizeF& paper, const QList<QRectF>& frames, const QColor& accent, int height)
{
    const double scale = (height - 8.0) / paper.height();
    const QSize size(qCeil(paper.width() * scale) + 8, height);
    QImage image = transparentImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(6, 6, paper.width() * scale, paper.height() * scale), QColor(0, 0, 0, 60));
    const QRectF page(2, 2, paper.width() * scale, paper.height() * scale);
    painter.fillRect(page, Qt::white);
    painter.fillRect(QRectF(page.left(), page.top(), page.width(), page.height() * 0.03), accent);
    for (const QRectF& frame : frames) {
        const QRectF drawn(page.left() + frame.left() * scale, page.top() + frame.top() * scale, frame.width() * scale,
                           frame.height() * scale);
        drawPhoto(painter, drawn, accent);
    }
    painter.setPen(QPen(QColor(180, 180, 180), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(page);
    return image;
}

QImage categoryIcon(int motif, const QColor& accent)
{
    constexpr int side = 256;
    QImage image = transparentImage(QSize(side, side));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent.lighter(160));
    painter.drawEllipse(QRectF(8, 8, side - 16, side - 16));
    drawMotif(painter, motif, QRectF(0, 0, side, side), accent);
    return image;
}

QImage sampleImage(int motif, const QColor& accent)
{
    QImage image(QSize(480, 320), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 480, 320);
    back.setColorAt(0, accent.lighter(180));
    back.setColorAt(1, accent.lighter(130));
    painter.fillRect(image.rect(), back);
    drawMotif(painter, motif, QRectF(80, 0, 320, 320), accent);
    return image;
}

QImage stamp(int kind, int side)
{
    QImage image = transparentImage(QSize(side, side));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPointF centre(side / 2.0, side / 2.0);
    switch (kind) {
    case 0:
        painter.setBrush(QColor(250, 195, 40));
        painter.drawPath(starPath(centre, side * 0.46, side * 0.2, 5));
        break;
    case 1:
        painter.setBrush(QColor(230, 70, 100));
        painter.drawPath(heartPath(QRectF(side * 0.06, side * 0.1, side * 0.88, side * 0.8)));
        break;
    case 2:
        painter.setBrush(QColor(240, 130, 170));
        for (int petal = 0; petal < 6; ++petal) {
            const double angle = M_PI * petal / 3;
            painter.drawEllipse(centre + QPointF(side * 0.24 * std::cos(angle), side * 0.24 * std::sin(angle)), side * 0.19,
                                side * 0.19);
        }
        painter.setBrush(QColor(250, 215, 80));
        painter.drawEllipse(centre, side * 0.16, side * 0.16);
        break;
    default:
        painter.setBrush(QColor(250, 170, 40));
        painter.drawPath(starPath(centre, side * 0.48, side * 0.34, 12));
        painter.setBrush(QColor(252, 210, 70));
        painter.drawEllipse(centre, side * 0.3, side * 0.3);
        break;
    }
    return image;
}

QImage background(int kind, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case 0: {
        painter.fillRect(image.rect(), QColor(250, 246, 236));
        const int band = size.width() / 12;
        for (int x = 0; x < size.width(); x += band * 2)
            painter.fillRect(QRect(x, 0, band, size.height()), QColor(214, 232, 222));
        break;
    }
    case 1: {
        painter.fillRect(image.rect(), QColor(236, 244, 252));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(170, 200, 235));
        const int step = size.width() / 10;
        for (int y = step / 2, row = 0; y < size.height(); y += step, ++row) {
            for (int x = (row % 2) * step / 2; x < size.width() + step; x += step)
                painter.drawEllipse(QPointF(x, y), step * 0.18, step * 0.18);
        }
        break;
    }
    default: {
        QLinearGradient soft(0, 0, size.width(), size.height());
        soft.setColorAt(0, QColor(255, 236, 210));
        soft.setColorAt(1, QColor(226, 214, 246));
        painter.fillRect(image.rect(), soft);
        break;
    }
    }
    return image;
}

}  // namespace ContentPictures
