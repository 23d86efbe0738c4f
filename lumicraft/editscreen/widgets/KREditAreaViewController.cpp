/*
 * Shows the edited page on a canvas between two rulers, with overlay views for the grid, the
 * selection and new objects above it, and passes events between the page, the shared object
 * operation and this view's delegate. A page comes in through replacePageWith. Changes of the
 * display scale, the scroll position or the canvas size all refresh the selection view and, while
 * it is open, the text editor. Selection and drag callbacks update the overlays, and selection
 * changes then go on to the delegate. Text editing hides the overlays until the editor's
 * completion brings them back.
 */
#include "KREditAreaViewController.h"

#include "KRAddNewObjectView.h"
#include "KRConfig.h"
#include "KRDiscContainment.h"
#include "KRDiskPage.h"
#include "KREditDataManager.h"
#include "KRIDCardPage.h"
#include "KRLocalization.h"
#include "KRMeasureView.h"
#include "KRObjectOperation.h"
#include "KROverEditAreaView.h"
#include "KRPage.h"
#include "KRPageData.h"
#include "KRPhotoFrame.h"
#include "KRPhotoFrameObject.h"
#include "KRSelectArea.h"
#include "KRSelectAreaView.h"
#include "KRSettings.h"
#include "KRSquareButton.h"
#include "KRStandardEditOperation.h"
#include "KRSwitchCardButton.h"
#include "KRTemplatePaperSizeObject.h"
#include "KRTextEditView.h"
#include "KRTextObject.h"
#include "KRTrackingView.h"
#include "KRUndoRedoData.h"
#include "KRUndoRedoManager.h"
#include "KRUtil.h"
#include "ViewEvent.h"
#include "ViewHostWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <typeinfo>

namespace {

// The canvas's background around the page.
const QColor kCanvasColor(230, 230, 230);
// Height of the information bar's header row.
constexpr int kInformationHeaderHeight = 22;
// Distance of the card switch from the canvas's top-right corner.
constexpr int kSwitchCardMargin = 8;

KRObjectOperation& operation()
{
    return KRObjectOperation::sharedOperation();
}

// The page host: the canvas's background under the page.
class KRCanvasBackView : public KRTrackingView
{
protected:
    void drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context) override
    {
        // Filled before the base class draws, so that its drawing stays on top of the background.
        painter.fillRect(rect, kCanvasColor);
        KRTrackingView::drawRect(painter, rect, context);
    }
};

}  // namespace

// Creates all views once and then registers this object as delegate of the two shared operations.
// The destructor has to take back those registrations.
KREditAreaViewController::KREditAreaViewController(QWidget* parent)
    : KRBaseViewController(parent)
    , mEditPageView(std::make_shared<KRCanvasBackView>())
    , mSelectAreaView(std::make_shared<KRSelectAreaView>())
    , mOverEditView(std::make_shared<KROverEditAreaView>())
    , mAddNewObjectView(std::make_shared<KRAddNewObjectView>())
    , mHorizontalMeasureView(std::make_shared<KRMeasureView>())
    , mVerticalMeasureView(std::make_shared<KRMeasureView>())
{
    // The information bar: a header row with the toggle, then the messages.
    mInformationHeaderView = new QWidget(this);
    mInformationHeaderView->setFixedHeight(kInformationHeaderHeight);
    mInformationToggleButton = new KRSquareButton(mInformationHeaderView);
    mInformationToggleButton->awakeFromNib();
    mInformationToggleButton->setText(QStringLiteral("i"));
    mInformationToggleButton->setToolTip(KRLocalizedString(QStringLiteral("edit_information_toggle_tooltip")));
    auto* headerLayout = new QHBoxLayout(mInformationHeaderView);
    headerLayout->setContentsMargins(4, 0, 4, 0);
    headerLayout->addStretch();
    headerLayout->addWidget(mInformationToggleButton);
    mInformationView = new QWidget(this);
    // The bar starts closed. From here on its height is changed through the animation's
    // valueChanged handler below.
    mInformationView->setFixedHeight(0);
    mInformationLabel = new QLabel(mInformationView);
    mInformationLabel->setWordWrap(true);
    auto* informationLayout = new QVBoxLayout(mInformationView);
    informationLayout->setContentsMargins(8, 0, 8, 0);
    informationLayout->addWidget(mInformationLabel);
    mInformationAnimation = new QVariantAnimation(this);
    mInformationAnimation->setDuration(kInformationAnimationMilliseconds);
    connect(mInformationAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& height) { mInformationView->setFixedHeight(height.toInt()); });
    connect(mInformationToggleButton, &QAbstractButton::clicked, this, [this] { infoToggleButtonDidClicked(); });

    // The rulers and the canvas.
    mHorizontalRulerHost = new ViewHostWidget(this);
    mHorizontalRulerHost->setRootView(mHorizontalMeasureView);
    mVerticalMeasureView->setIsVertical(true);
    mVerticalRulerHost = new ViewHostWidget(this);
    mVerticalRulerHost->setRootView(mVerticalMeasureView);
    mCanvasHost = new ViewHostWidget(this);
    mCanvasHost->setMouseTracking(true);
    mCanvasHost->setRootView(mEditPageView);
    mCanvasHost->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The back view fills every rectangle the canvas repaints, so the widgets below it are not
    // repainted with it (a drag would otherwise repaint the window's containers on every move).
    mCanvasHost->setAttribute(Qt::WA_OpaquePaintEvent);
    for (QWidget* host : {static_cast<QWidget*>(mHorizontalRulerHost), static_cast<QWidget*>(mVerticalRulerHost),
                          static_cast<QWidget*>(mCanvasHost)})
        host->installEventFilter(this);
    // The order of adding is the stacking order: grid overlay, selection, then the view for new
    // objects on top. replacePageWith puts the page below all three.
    mEditPageView->addSubview(mOverEditView);
    mEditPageView->addSubview(mSelectAreaView);
    mEditPageView->addSubview(mAddNewObjectView);
    mAddNewObjectView->setCursorHandler([this](Qt::CursorShape shape) { mCanvasHost->setCursor(shape); });

    auto* grid = new QGridLayout;
    // Row 0 and column 0 belong to the rulers. With no margins or spacing, rulers of thickness 0
    // leave the whole area to the canvas.
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(mHorizontalRulerHost, 0, 1);
    grid->addWidget(mVerticalRulerHost, 1, 0);
    grid->addWidget(mCanvasHost, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mInformationHeaderView);
    layout->addWidget(mInformationView);
    layout->addLayout(grid, 1);

    // The card switch floats over the canvas; the text editor covers everything.
    mSwitchCardButton = new KRSwitchCardButton(mCanvasHost);
    mSwitchCardButton->setImage(QImage(QStringLiteral(":/images/icon_card_front.svg")));
    mSwitchCardButton->setAlternate(QImage(QStringLiteral(":/images/icon_card_back.svg")));
    mSwitchCardButton->setFrontTabLocalizable(QStringLiteral("edit_card_front"));
    mSwitchCardButton->setBackTabLocalizable(QStringLiteral("edit_card_back"));
    mSwitchCardButton->setToolTipTabLocalizable(QStringLiteral("edit_card_switch_tooltip"));
    mSwitchCardButton->awakeFromNib();
    mSwitchCardButton->adjustSize();
    mTextEditView = new KRTextEditView(this);
    mTextEditView->setObjectHost(mCanvasHost);

    // What loading the interface does.
    mAddNewObjectView->setHidden(true);
    mTextEditView->hide();
    // Registered after the views are built, because the callbacks use them without null tests.
    KREditOperation::sharedOperation().setDelegate(this);
    operation().setDelegate(this);
    mSwitchCardButton->setDelegate(this);
    mEditPageView->setEventDelegate(this);
    initControls();
    updateRulerHidden();
    // Stays hidden until updateInformationLabel has a message to show.
    mInformationHeaderView->hide();
}

// The shared operations outlive this view, so they must forget it first. The page belongs to its
// page data and may live on too, so its delegate is cleared and it is taken off the canvas.
KREditAreaViewController::~KREditAreaViewController()
{
    KRObjectOperation::forgetDelegate(this);
    KREditOperation::sharedOperation().forgetDelegate(this);
    if (const std::shared_ptr<KRPage> page = currentPage()) {
        page->setDelegate(nullptr);
        page->removeFromSuperview();
    }
    // The host is a child widget and is deleted only after this class's members, so it lets go of
    // the view tree here.
    mCanvasHost->setRootView(nullptr);
}

void KREditAreaViewController::initControls()
{
    mSwitchCardButton->setVisible(KREditDataManager::sharedManager().isCardDuplexMode());
}

void KREditAreaViewController::tellDelegate(const std::function<void(KREditAreaViewControllerDelegate&)>& notice)
{
    // Without a delegate the notice is dropped, so callers need no test of their own.
    if (mDelegate)
        notice(*mDelegate);
}

// ------------------------------------------------------------------------------------ The page

std::shared_ptr<KRPage> KREditAreaViewController::currentPage() const
{
    // Null also while a page is still loading, even though its data is already set. Code that runs
    // during loading must use mLoadingPage, as rectInDisc does.
    if (!mCurrentPageData || !mCurrentPageData->isLoaded())
        return nullptr;
    return mCurrentPageData->pageView();
}

// Takes the old page off and, when pageData is given, puts the new one in its place and loads it.
// With null it stops after the old page has been cleared.
void KREditAreaViewController::replacePageWith(const std::shared_ptr<KRPageData>& pageData)
{
    // Comes first, while the old page's objects still exist, so that the selection is given up
    // before they go.
    operation().deselectAllObjects();
    if (const std::shared_ptr<KRPage> page = currentPage()) {
        page->setDelegate(nullptr);
        mCurrentPageData->clearPageView();
    }
    mOverEditView->setScrollView({});
    if (!pageData)
        return;
    mCurrentPageData = pageData;
    const std::shared_ptr<KRPage> page = pageData->pageView();
    page->setDelegate(this);
    // Inserting at the grid overlay's index puts the page directly below it, and so below the
    // selection and the new objects too.
    mEditPageView->insertSubview(page, mEditPageView->indexOfSubview(mOverEditView.get()));
    // Set only around loadPageView, because objects being read call back into this view before
    // currentPage can return their page.
    mLoadingPage = page;
    pageData->loadPageView();
    mLoadingPage.reset();
    mOverEditView->setScrollView(page);
}

// The page is rescaled before the overlays, which are placed by the objects' frames. Without a
// page the scale is only stored, and a later updatePageView applies it.
void KREditAreaViewController::setDisplayScale(double scale)
{
    mDisplayScale = scale;
    updatePageView();
    updateView();
}

void KREditAreaViewController::updatePageView()
{
    const std::shared_ptr<KRPage> page = currentPage();
    if (!page)
        return;
    page->setDisplayScale(mDisplayScale);
    // Read back after setDisplayScale, so the copied objects get the page's new scale. They are
    // kept by the object operation and are therefore resized separately.
    const double scale = page->previewScale();
    operation().enumerateCopyObjectsUsingBlock(
        [scale](const std::shared_ptr<KRObject>& object, bool&) { object->resizeWithPreviewScale(scale); });
}

double KREditAreaViewController::pagePreviewScale() const
{
    const std::shared_ptr<KRPage> page = currentPage();
    // Zero means that no page is loaded, so a caller must not divide by the result untested.
    return page ? page->previewScale() : 0.0;
}

void KREditAreaViewController::updateView()
{
    mSelectAreaView->updateView();
    // isHidden tells whether the editor itself was hidden. Unlike isVisible, it does not depend on
    // whether the window is shown.
    if (!mTextEditView->isHidden())
        mTextEditView->updateView();
}

void KREditAreaViewController::settingDidChange()
{
    if (const std::shared_ptr<KRPage> page = currentPage())
        page->settingDidChange();
    // The rulers and the grid belong to the view, not to the page, so they follow the settings
    // even when no page is loaded.
    updateRulerHidden();
    mOverEditView->setNeedsDisplay();
}

// Answers whether switching the outline moved any photo slot, by comparing the slots' printing
// frames from before and after.
bool KREditAreaViewController::changeDrawOutline(bool drawsOutline)
{
    const std::shared_ptr<KRPage> page = currentPage();
    if (!page)
        return false;
    // Reads the page anew on each call, so the same lambda gives both the old and the new frames.
    const auto slotFrames = [&page] {
        QList<QRectF> frames;
        for (const auto& slot : page->photoFrames())
            frames << slot->printingFrame();
        return frames;
    };
    const QList<QRectF> before = slotFrames();
    page->setDrawsOutline(drawsOutline);
    // QRectF compares approximately, so tiny rounding differences do not count as a move.
    return slotFrames() != before;
}

// The page's top-left corner is the zero of both rulers and the origin of the grid. A page frame
// at (40, 25) gives 40 to the horizontal ruler and 25 to the vertical one.
void KREditAreaViewController::updateRulerAndGridWithPageFrame(const QRectF& pageFrame, double previewScale)
{
    mHorizontalMeasureView->setCenterPoint(pageFrame.x());
    mVerticalMeasureView->setCenterPoint(pageFrame.y());
    for (const auto& ruler : {mHorizontalMeasureView, mVerticalMeasureView}) {
        ruler->setPreviewScale(previewScale);
        ruler->setNeedsDisplay();
    }
    mOverEditView->setGridDisplayScale(previewScale);
    mOverEditView->setGridCenter(pageFrame.topLeft());
}

void KREditAreaViewController::pageDidScroll()
{
    // Scrolling moves the page without changing its scale, so the rulers get the new frame
    // together with the scale the grid already has.
    updateView();
    if (const std::shared_ptr<KRPage> page = currentPage())
        updateRulerAndGridWithPageFrame(page->frame(), mOverEditView->gridDisplayScale());
}

void KREditAreaViewController::updateRulerHidden()
{
    const std::shared_ptr<KRSettings> settings = KRConfig::settings();
    // Absent settings count as rulers switched off. A thickness of 0 gives the space to the
    // canvas, whose resize then runs viewDidLayout.
    const int thickness = settings && settings->isShowRuler() ? kRulerThickness : 0;
    mHorizontalRulerHost->setFixedHeight(thickness);
    mVerticalRulerHost->setFixedWidth(thickness);
}

// ------------------------------------------------------------------------------------ Information bar

void KREditAreaViewController::updatePageStatusWithPaegCount(quint64 /*count*/, quint64 currentPageNumber)
{
    // Page 1 is the front of the card; every other number selects the back.
    mSwitchCardButton->setSelectedSide(currentPageNumber == 1 ? KRSwitchCardButton::sideFront : KRSwitchCardButton::sideBack);
}

// Collects the messages for the page and opens or closes the bar to fit them. Only duplex cards
// have one, so the needed height is either one message height or 0.
void KREditAreaViewController::updateInformationLabel(quint64 pageNumber)
{
    QStringList messages;
    if (KREditDataManager::sharedManager().isCardDuplexMode()) {
        messages << KRLocalizedString(pageNumber == 1 ? QStringLiteral("info_card_duplex_edit_front")
                                                      : QStringLiteral("info_card_duplex_edit_back"));
    }
    mHasInfoMessage = !messages.isEmpty();
    mInfoViewNeedHeight = quint64(kInformationMessageHeight) * quint64(messages.size());
    mInformationHeaderView->setHidden(!mHasInfoMessage);
    mInformationLabel->setText(messages.join(u'\n'));
    // A message opens the bar again even if it had been closed with the toggle.
    mIsShowInfoMessage = mHasInfoMessage;
    updateInformationViewStatus();
}

int KREditAreaViewController::informationViewTargetHeight() const
{
    // The bar closes to 0 both when there is no message and when the toggle has closed it.
    return mHasInfoMessage && mIsShowInfoMessage ? int(mInfoViewNeedHeight) : 0;
}

void KREditAreaViewController::updateInformationViewStatus()
{
    mInformationAnimation->stop();
    // Starting from the present height lets a toggle in the middle of an animation turn round
    // without a jump.
    mInformationAnimation->setStartValue(mInformationView->height());
    mInformationAnimation->setEndValue(informationViewTargetHeight());
    mInformationAnimation->start();
    // The bar can also open without a click, so the toggle is brought into line here.
    mInformationToggleButton->setState(mIsShowInfoMessage);
}

void KREditAreaViewController::infoToggleButtonDidClicked()
{
    // A checkable button changes its state before it emits clicked, so this already reads the new
    // state.
    mIsShowInfoMessage = mInformationToggleButton->isChecked();
    updateInformationViewStatus();
}

void KREditAreaViewController::cardDidSwitch(quint64 /*side*/)
{
    // Only asks the delegate for the switch; the button's side is set from the page number in
    // updatePageStatusWithPaegCount.
    tellDelegate([](KREditAreaViewControllerDelegate& delegate) {
        delegate.informationViewDidButtonAction(KREditAreaViewControllerDelegate::switchCardAction);
    });
}

void KREditAreaViewController::pageButtonDidSelect(const QObject& sender)
{
    // The action number comes from the sender's "tag" property. A sender without that property
    // gives 0.
    const quint64 action = sender.property("tag").toULongLong();
    tellDelegate([action](KREditAreaViewControllerDelegate& delegate) { delegate.informationViewDidButtonAction(action); });
}

// ------------------------------------------------------------------------------------ Page commands

void KREditAreaViewController::endObjectEdit()
{
    // An open text edit is finished, while an object still being added is cancelled.
    if (!mTextEditView->isHidden())
        mTextEditView->endTextEdit();
    if (!mAddNewObjectView->isHidden())
        mAddNewObjectView->cancel();
}

void KREditAreaViewController::resetAddressAdjustData()
{
    if (const std::shared_ptr<KRPage> page = currentPage())
        page->addressSide().resetAddressAdjustData();
    // The selection and the undo records are dropped even when no page is loaded.
    operation().deselectAllObjects();
    clearUndoRedoRecord();
}

void KREditAreaViewController::clearUndoRedoRecord()
{
    KRUndoRedoManager::sharedManager().clearRecords();
    tellDelegate([](KREditAreaViewControllerDelegate& delegate) { delegate.editAreaDidUpdate(); });
}

// Applies the selected photo's data to the page's other frames that show the same image file, as
// one undo record.
void KREditAreaViewController::applyAllPhotos()
{
    const std::shared_ptr<KRPage> page = currentPage();
    const KRObjectOperation::ObjectList selected = operation().selectedObjects();
    // Exactly one photo frame must be selected. The class is tested here because the static cast
    // below checks nothing.
    if (!page || selected.size() != 1 || selected.first()->objectClass() != KRObjectClass::PhotoFrame)
        return;
    const auto photo = std::static_pointer_cast<KRPhotoFrameObject>(selected.first());
    const QList<std::shared_ptr<KRPhotoFrameObject>> same = page->photoSlots().sameFrameObjectsWithImagePath(photo->originalPath());
    if (same.isEmpty())
        return;
    const std::shared_ptr<KRObject> selectedPhoto = photo;
    KRObjectOperation::ObjectList recorded;
    for (const auto& other : same)
        recorded << other;
    // Moves the selected photo to the front of the recorded list: [A, B, S] becomes [S, A, B]. If
    // it is not in the list, the list stays as it is.
    if (recorded.removeOne(selectedPhoto))
        recorded.prepend(selectedPhoto);
    KRUndoRedoManager& undo = KRUndoRedoManager::sharedManager();
    // Reserved before any frame is changed, so that the record can take the objects' old state.
    const bool reserved = undo.reserveUndoRecordWithType(KRUndoRecordType::applyAllPhotos, recorded);
    for (const auto& other : same) {
        // The selected photo is the source, so its own frame is skipped.
        if (other->frameIndex() != photo->frameIndex())
            other->applyOtherFrameData(*photo);
    }
    // Decided only when this call made the reservation; otherwise the pending record belongs to
    // another edit.
    if (reserved)
        undo.decideReserveUndoRecord();
}

// Reserves no undo record of its own and marks the document as edited directly.
void KREditAreaViewController::selectedObjectChangeOrderUp(bool up)
{
    const std::shared_ptr<KRPage> page = currentPage();
    if (!page)
        return;
    operation().enumerateSelectObjectsUsingBlock(
        [&page, up](const std::shared_ptr<KRObject>& object, bool&) { page->changeOrder(up, object); });
    KREditDataManager::sharedManager().setIsEdited(true);
}

void KREditAreaViewController::changePhotoFrameMargin(KRVergeType type, qint64 width)
{
    if (const std::shared_ptr<KRPage> page = currentPage()) {
        page->photoSlots().updatePhotoFrameMargin(quint64(type), width);
        // The date objects are refreshed after the photo frames have taken their new margin.
        page->updateDateObjects();
    }
}

void KREditAreaViewController::addressDataDidUpdate(const KRAddressDataInfo& addressData)
{
    // Goes to the page data and not to the page view, so it works before the view is loaded too.
    if (mCurrentPageData)
        mCurrentPageData->setPageAddressData(addressData);
}

void KREditAreaViewController::marginsDidRestore(bool withMargins)
{
    if (mDelegate)
        mDelegate->editAreaDidRestoreMargins(withMargins);
}

// ------------------------------------------------------------------------------------ Object operations

void KREditAreaViewController::updateObjectSelectionChanges()
{
    // The common end of the three selection callbacks: one repaint of the canvas and one notice to
    // the delegate for each.
    mEditPageView->setNeedsDisplay();
    tellDelegate([](KREditAreaViewControllerDelegate& delegate) { delegate.editAreaDidChangeSelect(); });
}

void KREditAreaViewController::objectDidSelect(const std::shared_ptr<KRObject>& object)
{
    if (!object)
        return;
    mSelectAreaView->addSelectArea(object);
    updateObjectSelectionChanges();
}

void KREditAreaViewController::objectDidDeselect(const std::shared_ptr<KRObject>& object)
{
    if (!object)
        return;
    mSelectAreaView->removeSelectArea(object);
    // The remaining select areas are refreshed after the object's own area is gone.
    mSelectAreaView->updateView();
    updateObjectSelectionChanges();
}

void KREditAreaViewController::objectDidAllDeselect()
{
    mSelectAreaView->removeAllArea();
    updateObjectSelectionChanges();
}

void KREditAreaViewController::objectDidUpdate()
{
    KRStandardEditOperation::sharedOperation().executeObjectDidUpdate();
    updateView();
    tellDelegate([](KREditAreaViewControllerDelegate& delegate) { delegate.editAreaDidUpdate(); });
    // One photo frame in the selection is enough to refresh the page's date objects, so the search
    // stops at the first.
    bool framePhotoSelected = false;
    operation().enumerateSelectObjectsUsingBlock([&framePhotoSelected](const std::shared_ptr<KRObject>& object, bool& stop) {
        framePhotoSelected = object->objectClass() == KRObjectClass::PhotoFrame;
        stop = framePhotoSelected;
    });
    if (framePhotoSelected) {
        if (const std::shared_ptr<KRPage> page = currentPage())
            page->updateDateObjects();
    }
}

void KREditAreaViewController::objectDidChangeProperty()
{
    // An open text edit or a half-added object is ended first, so that it does not stay open over
    // an object whose properties have changed.
    endObjectEdit();
    updateView();
}

void KREditAreaViewController::objectDidDraggingProcess(const ViewEvent& event)
{
    // The page stands still under the dragged objects: the canvas repaints from a picture of it.
    std::vector<std::shared_ptr<ViewNode>> moving;
    for (const auto& object : operation().selectedObjects())
        moving.push_back(object);
    mCanvasHost->setMovingNodes(moving);
    // Set before objectDragging, which hands the flag to the overlay. It also keeps mouseExited
    // from hiding the rulers' marks during the drag.
    mIsMouseDragging = true;
    updateRulerPoint(event);
    objectDragging(event);
}

void KREditAreaViewController::objectDidMouseUpProcess(const ViewEvent& event)
{
    // Cleared before the last objectDragging, so that this call tells the overlay the drag is
    // over.
    mIsMouseDragging = false;
    mCanvasHost->setMovingNodes({});
    objectDragging(event);
}

void KREditAreaViewController::objectDragging(const ViewEvent& event)
{
    const std::shared_ptr<KRPage> page = currentPage();
    // Converts from window to page coordinates. Without a page the window point is passed on
    // unchanged.
    const QPointF point = page ? page->convertPointFromView(event.locationInWindow, nullptr) : event.locationInWindow;
    mOverEditView->objectIsDragging(mIsMouseDragging, point, page);
}

QPointF KREditAreaViewController::gridAdsordPoint(const KRObject& object, const QPointF& movePoint)
{
    return mOverEditView->gridAdsordPoint(object, movePoint);
}

bool KREditAreaViewController::rectInDisc(const QRectF& rect, double rotate)
{
    // The page being built counts: the objects it reads from its record are checked here before
    // its entry is loaded.
    const std::shared_ptr<KRPage> page = mLoadingPage ? mLoadingPage : currentPage();
    // Without a shown or loading page the answer is false.
    return page && KRDiscContainment::rectReachesDiscOfPage(rect, rotate, *page);
}

// ------------------------------------------------------------------------------------ In-place editing

void KREditAreaViewController::setEditingViewsHidden(const std::shared_ptr<KRTextObject>& text, bool hidden)
{
    // The select areas, the grid and the text object itself step aside together while the editor
    // shows the text.
    mSelectAreaView->setHidden(hidden);
    mOverEditView->setHidden(hidden);
    if (text)
        text->setHidden(hidden);
}

void KREditAreaViewController::textObjectStringEdit(const std::shared_ptr<KRTextObject>& text,
                                                    const std::function<void(const QString&)>& didFinish)
{
    // Waits for the next main turn. The text object and didFinish are captured by value, so they
    // last until the editor's completion has run.
    KRUtil::executeOnNextMainTurn(this, [this, text, didFinish] {
        setEditingViewsHidden(text, true);
        // The editor is in no layout, so it takes this view's present size here and follows later
        // changes in resizeEvent.
        mTextEditView->setGeometry(rect());
        mTextEditView->raise();
        mTextEditView->show();
        // Pairs with the notice of true in the completion, which also shows the hidden views
        // again. Without that completion the view would stay in its editing state.
        tellDelegate([](KREditAreaViewControllerDelegate& delegate) { delegate.editAreaDidChangeStatus(false); });
        mTextEditView->editingTextWithObject(text, [this, text, didFinish](const QString& string) {
            mTextEditView->hide();
            setEditingViewsHidden(text, false);
            tellDelegate([](KREditAreaViewControllerDelegate& delegate) { delegate.editAreaDidChangeStatus(true); });
            // Compared before didFinish runs, because didFinish may store the new string in the
            // object and hide the difference.
            if (text && string != text->textValue())
                KREditDataManager::sharedManager().setIsEdited(true);
            if (didFinish)
                didFinish(string);
            // The edit is recorded by now: Undo and Redo follow it.
            tellDelegate([](KREditAreaViewControllerDelegate& delegate) { delegate.editAreaDidUpdate(); });
        });
    });
}

// ------------------------------------------------------------------------------------ Edit forwarder

std::shared_ptr<KRObject> KREditAreaViewController::topObjectOfPoint(const QPointF& point)
{
    // The point is in window coordinates and is converted for the page before the search. Without
    // a page there is no object.
    const std::shared_ptr<KRPage> page = currentPage();
    return page ? page->topObjectAtPoint(page->convertPointFromView(point, nullptr)) : nullptr;
}

std::shared_ptr<ViewNode> KREditAreaViewController::topViewOfPoint(const QPointF& point)
{
    // Searches the selection overlay and not the page, so it needs no loaded page.
    return mSelectAreaView->topObjectAtPoint(mSelectAreaView->convertPointFromView(point, nullptr));
}

std::shared_ptr<KRPhotoFrame> KREditAreaViewController::photoFrameOfPoint(const QPointF& point)
{
    const std::shared_ptr<KRPage> page = currentPage();
    return page ? page->photoFrameAtPoint(page->convertPointFromView(point, nullptr)) : nullptr;
}

void KREditAreaViewController::selectObjectWithAreaRect(const QRectF& rect)
{
    const std::shared_ptr<KRPage> page = currentPage();
    if (!page)
        return;
    // The rectangle is in the coordinates of the page's superview, unlike the window points of the
    // methods above.
    const QList<std::shared_ptr<KRObject>> objects = page->objectsAtRect(page->convertRectFromView(rect, page->superview()));
    // An area that touches no object keeps the present selection; the old one is given up only
    // when there is something to replace it.
    if (objects.isEmpty())
        return;
    operation().deselectAllObjects();
    for (const auto& object : objects)
        operation().select(object, true);
}

void KREditAreaViewController::photoFrameIsDragging(bool isDragging, const QPointF& point)
{
    mOverEditView->photoIsDragging(isDragging, point, currentPage());
}

quint64 KREditAreaViewController::hasCurrentPageImageFrameCount()
{
    const std::shared_ptr<KRPage> page = currentPage();
    // The page, its template and the edited paper size may each be absent, and the count is then
    // 0.
    if (!page || !page->templateInfo() || !page->templateInfo()->editedPaperSize())
        return 0;
    return quint64(page->templateInfo()->editedPaperSize()->hasImageFramesCount());
}

void KREditAreaViewController::discSettingDidChange()
{
    const std::shared_ptr<KRPage> page = currentPage();
    // typeid matches the exact class, so a page of a class derived from KRDiskPage is passed over.
    // The null test must come first, because typeid on a dereferenced null pointer throws.
    if (const KRPage* shown = page.get(); shown && typeid(*shown) == typeid(KRDiskPage))
        std::static_pointer_cast<KRDiskPage>(page)->updateDiskMask();
}

void KREditAreaViewController::cardSettingDidChange()
{
    const std::shared_ptr<KRPage> page = currentPage();
    // Uses the same exact-class test as discSettingDidChange.
    if (const KRPage* shown = page.get(); shown && typeid(*shown) == typeid(KRIDCardPage))
        std::static_pointer_cast<KRIDCardPage>(page)->updateCardView();
}

// ------------------------------------------------------------------------------------ Mouse tracking

void KREditAreaViewController::trackingViewReceivedEvent(const ViewEvent& event, quint64 type)
{
    // Receives the events of the canvas's root view, whose event delegate is set in the
    // constructor. Types not listed here are dropped.
    switch (type) {
    case eventTypeMouseUp: mouseUp(event); break;
    case eventTypeMouseMoved: mouseMoved(event); break;
    case eventTypeMouseEntered: mouseEntered(event); break;
    case eventTypeMouseExited: mouseExited(event); break;
    case eventTypeMouseDragged: mouseDragged(event); break;
    default: break;
    }
}

void KREditAreaViewController::mouseEntered(const ViewEvent& /*event*/)
{
    mHorizontalMeasureView->setRulerHidden(false);
    mVerticalMeasureView->setRulerHidden(false);
}

void KREditAreaViewController::mouseExited(const ViewEvent& /*event*/)
{
    // A drag may lead the pointer off the canvas, and the rulers' marks stay visible until it has
    // ended.
    if (mIsMouseDragging)
        return;
    mHorizontalMeasureView->setRulerHidden(true);
    mVerticalMeasureView->setRulerHidden(true);
}

void KREditAreaViewController::mouseMoved(const ViewEvent& event)
{
    updateRulerPoint(event);
}

void KREditAreaViewController::mouseDragged(const ViewEvent& event)
{
    // Marks drags on the canvas itself; drags of objects set the same flag in
    // objectDidDraggingProcess.
    mIsMouseDragging = true;
    updateRulerPoint(event);
}

void KREditAreaViewController::mouseUp(const ViewEvent& event)
{
    mIsMouseDragging = false;
    // A single click on the canvas clears the selection. A release with another click count, such
    // as 2, leaves it alone.
    if (event.clickCount == 1)
        operation().deselectAllObjects();
}

void KREditAreaViewController::updateRulerPoint(const ViewEvent& event)
{
    // The overlay fills the canvas, so this gives canvas coordinates, the same ones in which the
    // page's corner was set as the rulers' zero.
    const QPointF point = mOverEditView->convertPointFromView(event.locationInWindow, nullptr);
    mHorizontalMeasureView->setRulerPoint(point.x());
    mVerticalMeasureView->setRulerPoint(point.y());
}

// ------------------------------------------------------------------------------------ Layout

void KREditAreaViewController::resizeEvent(QResizeEvent* event)
{
    KRBaseViewController::resizeEvent(event);
    // The editor lies over the layout and not in it, so its size has to be kept in step by hand.
    if (!mTextEditView->isHidden())
        mTextEditView->setGeometry(rect());
}

bool KREditAreaViewController::eventFilter(QObject* watched, QEvent* event)
{
    // The views inside the hosts are not placed by Qt's layouts, so the hosts' resize events set
    // their frames. A widget already has its new size when this event arrives, and the event still
    // goes on to the base class.
    if (event->type() == QEvent::Resize) {
        if (watched == mCanvasHost) {
            viewDidLayout();
        } else if (watched == mHorizontalRulerHost) {
            mHorizontalMeasureView->setFrame(QRectF(QPointF(0, 0), mHorizontalRulerHost->size()));
        } else if (watched == mVerticalRulerHost) {
            mVerticalMeasureView->setFrame(QRectF(QPointF(0, 0), mVerticalRulerHost->size()));
        }
    }
    return KRBaseViewController::eventFilter(watched, event);
}

// Works from the outside in: the frames of the canvas views, then the page's scale, then the
// overlays, and last the rulers, which need the page's final frame.
void KREditAreaViewController::viewDidLayout()
{
    const QSizeF size = mCanvasHost->size();
    mEditPageView->setFrame(QRectF(QPointF(0, 0), size));
    mOverEditView->setFrame(mEditPageView->bounds());
    mAddNewObjectView->setFrame(mEditPageView->bounds());
    // Keeps the switch at the top-right corner: a canvas 800 wide and a button 100 wide give x =
    // 800 - 100 - 8 = 692.
    mSwitchCardButton->move(mCanvasHost->width() - mSwitchCardButton->width() - kSwitchCardMargin, kSwitchCardMargin);
    updatePageView();
    updateView();
    // The page was fitted again: the rulers and the grid follow it at once.
    if (const std::shared_ptr<KRPage> page = currentPage())
        updateRulerAndGridWithPageFrame(page->frame(), page->previewScale());
    if (size != mPreviousViewSize) {
        // Stored before the notice, so that a layout caused by it does not report the same size
        // again.
        mPreviousViewSize = size;
        viewSizeDidChanged();
    }
}

// A new canvas size ends an open text edit, and the editor's completion then brings back the
// hidden views.
void KREditAreaViewController::viewSizeDidChanged()
{
    if (!mTextEditView->isHidden())
        mTextEditView->endTextEdit();
}
