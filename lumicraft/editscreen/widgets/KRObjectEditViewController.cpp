/*
 * Hosts one inspector at a time below a strip of tabs. setEditViewType drops the old inspector,
 * makes the new one and lets showInspector load it and fill the strip from its categories; a tab
 * selection then goes back to the inspector through didChangeTab. The host is also the inspector's
 * delegate and passes its reports on to its own delegate, if there is one. The arrow buttons and
 * the strip's scroll bar work on the same scroll position, from which the arrows' enabled state is
 * worked out.
 */
#include "KRObjectEditViewController.h"

#include "KRBackgroundSelectionViewController.h"
#include "KRBaseCollectionViewController.h"
#include "KRCardSettingViewController.h"
#include "KRDiscSettingViewController.h"
#include "KREditManuTabCollectionViewItem.h"
#include "KREditOperation.h"
#include "KRLayoutEditViewController.h"
#include "KRPhotoEditViewController.h"
#include "KRShapeEditViewController.h"
#include "KRStampEditViewController.h"
#include "KRStampSelectionViewController.h"
#include "KRStandardEditViewController.h"
#include "KRTextEditViewController.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// buildTabStrip has to run before the strip is laid out and before the closing updates, since
// these use mTabCollection and the scroll bar setting it finds.
KRObjectEditViewController::KRObjectEditViewController(QWidget* parent)
    : KRBaseViewController(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    mTabSelectView = new QWidget(this);
    auto* stripLayout = new QHBoxLayout(mTabSelectView);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->setSpacing(0);
    mTabSelectLeftButton = new QToolButton(mTabSelectView);
    mTabSelectLeftButton->setArrowType(Qt::LeftArrow);
    mTabSelectLeftButton->setAutoRaise(true);
    mTabSelectRightButton = new QToolButton(mTabSelectView);
    mTabSelectRightButton->setArrowType(Qt::RightArrow);
    mTabSelectRightButton->setAutoRaise(true);
    mCloseButton = new QToolButton(mTabSelectView);
    mCloseButton->setAutoRaise(true);
    buildTabStrip();
    stripLayout->addWidget(mTabSelectLeftButton);
    stripLayout->addWidget(mTabCollection, 1);
    stripLayout->addWidget(mTabSelectRightButton);
    stripLayout->addWidget(mCloseButton);
    layout->addWidget(mTabSelectView);

    mEditView = new QWidget(this);
    mEditViewLayout = new QVBoxLayout(mEditView);
    mEditViewLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mEditView, 1);

    // Right to left, the column closes toward the page: the close button shows a forward arrow.
    mCloseButton->setIcon(style()->standardIcon(
        QApplication::layoutDirection() == Qt::RightToLeft ? QStyle::SP_ArrowForward : QStyle::SP_TitleBarCloseButton));
    connect(mTabSelectLeftButton, &QToolButton::clicked, this, [this] { categoryHorizontalScroll(true); });
    connect(mTabSelectRightButton, &QToolButton::clicked, this, [this] { categoryHorizontalScroll(false); });
    connect(mCloseButton, &QToolButton::clicked, this, &KRObjectEditViewController::closeDidClick);

    // Width 0 keeps the arrows in the layout but out of sight until an inspector with scrolling
    // tabs comes.
    mTabSelectLeftButton->setFixedWidth(0);
    mTabSelectRightButton->setFixedWidth(0);
    updateTabSelectViewStyle();
    updateCategorySelectControls();
}

KRObjectEditViewController::~KRObjectEditViewController() = default;

void KRObjectEditViewController::buildTabStrip()
{
    mTabCollection = new KRBaseCollectionViewController(new KREditManuTabCollectionViewItem, mTabSelectView);
    mTabCollection->setBackgroundColor(Qt::transparent);
    KRCollectionView* strip = mTabCollection->collectionView();
    strip->setFlow(QListView::LeftToRight);
    strip->setWrapping(false);
    strip->setSpacing(0);
    strip->setFrameShape(QFrame::NoFrame);
    // Scroll positions are then pixels, as categoryHorizontalScroll needs when it adds a tab's
    // width to them.
    strip->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabWidth(tabItemWidth);
    // Transient bars lie over the content and fade out, so the strip needs no extra height for
    // them.
    mTransientScrollBars = strip->style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, strip) != 0;

    connect(mTabCollection, &KRBaseCollectionViewController::selectDidChange, this,
            &KRObjectEditViewController::tabSelectionDidChange);
    // The value changes with scrolling, the range when the tabs or the strip's width change;
    // either can turn an arrow on or off.
    connect(strip->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &KRObjectEditViewController::updateCategorySelectControls);
    connect(strip->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            &KRObjectEditViewController::updateCategorySelectControls);
}

// The inspector is made without a parent and gets one when showInspector adds it to the layout.
// Types without an inspector, none among them, give null.
KRObjectEditViewBaseController* KRObjectEditViewController::makeInspector(KRInspectorType type)
{
    switch (type) {
    case KRInspectorType::standardEdit: return new KRStandardEditViewController;
    case KRInspectorType::photoEdit: return new KRPhotoEditViewController;
    case KRInspectorType::stampSelection: return new KRStampSelectionViewController;
    case KRInspectorType::stampEdit: return new KRStampEditViewController;
    case KRInspectorType::textEdit: return new KRTextEditViewController;
    case KRInspectorType::backgroundSelection: return new KRBackgroundSelectionViewController;
    case KRInspectorType::shapeEdit: return new KRShapeEditViewController;
    case KRInspectorType::layoutEdit: return new KRLayoutEditViewController;
    case KRInspectorType::discSetting: {
        auto* pane = new KRDiscSettingViewController;
        // With the pane as context, the connection ends when the pane is deleted.
        connect(pane, &KRDiscSettingViewController::settingsDidChange, pane,
                [] { KREditOperation::sharedOperation().updateDiscSettings(); });
        return pane;
    }
    case KRInspectorType::cardSetting: {
        auto* pane = new KRCardSettingViewController;
        connect(pane, &KRCardSettingViewController::settingsDidChange, pane,
                [] { KREditOperation::sharedOperation().updateCardSetting(); });
        return pane;
    }
    default: return nullptr;
    }
}

// Giving the current type again is not a no-op: the inspector is rebuilt and so reads the template
// afresh. A type without an inspector leaves the column empty and is kept as none.
void KRObjectEditViewController::setEditViewType(KRInspectorType type)
{
    if (mInspector) {
        mInspector->hide();
        mEditViewLayout->removeWidget(mInspector);
        mInspector->setParent(nullptr);
        // Deferred: the old inspector may be the sender of the report that changes the type.
        mInspector->deleteLater();
        mInspector = nullptr;
        // Ends any field editing of the old inspector.
        if (QWidget* focused = window()->focusWidget())
            focused->clearFocus();
    }
    // mInspector is null at this point, so a selection report caused by emptying the strip is
    // dropped in tabSelectionDidChange.
    mTabCollection->updateContent({});
    mInspector = makeInspector(type);
    if (!mInspector) {
        mEditViewType = KRInspectorType::none;
        return;
    }
    mEditViewType = type;
    showInspector();
    // Comes after the new inspector is in place, because the strip's height depends on its
    // tabScrollSupport.
    updateTabSelectViewStyle();
}

// The order matters: an inspector may read its template while loading, as the layout inspector
// does to choose its groups, and the tabs are asked for only once it is loaded.
void KRObjectEditViewController::showInspector()
{
    mInspector->setTemplateInfo(mTemplateInfo);
    mInspector->setDelegate(this);
    // Made now that it knows its template and delegate.
    mInspector->loadView();
    mEditViewLayout->addWidget(mInspector);
    mInspector->show();

    const KRCollectionViewItemSets tabs = mInspector->categoryList();
    // Every tab is as wide as the widest title needs, so that each title shows whole and each arrow
    // press moves one tab.
    QStringList titles;
    for (const auto& tab : tabs)
        titles << tab->title;
    setTabWidth(
        KREditManuTabCollectionViewItem::widthForTitles(titles, mTabCollection->collectionView()->font(), tabItemWidth));
    mTabCollection->updateContent(tabs);
    const int arrowWidth = mInspector->tabScrollSupport() ? tabArrowWidth : 0;
    mTabSelectLeftButton->setFixedWidth(arrowWidth);
    mTabSelectRightButton->setFixedWidth(arrowWidth);
    // Where bars are transient none is shown, and the arrows do the scrolling.
    mTabCollection->collectionView()->setHorizontalScrollBarPolicy(
        mInspector->tabScrollSupport() && !mTransientScrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);

    // The first tab is selected once control is back in the event loop, and the inspector may have
    // been replaced by then. If the type is set to photoEdit and at once to textEdit, the first
    // timer finds its inspector deleted or no longer current and does nothing; the second selects
    // the tab.
    QPointer<KRObjectEditViewBaseController> shown = mInspector;
    QTimer::singleShot(0, this, [this, shown] {
        if (!shown || shown != mInspector)
            return;
        mTabCollection->selectItemAtIndex(0);
        updateCategorySelectControls();
    });
}

int KRObjectEditViewController::tabSelectHeight() const
{
    return mTabSelectView->height();
}

// Item size and grid size are set together; the grid's width is also the distance an arrow press
// scrolls.
void KRObjectEditViewController::setTabWidth(int width)
{
    mTabCollection->changeItemSizeWithSize(QSize(width, tabItemHeight));
    mTabCollection->collectionView()->setGridSize(QSize(width, tabItemHeight));
}

// Extra height is given only for a scroll bar that takes up room of its own.
void KRObjectEditViewController::updateTabSelectViewStyle()
{
    const bool scrolls = mInspector && mInspector->tabScrollSupport();
    mTabSelectView->setFixedHeight(scrolls && !mTransientScrollBars ? tabStripHeightWithScrollBar : tabItemHeight);
}

// An empty selection, or an index past the current content, is ignored. The inspector changes its
// tab first, then the strip scrolls to the chosen one.
void KRObjectEditViewController::tabSelectionDidChange(const QList<int>& indexes)
{
    if (indexes.isEmpty() || !mInspector)
        return;
    const KRCollectionViewItemSets& content = mTabCollection->content();
    if (indexes.first() >= content.size())
        return;
    mInspector->didChangeTab(content.at(indexes.first()));
    mTabCollection->collectionView()->scrollToItemIndex(indexes.first());
}

// Moves by one tab and stops at the ends. With tabs of 80, a view of 200 and a scroll maximum of
// 100, the content is 300 wide: from 60, right would give 140, but 140 + 200 passes 300, so it
// stops at 100; left gives max(0, -20), which is 0.
void KRObjectEditViewController::categoryHorizontalScroll(bool left)
{
    QScrollBar* bar = mTabCollection->collectionView()->horizontalScrollBar();
    const int tabWidth = mTabCollection->collectionView()->gridSize().width();
    const int x = bar->value();
    const int boundsWidth = mTabCollection->collectionView()->viewport()->width();
    const int documentWidth = bar->maximum() + boundsWidth;
    int scrolled;
    if (left) {
        scrolled = std::max(0, x - tabWidth);
    } else {
        scrolled = x + tabWidth;
        if (documentWidth < scrolled + boundsWidth)
            scrolled = documentWidth - boundsWidth;
    }
    bar->setValue(scrolled);
    updateCategorySelectControls();
}

// An arrow is enabled only while there is content beyond its edge. With a maximum of 100 and a
// view of 200, position 100 turns the right arrow off, as 300 is not more than 100 + 200.
void KRObjectEditViewController::updateCategorySelectControls()
{
    const QScrollBar* bar = mTabCollection->collectionView()->horizontalScrollBar();
    const int x = bar->value();
    const int boundsWidth = mTabCollection->collectionView()->viewport()->width();
    const int documentWidth = bar->maximum() + boundsWidth;
    mTabSelectLeftButton->setEnabled(x > 0);
    mTabSelectRightButton->setEnabled(documentWidth > x + boundsWidth);
}

// The inspector is taken down before the delegate is told, so the delegate finds the type already
// none.
void KRObjectEditViewController::closeDidClick()
{
    setEditViewType(KRInspectorType::none);
    if (mDelegate)
        mDelegate->objectEditDidClose();
}

// Called by the inspector from within its click handler. The delegate may answer by setting a new
// type, which is why setEditViewType defers the deletion.
void KRObjectEditViewController::orientationDidChange(quint64 orientation)
{
    if (mDelegate)
        mDelegate->orientationDidChange(orientation);
}

void KRObjectEditViewController::enableCardSelectDidChange(KRCardSelect selection)
{
    if (mDelegate)
        mDelegate->enableCardSelectDidChange(selection);
}

// The pattern is passed on as it comes, without a check for null.
void KRObjectEditViewController::backgroundDidChange(const std::shared_ptr<KRTemplateBackgroundPattern>& pattern)
{
    if (mDelegate)
        mDelegate->backgroundDidChange(pattern);
}
