#pragma once

#include "KRBaseViewController.h"
#include "KREditAreaViewControllerDelegate.h"
#include "KREditOperation.h"
#include "KRLimitedObjectType.h"
#include "KRObjectOperationDelegate.h"
#include "KRPageDelegate.h"
#include "KRShapeType.h"
#include "KRSwitchCardButtonDelegate.h"
#include "KRTrackingViewDelegate.h"

#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QUrl>

#include <memory>

class KRAddNewObjectView;
class KRAddressDataInfo;
class KRContentsObjectInfo;
class KRMeasureView;
class KROverEditAreaView;
class KRPage;
class KRPageData;
class KRSelectAreaView;
class KRSquareButton;
class KRSwitchCardButton;
class KRTextEditView;
class KRTrackingView;
class QLabel;
class QVariantAnimation;
class ViewHostWidget;

// The canvas of the edit screen: shows the current page at the edit page's display scale with the
// rulers, the grid, the selection handles, the information bar and the card front/back switch, and
// lets the user select, add, move and edit the objects on it.
//
// It holds no edit logic of its own beyond placing new objects and answering hit tests: it is the
// delegate of the shared object operations and edit forwarder (from construction until it is
// destroyed), so every selection change, update, drag, hit test, rubber band and disc or card
// setting change of the edit session arrives here and becomes changes of the overlays and
// notices to the edit page.
//
// The canvas host is one view tree: the page host (editPageView) holding, bottom to top, the
// current page, the grid and drag overlay, the selection handles and the overlay that draws new
// texts and shapes. Window coordinates are the canvas host widget's, y downward. The in-place
// text editor is a widget cover over the whole canvas. While objects are dragged, the canvas host
// repaints from a picture of what stands still under them (ViewHostWidget::setMovingNodes).
//
// Usage (the edit page):
//   auto* canvas = new KREditAreaViewController(editAreaHost);
//   canvas->setDelegate(this);
//   canvas->replacePageWith(KRPageDataManager::sharedManager().currentPageData());
//   canvas->setDisplayScale(scale);
//   canvas->updateRulerAndGridWithPageFrame(page->frame(), page->previewScale());
// Main thread only.
class KREditAreaViewController : public KRBaseViewController,
                                 public KRTrackingViewDelegate,
                                 public KRSwitchCardButtonDelegate,
                                 public KREditOperationDelegate,
                                 public KRObjectOperationDelegate,
                                 public KRPageDelegate
{
    Q_OBJECT

public:
    // Height of the information bar per message, points.
    static constexpr int kInformationMessageHeight = 25;
    // Thickness of a shown ruler, points.
    static constexpr int kRulerThickness = 20;
    // Duration of the information bar's opening and closing.
    static constexpr int kInformationAnimationMilliseconds = 200;

    explicit KREditAreaViewController(QWidget* parent = nullptr);
    ~KREditAreaViewController() override;

    // Not owned.
    KREditAreaViewControllerDelegate* delegate() const { return mDelegate; }
    void setDelegate(KREditAreaViewControllerDelegate* delegate) { mDelegate = delegate; }

    // ---------------------------------------------------------------- Called by the edit page
    // Deselects everything, unloads the shown page, then shows and loads the entry's page below
    // the overlay. None only deselects and unloads: the entry stays current.
    void replacePageWith(const std::shared_ptr<KRPageData>& pageData);
    const std::shared_ptr<KRPageData>& currentPageData() const { return mCurrentPageData; }
    // The shown page view, or null.
    std::shared_ptr<KRPage> currentPage() const;
    // Stores the scale, then updatePageView() and updateView() (also for the same scale again).
    void setDisplayScale(double scale);
    double displayScale() const { return mDisplayScale; }
    // Gives the page the display scale and brings the copy buffer's objects to its preview scale.
    void updatePageView();
    // The shown page's view points per print unit; 0 without a page.
    double pagePreviewScale() const;
    // Lays out every selection handle again, and the text editor while it is shown.
    void updateView();
    // The application settings changed: the page, then the rulers' thickness.
    void settingDidChange();
    // The shown page draws its margin outline or not; whether that laid its photo frames
    // elsewhere (an ID photo's frames move inside the margins).
    bool changeDrawOutline(bool drawsOutline);
    // Zero points of the rulers and origin of the grid at the page frame's corner (page host
    // coordinates); both rulers and the grid at the preview scale.
    void updateRulerAndGridWithPageFrame(const QRectF& pageFrame, double previewScale);
    // The card switch shows the front on page 1, else the back (the count is not used).
    void updatePageStatusWithPaegCount(quint64 count, quint64 currentPageNumber);
    // Rebuilds the information bar for the 1-based page number.
    void updateInformationLabel(quint64 pageNumber);
    // Whether one more object of the type may be added to the shown page (the page shows the
    // over-limit alert when not); false without a page.
    bool checkOverLimitForObjectType(KRLimitedObjectType objectType) const;
    // Lets the user draw the rectangle of a new text, which is then added, selected and edited.
    void addNewText();
    // Lets the user draw a new shape of the type (1 to 6); type 0 does nothing.
    void addNewShapeWithType(KRShapeType shapeType);
    // Adds the image file as a free image after the trimming sheet ended with OK.
    void addImageObjectWithUrl(const QUrl& url);
    // Ends in-place text editing (committing it) and cancels drawing a new object.
    void endObjectEdit();
    // The page's address adjustments go back to the layout's; then deselects all and empties the
    // undo history.
    void resetAddressAdjustData();
    // Empties the undo and redo stacks, then editAreaDidUpdate.
    void clearUndoRedoRecord();
    // The one selected frame photo's settings go to the other frames showing the same photo, as one
    // undo step (type 11).
    void applyAllPhotos();
    // Every selected object one stacking step up (true) or down; the session is marked edited.
    void selectedObjectChangeOrderUp(bool up);
    // Records a new object on the page, centred or where it is, optionally selecting it: marked
    // new, the session edited, one undo record of type 4, editAreaDidUpdate. False, with nothing
    // done, when the page refuses it.
    bool addObjectToPage(const std::shared_ptr<KRObject>& object, bool addCenter, bool selecting);

    // ---------------------------------------------------------------- KRObjectOperationDelegate
    void objectDidSelect(const std::shared_ptr<KRObject>& object) override;
    void objectDidDeselect(const std::shared_ptr<KRObject>& object) override;
    void objectDidAllDeselect() override;
    void objectDidUpdate() override;
    void objectDidChangeProperty() override;
    void objectDidDraggingProcess(const ViewEvent& event) override;
    void objectDidMouseUpProcess(const ViewEvent& event) override;
    QPointF gridAdsordPoint(const KRObject& object, const QPointF& movePoint) override;
    bool rectInDisc(const QRectF& rect, double rotate) override;
    void textObjectStringEdit(const std::shared_ptr<KRTextObject>& text,
                              const std::function<void(const QString&)>& didFinish) override;
    // A catalogue stamp at the page centre, not selected, when the stamp limit allows.
    void addStamp(const std::shared_ptr<KRContentsObjectInfo>& objectInfo) override;
    // The frame margin of the shown page's photo frames (type, width in print units).
    void changePhotoFrameMargin(KRVergeType type, qint64 width) override;
    // The address shown on the current page entry.
    void addressDataDidUpdate(const KRAddressDataInfo& addressData) override;
    // Passed to the delegate, which has the printer and the page take the choice.
    void marginsDidRestore(bool withMargins) override;

    // ---------------------------------------------------------------- KREditOperationDelegate
    std::shared_ptr<KRObject> topObjectOfPoint(const QPointF& point) override;
    std::shared_ptr<ViewNode> topViewOfPoint(const QPointF& point) override;
    std::shared_ptr<KRPhotoFrame> photoFrameOfPoint(const QPointF& point) override;
    void selectObjectWithAreaRect(const QRectF& rect) override;
    void photoFrameIsDragging(bool isDragging, const QPointF& point) override;
    quint64 hasCurrentPageImageFrameCount() override;
    void discSettingDidChange() override;
    void cardSettingDidChange() override;

    // ---------------------------------------------------------------- Other delegates
    void pageDidScroll() override;
    void trackingViewReceivedEvent(const ViewEvent& event, quint64 type) override;
    void cardDidSwitch(quint64 side) override;
    // A page button of the information bar was used: its "tag" property (0 when it has none) goes to
    // the delegate as the action.
    void pageButtonDidSelect(const QObject& sender);

    // ---------------------------------------------------------------- Views
    ViewHostWidget* canvasHost() const { return mCanvasHost; }
    const std::shared_ptr<KRTrackingView>& editPageView() const { return mEditPageView; }
    const std::shared_ptr<KROverEditAreaView>& overEditView() const { return mOverEditView; }
    const std::shared_ptr<KRSelectAreaView>& selectAreaView() const { return mSelectAreaView; }
    const std::shared_ptr<KRAddNewObjectView>& addNewObjectView() const { return mAddNewObjectView; }
    KRTextEditView* textEditView() const { return mTextEditView; }
    KRSwitchCardButton* switchCardButton() const { return mSwitchCardButton; }
    KRSquareButton* informationToggleButton() const { return mInformationToggleButton; }
    QWidget* informationHeaderView() const { return mInformationHeaderView; }
    QLabel* informationLabel() const { return mInformationLabel; }
    // The information bar, whose height opens to infoViewNeedHeight().
    QWidget* informationView() const { return mInformationView; }
    const std::shared_ptr<KRMeasureView>& horizontalMeasureView() const { return mHorizontalMeasureView; }
    const std::shared_ptr<KRMeasureView>& verticalMeasureView() const { return mVerticalMeasureView; }
    ViewHostWidget* horizontalRulerHost() const { return mHorizontalRulerHost; }
    ViewHostWidget* verticalRulerHost() const { return mVerticalRulerHost; }

    // ---------------------------------------------------------------- State
    bool isMouseDragging() const { return mIsMouseDragging; }
    quint64 infoViewNeedHeight() const { return mInfoViewNeedHeight; }
    bool hasInfoMessage() const { return mHasInfoMessage; }
    bool isShowInfoMessage() const { return mIsShowInfoMessage; }
    // The information bar's height once its animation has ended.
    int informationViewTargetHeight() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void initControls();
    void updateRulerHidden();
    void updateInformationViewStatus();
    void infoToggleButtonDidClicked();
    // The canvas host was laid out: the page host covers it; a new size ends in-place editing.
    void viewDidLayout();
    void viewSizeDidChanged();
    void updateObjectSelectionChanges();
    void objectDragging(const ViewEvent& event);
    void updateRulerPoint(const ViewEvent& event);
    void mouseUp(const ViewEvent& event);
    void mouseMoved(const ViewEvent& event);
    void mouseEntered(const ViewEvent& event);
    void mouseExited(const ViewEvent& event);
    void mouseDragged(const ViewEvent& event);
    // The add-object overlay in rectangle or shape mode.
    void showAddNewObjectView(std::function<void(const QRectF&)> didSelect);
    void showAddNewShapeObjectWithType(KRShapeType shapeType, std::function<void(const QRectF&, double)> didSelect);
    // A rectangle of the page host in the page's print units.
    QRectF printingFrameFromHostRect(const QRectF& rect) const;
    void addNewTextInRect(const QRectF& rect);
    void addNewShapeInRect(KRShapeType shapeType, const QRectF& rect, double rotation);
    // Hides or shows the handles, the overlay and the edited text while the editor is open.
    void setEditingViewsHidden(const std::shared_ptr<KRTextObject>& text, bool hidden);
    void tellDelegate(const std::function<void(KREditAreaViewControllerDelegate&)>& notice);

    bool mIsMouseDragging = false;
    quint64 mInfoViewNeedHeight = 0;
    bool mHasInfoMessage = false;
    bool mIsShowInfoMessage = false;
    QSizeF mPreviousViewSize;
    double mDisplayScale = 1.0;
    KREditAreaViewControllerDelegate* mDelegate = nullptr;
    std::shared_ptr<KRTrackingView> mEditPageView;
    std::shared_ptr<KRSelectAreaView> mSelectAreaView;
    std::shared_ptr<KROverEditAreaView> mOverEditView;
    std::shared_ptr<KRAddNewObjectView> mAddNewObjectView;
    KRTextEditView* mTextEditView = nullptr;
    KRSwitchCardButton* mSwitchCardButton = nullptr;
    KRSquareButton* mInformationToggleButton = nullptr;
    QWidget* mInformationHeaderView = nullptr;
    QLabel* mInformationLabel = nullptr;
    QWidget* mInformationView = nullptr;
    QVariantAnimation* mInformationAnimation = nullptr;
    std::shared_ptr<KRMeasureView> mHorizontalMeasureView;
    std::shared_ptr<KRMeasureView> mVerticalMeasureView;
    ViewHostWidget* mHorizontalRulerHost = nullptr;
    ViewHostWidget* mVerticalRulerHost = nullptr;
    ViewHostWidget* mCanvasHost = nullptr;
    std::shared_ptr<KRPageData> mCurrentPageData;
    // The page replacePageWith() is building, until its entry is loaded.
    std::shared_ptr<KRPage> mLoadingPage;
};
