/*
 * Fills a popover with a fixed grid of palette swatches and hands the picked colour to a callback.
 * The grid is built once in the constructor; each show replaces the current colour and the
 * callback, then clears the old selection. mInitialized separates the selection made by the code
 * from one made by the user: while it is false, selectDidChange() reports nothing.
 */
#include "KRSelectionColorViewController.h"

#include "KRBaseCollectionViewController.h"
#include "KRColorPalette.h"

#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kPaletteRows = 12;
constexpr char kPaletteColumns[] = "ABCDEFG";
const QColor kBorderColor = QColor(0xD5, 0xD5, 0xD5);

}  // namespace

KRCollectionColorItem::KRCollectionColorItem(QObject* parent)
    : KRBaseCollectionViewItem(parent)
{
    setItemSize(QSize(22, 22));
}

double KRCollectionColorItem::highlightCornerRadius(const QSize&) const
{
    return 0;
}

void KRCollectionColorItem::paintContent(QPainter* painter, const QRect& rect, const KRBaseCollectionViewItemSet& itemSet,
                                         const QStyleOptionViewItem& option) const
{
    // Leaves a margin of 3 on each side for the hover frame: a cell of 22 by 22 holds a swatch of
    // 16 by 16.
    const QRect swatch = rect.adjusted(3, 3, -3, -3);
    painter->fillRect(swatch, itemSet.objectInfo.value<QColor>());
    painter->setPen(KRColorPalette::colorWithName(QStringLiteral("A1")).toQColor());
    // drawRect() with a pen one pixel wide reaches one pixel past the rectangle's width and
    // height, so it is shrunk to keep the border on the swatch.
    painter->drawRect(swatch.adjusted(0, 0, -1, -1));
    if (option.state & QStyle::State_MouseOver) {
        painter->setPen(kBorderColor);
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

KRSelectionColorViewController::KRSelectionColorViewController(QWidget* parent)
    : KRPopoverViewController(parent)
    , mCollectionController(new KRBaseCollectionViewController(new KRCollectionColorItem, this))
{
    changeBehavior(BehaviorTransient);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(mCollectionController);
    mCollectionController->setBackgroundColor(Qt::transparent);
    mCollectionController->changeItemSizeWithSize(QSize(22, 22));
    mCollectionController->collectionView()->setMouseTracking(true);
    mCollectionController->collectionView()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mCollectionController->collectionView()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Seven columns of cells: one palette row per grid row.
    setFixedSize(7 * 26 + 8 + 4, kPaletteRows * 26 + 8 + 4);

    KRCollectionViewItemSets content;
    for (const QColor& color : paletteColors()) {
        auto itemSet = std::make_shared<KRBaseCollectionViewItemSet>();
        itemSet->objectInfo = color;
        content.append(itemSet);
    }
    mCollectionController->updateContent(content);
    // Connected after the content is set, so filling the grid cannot call selectDidChange().
    connect(mCollectionController, &KRBaseCollectionViewController::selectDidChange, this,
            &KRSelectionColorViewController::selectDidChange);
}

// Goes row by row: A1, B1 to G1, then A2. The constructor fills the cells from this list and
// showPopoverFromView() looks up an index in it, so both depend on the same order.
QList<QColor> KRSelectionColorViewController::paletteColors()
{
    QList<QColor> colors;
    for (int row = 1; row <= kPaletteRows; ++row) {
        for (const char* column = kPaletteColumns; *column; ++column)
            colors.append(KRColorPalette::colorWithName(QStringLiteral("%1%2").arg(QLatin1Char(*column)).arg(row)).toQColor());
    }
    return colors;
}

void KRSelectionColorViewController::showPopoverFromView(QWidget* view, const std::optional<QColor>& selectColor,
                                                         std::function<void(const QColor&)> didSelected)
{
    mSelectColor = selectColor;
    mDidSelected = std::move(didSelected);
    // Has to be false before deselectAll(), so that neither clearing nor restoring a selection
    // counts as a pick.
    mInitialized = false;
    mCollectionController->deselectAll();
    showPopoverToView(view);
    if (!mSelectColor) {
        mInitialized = true;
        return;
    }
    // Runs once control is back in the event loop, after the popover has been shown. With this as
    // context object, the call is dropped if the controller is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // QColor's comparison includes the alpha and the colour model, so a colour that looks the
        // same may not be found; index 0 is then selected.
        const qsizetype found = paletteColors().indexOf(*mSelectColor);
        mCollectionController->selectItemAtIndex(found < 0 ? 0 : int(found));
        mInitialized = true;
    });
}

void KRSelectionColorViewController::selectDidChange(const QList<int>& indexes)
{
    // An empty list comes from a cleared selection and carries no colour to read.
    if (indexes.isEmpty() || !mInitialized)
        return;
    const KRCollectionViewItemSets& content = mCollectionController->content();
    const QColor color = content.at(indexes.first())->objectInfo.value<QColor>();
    if (mDidSelected) {
        // The callback runs before the popover closes, so popoverViewDidClose() comes after the
        // pick has been delivered. Without a callback the popover stays open.
        mDidSelected(color);
        closePopover();
    }
}
