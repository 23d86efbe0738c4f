/*
 * Draws one tab of a strip and does the text measuring behind it. One title font serves
 * throughout: widthForTitles measures with it, shownTitle elides with it, and paintContent draws
 * what shownTitle returns. Both measuring methods take the same inset off each side, so a tab as
 * wide as widthForTitles says shows its titles uncut.
 */
#include "KREditManuTabCollectionViewItem.h"

#include "KRUtil.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {
const QColor tabHighlightColor(242, 246, 252);
const QColor selectedBarColor = QColor::fromRgbF(3 / 255.0, 176 / 255.0, 252 / 255.0, 0.6);
const QColor selectedTitleColor(88, 165, 214);
const QColor titleColor(76, 76, 76);
const QColor outlineColor(211, 211, 211);
constexpr double outlineCornerRadius = 5.0;
constexpr int selectedBarHeight = 3;
constexpr double titlePointSize = 11.0;
// Space between the title and the tab's sides.
constexpr int titleInset = 6;

QFont titleFont(const QFont& stripFont)
{
    QFont font = stripFont;
    if (!KRUtil::isJapanese())
        font.setPointSizeF(titlePointSize);
    return font;
}
}  // namespace

int KREditManuTabCollectionViewItem::widthForTitles(const QStringList& titles, const QFont& stripFont, int minimumWidth)
{
    // Measured unrounded, as the title is drawn: a rounded width may cut it by a fraction of a pixel.
    const QFontMetricsF metrics(titleFont(stripFont));
    int width = minimumWidth;
    // The widest title decides. A title 70.2 wide rounds up to 71 and takes 6 on each side, giving
    // 83; shownTitle then has 83 - 12 = 71 to fit it in.
    for (const QString& title : titles)
        width = std::max(width, int(std::ceil(metrics.horizontalAdvance(title))) + 2 * titleInset);
    return width;
}

KREditManuTabCollectionViewItem::ShownTitle KREditManuTabCollectionViewItem::shownTitle(const QString& title,
                                                                                        const QFont& stripFont, int tabWidth)
{
    const QFont font = titleFont(stripFont);
    return {font, QFontMetricsF(font).elidedText(title, Qt::ElideRight, tabWidth - 2 * titleInset)};
}

KREditManuTabCollectionViewItem::KREditManuTabCollectionViewItem(QObject* parent)
    : KRBaseCollectionViewItem(parent)
{
    setHighlightColor(tabHighlightColor);
}

void KREditManuTabCollectionViewItem::paintContent(QPainter* painter, const QRect& rect,
                                                   const KRBaseCollectionViewItemSet& itemSet,
                                                   const QStyleOptionViewItem& option) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const QRectF frame(rect);
    const double r = outlineCornerRadius;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    // The outline: up the left edge into the top-left corner, along the top, down the right edge.
    QPainterPath outline;
    // The half-pixel shifts put the 1-wide pen on pixel centres, so antialiasing doesn't smear the
    // straight edges over two pixels. QRectF::right() is the true edge, unlike QRect::right(),
    // which is one less.
    outline.moveTo(frame.left() + 0.5, frame.bottom());
    outline.lineTo(frame.left() + 0.5, frame.top() + r + 0.5);
    outline.arcTo(QRectF(frame.left() + 0.5, frame.top() + 0.5, 2 * r, 2 * r), 180, -90);
    outline.lineTo(frame.right() - r - 0.5, frame.top() + 0.5);
    outline.arcTo(QRectF(frame.right() - 2 * r - 0.5, frame.top() + 0.5, 2 * r, 2 * r), 90, -90);
    outline.lineTo(frame.right() - 0.5, frame.bottom());
    painter->setPen(QPen(outlineColor, 1));
    painter->drawPath(outline);

    // QRect::bottom() is the last row inside the rectangle, hence the + 1: with rows 0 to 29 the
    // bar fills 27 to 29.
    if (selected)
        painter->fillRect(QRect(rect.left(), rect.bottom() - selectedBarHeight + 1, rect.width(), selectedBarHeight),
                          selectedBarColor);
    else
        painter->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), outlineColor);

    painter->setPen(selected ? selectedTitleColor : titleColor);
    const ShownTitle title = shownTitle(itemSet.title, option.font, rect.width());
    painter->setFont(title.font);
    // The bar's height is left out below the title in either state, so selecting a tab doesn't
    // move its text.
    painter->drawText(rect.adjusted(titleInset, 0, -titleInset, -selectedBarHeight), Qt::AlignCenter, title.text);
    painter->restore();
}
