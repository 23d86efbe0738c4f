/*
 * Paints one small purpose item in layers: base, fitted icon, sample picture while hovered, then
 * the title plate with its text on top. The parts are placed by fromLeading from the spaces in
 * mConstraints, which adjustConstraints sets up, so the same painting code serves both interface
 * directions. titlePlateRect measures the title with the font it will be drawn in, and
 * paintContent then draws plate and text in that rectangle.
 */
#include "KRPurposeSelectionCollectionViewItem.h"

#include "KRCustom.h"
#include "KRPurposeSelectionCollectionViewItemSet.h"
#include "KRPurposeSelectionTitleBackView.h"
#include "KRUtil.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {
const QColor kCollectionTitleColor(76, 76, 76);
const QColor kCollectionPlateColor(255, 255, 255, 235);
const QColor kItemBackColor(242, 244, 247);
constexpr double kCollectionPlateCornerRadius = 6;
constexpr double kPlateHeight = 28;
// Space between the title and the plate's sides, and the least space above and below the plate.
constexpr int kPlateTextInset = 6;
constexpr double kPlateMinimumSpace = 4;

// A rectangle placed from the leading edge of the item (the right edge right to left).
QRectF fromLeading(const QRectF& item, double leading, double top, double width, double height)
{
    // QRectF counts its right edge as left plus width, so mirroring needs no correction: in an
    // item 240 wide starting at 0, a leading of 15 and a width of 218 give x = 240 - 15 - 218 = 7.
    const double x = KRUtil::isUIDirectionRtoL() ? item.right() - leading - width : item.left() + leading;
    return QRectF(x, item.top() + top, width, height);
}
}  // namespace

KRPurposeSelectionCollectionViewItem::KRPurposeSelectionCollectionViewItem(QObject* parent)
    : KRBaseCollectionViewItem(parent)
{
    setHighlightColor(Qt::transparent);
    setItemSize(QSize(240, 64));
    adjustConstraints();
}

void KRPurposeSelectionCollectionViewItem::adjustConstraints()
{
    if (!KRUtil::isUIDirectionRtoL())
        return;
    mConstraints.smallBaseLeading = 0;
    mConstraints.smallIconLeading = 63;
    mConstraints.smallSampleImageLeading = 5.5;
    mConstraints.smallTitleBackLeading = 15;
    mConstraints.smallTitleBackTrailing = 7;
}

void KRPurposeSelectionCollectionViewItem::paintContent(QPainter* painter, const QRect& rect,
                                                        const KRBaseCollectionViewItemSet& itemSet,
                                                        const QStyleOptionViewItem& option) const
{
    const QRectF item(rect);
    const Constraints& c = mConstraints;
    const QRectF base = fromLeading(item, c.smallBaseLeading, 0, item.width() - c.smallBaseLeading, item.height());
    painter->fillRect(base, kItemBackColor);
    const double side = item.height() - 12;
    if (!itemSet.thumbnail.isNull()) {
        const QRectF icon = fromLeading(item, c.smallIconLeading, 6, side, side);
        const QSizeF fitted = QSizeF(itemSet.thumbnail.size()).scaled(icon.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(), fitted);
        target.moveCenter(icon.center());
        painter->drawImage(target, itemSet.thumbnail);
    }
    const auto* purpose = dynamic_cast<const KRPurposeSelectionCollectionViewItemSet*>(&itemSet);
    const bool hovered = itemSet.enable && (option.state & QStyle::State_MouseOver);
    if (hovered && purpose && !purpose->sampleImage.isNull()) {
        const double width = item.width() - 2 * c.smallSampleImageLeading;
        const QRectF sample = fromLeading(item, c.smallSampleImageLeading, 4, width, item.height() - 8);
        // Expanding covers the whole sample area and lets the longer side run over: a 400 x 300
        // picture for a 232 x 56 area becomes 232 x 174, centred, and the clip cuts 59 above and
        // below.
        const QSizeF fitted = QSizeF(purpose->sampleImage.size()).scaled(sample.size(), Qt::KeepAspectRatioByExpanding);
        painter->save();
        painter->setClipRect(sample);
        QRectF target(QPointF(), fitted);
        target.moveCenter(sample.center());
        painter->drawImage(target, purpose->sampleImage);
        // Lifts the clip again, or the plate and title below would be cut to the sample area.
        painter->restore();
    }
    QFont font = option.font;
    font.setBold(hovered);
    // The weight is set before measuring, as a bold title is usually wider and may wrap onto one
    // line more.
    const QRectF plate = titlePlateRect(rect, itemSet.title, font);
    const QColor plateColor = hovered ? KRCustom::categoryGroupHighlightColor().toQColor() : kCollectionPlateColor;
    KRPurposeSelectionTitleBackView::drawBackgroundWithRect(*painter, plate, kCollectionPlateCornerRadius, plateColor);
    painter->setFont(font);
    painter->setPen(hovered ? QColor(Qt::white) : kCollectionTitleColor);
    painter->drawText(plate.adjusted(kPlateTextInset, 0, -kPlateTextInset, 0), Qt::AlignCenter | Qt::TextWordWrap,
                      itemSet.title);
}

QRectF KRPurposeSelectionCollectionViewItem::titlePlateRect(const QRect& rect, const QString& title, const QFont& font) const
{
    const QRectF item(rect);
    const Constraints& c = mConstraints;
    // With the left-to-right values an item 240 wide gives 240 - 64 - 8 = 168, which leaves 156
    // for the text.
    const double plateWidth = item.width() - c.smallTitleBackLeading - c.smallTitleBackTrailing;
    // A title too long for one line wraps, and the plate grows to hold its lines.
    const QRect wrapped = QFontMetrics(font).boundingRect(QRect(0, 0, int(plateWidth) - 2 * kPlateTextInset, 0),
                                                          Qt::AlignCenter | Qt::TextWordWrap, title);
    // At least the plate's own height, but never beyond the item's least spaces (nor below nothing
    // in an item too low for them).
    const double roomForPlate = std::max(0.0, item.height() - 2 * kPlateMinimumSpace);
    // In an item 64 high the room is 56: a wrapped text height of 17 gives 23 and is raised to 28,
    // 34 gives 40, and 68 gives 74 and is cut to 56.
    const double plateHeight = std::min(std::max(double(wrapped.height() + kPlateTextInset), kPlateHeight), roomForPlate);
    return fromLeading(item, c.smallTitleBackLeading, (item.height() - plateHeight) / 2, plateWidth, plateHeight);
}
