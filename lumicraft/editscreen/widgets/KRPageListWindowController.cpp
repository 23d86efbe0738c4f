/*
 * Lets the user reorder and remove pages on a copied list and writes the result to the page and
 * edit managers only on OK. The list is copied, but its KRPageData objects are shared with the
 * page manager. mSelectedPageIndex counts from 0 while the page numbers in the spreads count from
 * 1. A click first marks a side in spreadSideClicked(), then collectionSelectDidChange() turns
 * that mark into the index, and updateSelection() sets the flags of all spreads from the index.
 * Each move or removal rebuilds the spreads from the list.
 */
#include "KRPageListWindowController.h"

#include "KRBaseCollectionViewController.h"
#include "KREditDataManager.h"
#include "KRLocalization.h"
#include "KRPageDataManager.h"
#include "KRPageListCollectionViewItem.h"
#include "KRPageListCollectionViewItemSet.h"
#include "KRScaleSlider.h"
#include "KRTemplatePaperSizeObject.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QNativeGestureEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
// The thumbnail scale in percent, and the step of its buttons.
constexpr qlonglong kMinScalePercent = 50;
constexpr qlonglong kMaxScalePercent = 200;
constexpr qlonglong kScaleStepPercent = 10;
// The sheet's first size.
constexpr QSize kSheetSize(900, 620);
}  // namespace

KRPageListWindowController::KRPageListWindowController(QObject* parent)
    : KRBaseWindowController(parent)
{
    setWindowTitle(QStringLiteral("page_list_title"));
}

KRPageListWindowController::~KRPageListWindowController() = default;

void KRPageListWindowController::showPageList(std::function<void(bool ok)> completion)
{
    const KRPageDataManager& pages = KRPageDataManager::sharedManager();
    mPageDataList = pages.pageDataList();
    // With no current page, a negative index, the selection starts at the first page. List and
    // index are set before the sheet begins because windowDidLoad() builds the spreads from them.
    mSelectedPageIndex = std::max<qint64>(pages.currentPageIndex(), 0);
    beginModalSheet([completion](KRModalResponse response) {
        if (completion)
            completion(response == KRModalResponse::ok);
    });
}

void KRPageListWindowController::setupWindow(QDialog* window)
{
    window->resize(kSheetSize);
    auto* layout = new QVBoxLayout(window);
    mSpreadItem = new KRPageListCollectionViewItem;
    mCollection = new KRBaseCollectionViewController(mSpreadItem, window);
    layout->addWidget(mCollection, 1);

    auto* controls = new QHBoxLayout;
    mPageForwordButton = new QPushButton(KRLocalizedString(QStringLiteral("page_list_forward")), window);
    mPageBackButton = new QPushButton(KRLocalizedString(QStringLiteral("page_list_back")), window);
    mPageRemoveButton = new QPushButton(KRLocalizedString(QStringLiteral("page_list_remove")), window);
    mScaleSlider = new KRScaleSlider(window);
    mScaleSlider->setMin(kMinScalePercent);
    mScaleSlider->setMax(kMaxScalePercent);
    mScaleSlider->setChangeValue(kScaleStepPercent);
    mScaleSlider->awakeFromNib();
    mScaleSlider->setMaximumWidth(220);
    auto* cancel = new QPushButton(KRLocalizedString(QStringLiteral("cancel")), window);
    auto* ok = new QPushButton(KRLocalizedString(QStringLiteral("ok")), window);
    ok->setDefault(true);
    for (QWidget* control : QList<QWidget*>{mPageForwordButton, mPageBackButton, mPageRemoveButton, mScaleSlider})
        controls->addWidget(control);
    controls->addStretch(1);
    controls->addWidget(cancel);
    controls->addWidget(ok);
    layout->addLayout(controls);

    connect(mPageForwordButton, &QPushButton::clicked, this, &KRPageListWindowController::pageForwordButtonDidClick);
    connect(mPageBackButton, &QPushButton::clicked, this, &KRPageListWindowController::pageBackButtonDidClick);
    connect(mPageRemoveButton, &QPushButton::clicked, this, &KRPageListWindowController::pageRemoveButtonDidClick);
    connect(ok, &QPushButton::clicked, this, &KRPageListWindowController::okButtonDidClick);
    connect(cancel, &QPushButton::clicked, this, &KRPageListWindowController::cancelButtonDidClick);
    // Pinch gestures that arrive at the window are picked up in eventFilter().
    window->installEventFilter(this);
}

void KRPageListWindowController::windowDidLoad()
{
    // Starts from the flag already set for the book, so that OK after no change doesn't clear
    // earlier edits.
    mIsEdited = KREditDataManager::sharedManager().isEdited();
    mCollection->setBackgroundColor(QColor::fromRgbF(0.7f, 0.7f, 0.7f, 1.0f));
    // Mouse events have to reach mSpreadItem, since the selection signal gives only a row and not
    // the side of the spread.
    mCollection->setNotifyMouseEventsDirectToItem(true);
    mCollection->collectionView()->setSelectionMode(QAbstractItemView::SingleSelection);
    mSpreadItem->setView(mCollection->collectionView());
    mSpreadItem->sideClicked
        = [this](const KRPageListCollectionViewItemSet& spread, int side) { spreadSideClicked(spread, side); };
    connect(mCollection, &KRBaseCollectionViewController::selectDidChange, this,
            &KRPageListWindowController::collectionSelectDidChange);
    connect(mScaleSlider, &KRScaleSlider::changeScale, this, [this](double) { updateCollectionViewItemSize(); });
    updatePageListCollectionView();
    mScaleSlider->setScale(1.0);
    // Sizes the items at once, whether or not setScale() emitted changeScale.
    updateCollectionViewItemSize();
}

// Odd positions go right and close a spread, even ones go left and wait for the next page. Five
// pages give (0,1), (2,3), (4,5); four give (0,1), (2,3), (4,0), where the last left page is added
// without a partner; zero pages give an empty list.
QList<std::pair<quint64, quint64>> KRPageListWindowController::pageSetList(qsizetype count)
{
    QList<std::pair<quint64, quint64>> spreads;
    std::pair<quint64, quint64> spread{0, 0};
    for (qsizetype position = 1; position <= count; ++position) {
        if (position % 2 == 1) {
            spread.second = quint64(position);
            spreads.append(spread);
            spread = {0, 0};
        } else {
            spread.first = quint64(position);
            if (position == count)
                spreads.append(spread);
        }
    }
    return spreads;
}

// Adds the same margins that the spread item's painter takes off again, so the two must stay in
// step. At scale 1 portrait gives 2 * 110 + 40 = 260 by 156.035 + 50 = 206.035, landscape 390 by
// 173.375.
QSizeF KRPageListWindowController::itemSizeWithScale(double scale, bool isVerticalLayout)
{
    const double width = isVerticalLayout ? kPortraitBaseWidth : kLandscapeBaseWidth;
    const double heightScale = isVerticalLayout ? kPortraitHeightScale : kLandscapeHeightScale;
    return {2 * width * scale + 2 * KRPageListCollectionViewItem::kSideMargin,
            width * scale * heightScale + KRPageListCollectionViewItem::kTopMargin + KRPageListCollectionViewItem::kTitleHeight
                + KRPageListCollectionViewItem::kSideMargin};
}

// The first page speaks for the whole list; with no page, no record or no layout, portrait is
// assumed.
bool KRPageListWindowController::isVerticalLayout() const
{
    if (mPageDataList.isEmpty())
        return true;
    const auto record = mPageDataList.first()->templateInfo();
    const auto layout = record ? record->editedPaperSize() : nullptr;
    return !layout || layout->orientation() == KROrientation::portrait;
}

QSizeF KRPageListWindowController::itemSize() const
{
    return itemSizeWithScale(mScaleSlider ? mScaleSlider->scale() : 1.0, isVerticalLayout());
}

void KRPageListWindowController::updateCollectionViewItemSize()
{
    const QSizeF size = itemSize();
    // Rounding up keeps the pages from getting less room than computed: a height of 206.035
    // becomes 207.
    mCollection->changeItemSizeWithSize(QSize(int(std::ceil(size.width())), int(std::ceil(size.height()))));
}

void KRPageListWindowController::updatePageListCollectionView()
{
    mSpreads.clear();
    KRCollectionViewItemSets content;
    for (const auto& [left, right] : pageSetList(mPageDataList.size())) {
        auto spread = std::make_shared<KRPageListCollectionViewItemSet>();
        if (left != 0) {
            spread->leftPageNumber = left;
            // Page numbers start at 1 and list positions at 0, hence the subtraction; the check
            // for 0 before it keeps the position from becoming -1.
            spread->leftPageThumbnail = mPageDataList.at(qsizetype(left) - 1)->pageThumbnail();
        }
        if (right != 0) {
            spread->rightPageNumber = right;
            spread->rightPageThumbnail = mPageDataList.at(qsizetype(right) - 1)->pageThumbnail();
        }
        // mSpreads and the list's content get the same spread objects, so flags set through
        // mSpreads reach the painter, and spreadSideClicked() can find a spread by its address.
        mSpreads.append(spread);
        content.append(spread);
    }
    // Drops the row selection made for the old content. An empty selection reported from here is
    // ignored by collectionSelectDidChange(), so the selected page stays.
    mCollection->deselectAll();
    mCollection->updateContent(content);
    updateSelection();
}

// The spread arrives as const, so its address is looked up in mSpreads to get the object that may
// be changed. Only the flags are set here; the index follows in collectionSelectDidChange().
// SideNone leaves the flags as they are.
void KRPageListWindowController::spreadSideClicked(const KRPageListCollectionViewItemSet& spread, int side)
{
    for (const auto& listed : std::as_const(mSpreads)) {
        if (listed.get() != &spread)
            continue;
        if (side == KRPageListCollectionViewItem::SideLeft) {
            listed->setLeftPageSelect(true);
            listed->setRightPageSelect(false);
        } else if (side == KRPageListCollectionViewItem::SideRight) {
            listed->setRightPageSelect(true);
            listed->setLeftPageSelect(false);
        }
    }
}

// Relies on the clicked side being marked before the selection signal comes. If neither side is
// marked, as after a click in the margin of another spread, the index stays and updateSelection()
// shows the old page again.
void KRPageListWindowController::collectionSelectDidChange(const QList<int>& indexes)
{
    if (indexes.isEmpty() || indexes.first() >= mSpreads.size())
        return;
    const auto& spread = mSpreads.at(indexes.first());
    if (spread->leftPageSelect)
        mSelectedPageIndex = qsizetype(spread->leftPageNumber) - 1;
    else if (spread->rightPageSelect)
        mSelectedPageIndex = qsizetype(spread->rightPageNumber) - 1;
    updateSelection();
}

void KRPageListWindowController::updateSelection()
{
    // Index 2 looks for number 3, which is the right side of spread (2,3); every other side is
    // cleared in the same pass, so one page at most is marked.
    const quint64 selected = quint64(mSelectedPageIndex + 1);
    for (qsizetype row = 0; row < mSpreads.size(); ++row) {
        const auto& spread = mSpreads.at(row);
        spread->setLeftPageSelect(spread->leftPageNumber == selected);
        spread->setRightPageSelect(spread->rightPageNumber == selected);
        if (spread->leftPageSelect || spread->rightPageSelect)
            mCollection->collectionView()->scrollTo(mCollection->collectionView()->model()->index(int(row), 0));
    }
    // The flags change inside the spread objects, so the repaint is requested explicitly.
    mCollection->collectionView()->viewport()->update();
    updateControls();
}

// The first page can't move to the front, the last can't move to the back, and the only page can't
// be removed. With five pages and index 4, forward and remove are on and back is off.
void KRPageListWindowController::updateControls()
{
    const qsizetype count = mPageDataList.size();
    mPageForwordButton->setEnabled(mSelectedPageIndex != 0);
    mPageBackButton->setEnabled(mSelectedPageIndex < count - 1);
    mPageRemoveButton->setEnabled(count > 1);
}

void KRPageListWindowController::selectPageOrderChange(bool forward)
{
    const qsizetype count = mPageDataList.size();
    if (count == 0 || mSelectedPageIndex < 0 || mSelectedPageIndex >= count)
        return;
    // Forward means a lower index. With pages A, B, C and C selected, forward gives A, C, B and
    // index 1, so the selection stays with the moved page; the clamp keeps the swap inside the
    // list.
    const qsizetype moved = std::clamp<qsizetype>(mSelectedPageIndex + (forward ? -1 : 1), 0, count - 1);
    mPageDataList.swapItemsAt(mSelectedPageIndex, moved);
    mSelectedPageIndex = moved;
    updatePageListCollectionView();
    mIsEdited = true;
}

void KRPageListWindowController::selectedPageRemove()
{
    if (mSelectedPageIndex < 0 || mSelectedPageIndex >= mPageDataList.size())
        return;
    mPageDataList.removeAt(mSelectedPageIndex);
    // The index normally stays and so selects the page that followed the removed one. After
    // removing the last of five pages, index 4 is out of range and becomes 3.
    if (mSelectedPageIndex >= mPageDataList.size())
        mSelectedPageIndex = mPageDataList.size() - 1;
    updatePageListCollectionView();
    mIsEdited = true;
}

void KRPageListWindowController::okButtonDidClick()
{
    KRPageDataManager& pages = KRPageDataManager::sharedManager();
    // The new list has to go in before the current page is set, because the index refers to the
    // new order.
    pages.updatePaggeListWithNewPageList(mPageDataList);
    pages.changeCurrentPageWithIndex(mSelectedPageIndex);
    KREditDataManager::sharedManager().setIsEdited(mIsEdited);
    endModalSheet(KRModalResponse::ok);
}

void KRPageListWindowController::cancelButtonDidClick()
{
    // The managers are left untouched; the next showPageList() overwrites the working copy.
    endModalSheet(KRModalResponse::cancel);
}

void KRPageListWindowController::magnifyWithMagnification(double magnification)
{
    // The magnification is added, not multiplied: scale 1.0 with 0.25 gives 1.25, held between the
    // slider's limits.
    mScaleSlider->setScale(
        std::clamp(mScaleSlider->scale() + magnification, mScaleSlider->minScale(), mScaleSlider->maxScale()));
}

bool KRPageListWindowController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::NativeGesture) {
        // The event type guarantees the class, so a static cast is enough. The gesture isn't
        // consumed here; the base class decides what happens to it.
        const auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture)
            magnifyWithMagnification(gesture->value());
    }
    return KRBaseWindowController::eventFilter(watched, event);
}
