#include "DesignThumbnail.h"

#include "ContentPictures.h"
#include "KRTemplateUtility.h"
#include "KRUnits.h"

#include <QJsonArray>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

QRectF rectAt(const QJsonObject& record, const char* originKey)
{
    const QPointF origin = KRTemplateUtility::convertPointWithArray(record.value(QLatin1String(originKey)));
    return QRectF(origin, KRTemplateUtility::convertSizeWithArray(record.value(QStringLiteral("size"))));
}

QColor colourOf(const QJsonValue& value, const QColor& fallback)
{
    const auto colour = KRTemplateUtility::colorWithArray(value);
    return colour ? colour->toQColor() : fallback;
}

// Draws the layout's records in the printable area's coordinates (print units).
class LayoutPainter
{
public:
    LayoutPainter(QPainter& painter, const QJsonObject& layout, const QList<QRectF>& photos, const QSizeF& printable,
                  const QMap<QString, QImage>& files, const QColor& accent)
        : mPainter(painter)
        , mLayout(layout)
        , mPhotos(photos)
        , mPrintable(printable)
        , mFiles(files)
        , mAccent(accent)
    {
    }

    void paint(const QRectF& sheet)
    {
        const QJsonObject background = mLayout.value(QStringLiteral("backgroundData")).toObject();
        paintPattern(background.value(QStringLiteral("backgroundPattern")).toObject(), sheet);
        for (const QRectF& photo : mPhotos)
            ContentPictures::drawPhoto(mPainter, photo, mAccent);
        const QString overlay = background.value(QStringLiteral("backgroundImage")).toString();
        if (mFiles.contains(overlay))
            mPainter.drawImage(sheet, mFiles.value(overlay));
        for (const QJsonValue& shape : mLayout.value(QStringLiteral("shapes")).toArray())
            paintShape(shape.toObject());
        for (const QJsonValue& clipart : mLayout.value(QStringLiteral("cliparts")).toArray()) {
            const QJsonObject record = clipart.toObject();
            if (record.value(QStringLiteral("workSpaceNumber")).toInt(1) == 1)
                mPainter.drawImage(centred(record), mFiles.value(record.value(QStringLiteral("clipartName")).toString()));
        }
        for (const QJsonValue& message : mLayout.value(QStringLiteral("messages")).toArray())
            paintText(message.toObject());
        for (const QJsonValue& detail : mLayout.value(QStringLiteral("photoDetails")).toArray())
            paintLine(rectAt(detail.toObject(), "topleft"), QStringLiteral("2026.01.01"), QColor(250, 140, 40), false);
        paintAddress();
    }

private:
    QRectF centred(const QJsonObject& record) const
    {
        const QPointF centre = KRTemplateUtility::convertPointWithArray(record.value(QStringLiteral("center")))
            + QPointF(mPrintable.width() / 2, mPrintable.height() / 2);
        const QSizeF size = KRTemplateUtility::convertSizeWithArray(record.value(QStringLiteral("size")));
        return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
    }

    void paintPattern(const QJsonObject& pattern, const QRectF& sheet)
    {
        if (pattern.value(QStringLiteral("type")).toString() == QLatin1String("C")) {
            mPainter.fillRect(sheet, colourOf(pattern.value(QStringLiteral("patternColor")), Qt::white));
        } else if (pattern.value(QStringLiteral("type")).toString() == QLatin1String("D")) {
            const QImage tile = mFiles.value(pattern.value(QStringLiteral("patternName")).toString());
            if (!tile.isNull())
                mPainter.fillRect(sheet, QBrush(tile.scaled(tile.size() * 2)));
        }
    }

    void paintShape(const QJsonObject& shape)
    {
        const QRectF box = centred(shape);
        mPainter.save();
        mPainter.translate(box.center());
        mPainter.rotate(shape.value(QStringLiteral("angle")).toDouble());
        const QRectF r(-box.width() / 2, -box.height() / 2, box.width(), box.height());
        const QString type = shape.value(QStringLiteral("type")).toString();
        const bool filled = shape.value(QStringLiteral("fillType")).toString() == QLatin1String("color");
        QColor fill = colourOf(shape.value(QStringLiteral("fillColor")), mAccent);
        fill.setAlphaF(1.0 - shape.value(QStringLiteral("fillTransparency")).toDouble() / 100.0);
        mPainter.setBrush(filled ? QBrush(fill) : QBrush(Qt::NoBrush));
        const bool lined = shape.value(QStringLiteral("lineType")).toString() != QLatin1String("none");
        const double width = KRUnits::printUnitsFromPoints(shape.value(QStringLiteral("lineWidth")).toDouble());
        QPen pen(colourOf(shape.value(QStringLiteral("lineColor")), Qt::black), width);
        if (shape.value(QStringLiteral("lineType")).toString().endsWith(QLatin1String("dot")))
            pen.setStyle(Qt::DashLine);
        mPainter.setPen(lined || type == QLatin1String("line") ? pen : QPen(Qt::NoPen));
        if (type == QLatin1String("circle"))
            mPainter.drawEllipse(r);
        else if (type == QLatin1String("line"))
            mPainter.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
        else if (type == QLatin1String("roundsquare"))
            mPainter.drawRoundedRect(r, r.height() * 0.15, r.height() * 0.15);
        else
            mPainter.drawRect(r);
        mPainter.restore();
    }

    void paintLine(const QRectF& box, const QString& text, const QColor& colour, bool vertical, double points = 0)
    {
        QFont font(QStringLiteral("Noto Sans CJK JP"));
        const double extent = vertical ? box.width() : box.height();
        font.setPixelSize(std::max(1, int(points > 0 ? KRUnits::printUnitsFromPoints(points) : extent * 0.6)));
        mPainter.setFont(font);
        mPainter.setPen(colour);
        if (!vertical) {
            mPainter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
            return;
        }
        const double step = font.pixelSize() * 1.1;
        double y = box.top();
        for (const QChar character : text) {
            if (y + step > box.bottom())
                break;
            mPainter.drawText(QRectF(box.left(), y, box.width(), step), Qt::AlignCenter, QString(character));
            y += step;
        }
    }

    void paintText(const QJsonObject& message)
    {
        if (message.value(QStringLiteral("workSpaceNumber")).toInt(1) != 1)
            return;
        const QJsonObject font = message.value(QStringLiteral("fontInfo")).toObject();
        const QRectF box = centred(message);
        mPainter.save();
        mPainter.translate(box.center());
        mPainter.rotate(message.value(QStringLiteral("angle")).toDouble());
        const QRectF local(-box.width() / 2, -box.height() / 2, box.width(), box.height());
        const bool vertical = message.value(QStringLiteral("layout")).toString() == QLatin1String("vertical");
        const QColor colour = colourOf(font.value(QStringLiteral("color")), Qt::black);
        const QString content = message.value(QStringLiteral("content")).toString();
        const double points = font.value(QStringLiteral("size")).toDouble();
        if (font.value(QStringLiteral("shadow")).toBool())
            paintLine(local.translated(12, 12), content, QColor(0, 0, 0, 90), vertical, points);
        paintLine(local, content, colour, vertical, points);
        mPainter.restore();
    }

    void paintItems(const QJsonObject& group, const QPointF& origin)
    {
        const QPointF groupOrigin = origin + KRTemplateUtility::convertPointWithArray(group.value(QStringLiteral("relativeCoordinates")));
        mPainter.setBrush(Qt::NoBrush);
        for (const QJsonValue& code : group.value(QStringLiteral("postcodes")).toArray()) {
            mPainter.setPen(QPen(QColor(220, 60, 60), 6));
            mPainter.drawRect(rectAt(code.toObject(), "relativeCoordinates").translated(groupOrigin));
        }
        for (const char* key : {"address1", "address2", "company", "nameSet"}) {
            const QJsonObject item = group.value(QLatin1String(key)).toObject();
            if (item.isEmpty())
                continue;
            const QRectF r = rectAt(item, "relativeCoordinates").translated(groupOrigin);
            mPainter.fillRect(r.adjusted(r.width() * 0.3, r.height() * 0.05, -r.width() * 0.3, -r.height() * 0.05), QColor(170, 170, 175));
        }
    }

    void paintAddress()
    {
        const QJsonObject address = mLayout.value(QStringLiteral("address")).toObject();
        if (!address.isEmpty()) {
            const QPointF origin = KRTemplateUtility::convertPointWithArray(address.value(QStringLiteral("absoluteCoordinates")));
            paintItems(address.value(QStringLiteral("postcodeGroup")).toObject(), origin);
            paintItems(address.value(QStringLiteral("addressGroup")).toObject(), origin);
        }
        const QJsonObject sender = mLayout.value(QStringLiteral("sender")).toObject();
        if (!sender.isEmpty()) {
            const QPointF origin = centred(sender).topLeft();
            paintItems(sender.value(QStringLiteral("postcodeGroup")).toObject(), origin);
            paintItems(sender.value(QStringLiteral("addressGroup")).toObject(), origin);
        }
    }

    QPainter& mPainter;
    const QJsonObject mLayout;
    const QList<QRectF> mPhotos;
    const QSizeF mPrintable;
    const QMap<QString, QImage>& mFiles;
    const QColor mAccent;
};

}  // namespace

QImage designThumbnail(const KRTemplatePaperSizeObject& layout, const QMap<QString, QImage>& files, const QColor& accent,
                       int height)
{
    const QSizeF sheet = layout.size();
    const double scale = (height - 8.0) / sheet.height();
    QImage image(QSize(int(std::ceil(sheet.width() * scale)) + 8, height), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF page(2, 2, sheet.width() * scale, sheet.height() * scale);
    if (layout.paperSizeId() != QStringLiteral("DL")) {
        painter.fillRect(page.translated(4, 4), QColor(0, 0, 0, 60));
        painter.fillRect(page, Qt::white);
    }
    painter.save();
    // A disc label shows as the disc: the 12 cm circle less its 15 mm centre hole.
    const bool disc = layout.paperSizeId() == QStringLiteral("DL");
    if (disc) {
        QPainterPath label;
        label.addEllipse(page);
        QPainterPath hole;
        hole.addEllipse(page.center(), page.width() * 0.0625, page.height() * 0.0625);
        painter.setClipPath(label.subtracted(hole));
        painter.fillRect(page, Qt::white);
    } else {
        painter.setClipRect(page);
    }
    painter.translate(page.topLeft());
    painter.scale(scale, scale);
    // The printable area's origin sits at the negated sheet corner.
    painter.translate(-layout.topleft());
    const QRectF sheetRect(layout.topleft(), sheet);
    // Each frame's photo where the page draws it: inside the white border where the design has one.
    QList<QRectF> photos;
    if (layout.imageFrames()) {
        for (const auto& frame : *layout.imageFrames())
            photos.append(layout.vergeFrameWithImageFrame(*frame));
    }
    LayoutPainter(painter, layout.dictionaryRepresentation(), photos, layout.applicationPaperSize(), files, accent)
        .paint(sheetRect);
    painter.restore();
    painter.setPen(QPen(QColor(180, 180, 180), 1));
    painter.setBrush(Qt::NoBrush);
    if (disc) {
        painter.drawEllipse(page);
        painter.drawEllipse(page.center(), page.width() * 0.0625, page.height() * 0.0625);
        painter.drawEllipse(page.center(), page.width() * 0.19, page.height() * 0.19);
    } else {
        painter.drawRect(page);
    }
    return image;
}
