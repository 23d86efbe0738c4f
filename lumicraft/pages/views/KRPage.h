#pragma once

#include "KRAddressDataInfo.h"
#include "KREditView.h"
#include "KRLimitedObjectType.h"
#include "KRObject.h"
#include "KRObjectClass.h"
#include "KRPageUse.h"
#include "KRPrinterServices.h"
#include "KRTemplateBackgroundData.h"
#include "KRTemplateInfo.h"

#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <memory>
#include <optional>

class KRAddressObject;
class KRBackgroundPatternView;
class KRDateObject;
class KRImageView;
class KRPageDelegate;
class KRPhotoDetail;
class KRPhotoFrame;
class KRPhotoFrameObject;
class KRObjectContext;
class KRSenderObject;
class KRTemplateBackgroundPattern;
class KRTemplatePaperSizeObject;

// The page canvas: an editable view whose printing frame is the printable paper in print units and
// whose frame is that times the preview scale. A page is built from one template record (its
// edited layout gives the background, the photo slots with their captions, the layout objects of
// the kinds the application builds, see KRPageKinds) and writes its objects back into the same
// record for saving.
//
// Layers, bottom to top: the pattern view, the photo slots and their captions (slots ordered by
// their image frames' zindex), the background image, the work space (whose subviews are the layout
// objects, ordered by zIndex), the date captions when shown, the outline space. The page keeps one
// list per limited object kind: free images, stamps, texts and shapes, by exact class.
//
// Every operation that a page kind (ID-card tray, disc label, jacket, the custom editor's paper)
// replaces is virtual and called on the page itself, so the replacement takes effect inside the
// base algorithms. Make pages with create(), which runs initWithFrame() once the object exists.
// Main thread only.
//
// Usage:
//   auto page = KRPage::create(QRectF());
//   host->addSubview(page);            // the edit area's view, for fitting; none when printing
//   page->makeWithTemplate(templateInfo);
//   page->setDisplayScale(1.0);        // brings every layer to the fitted scale
class KRPage : public KREditView
{
public:
    // Per-page limits of the four counted kinds.
    static constexpr qsizetype kAdditionalImageLimit = 20;
    static constexpr qsizetype kStampLimit = 30;
    static constexpr qsizetype kTextLimit = 40;
    static constexpr qsizetype kShapeLimit = 30;
    // Points of the edit area that a scrolled or fitted page may leave beyond its edge.
    static constexpr double kScrollMargin = 48.0;
    // Points of the edit area kept free around a fitted page.
    static constexpr double kFitMargin = 32.0;

    // A page of class Page with initWithFrame(frame) run.
    template<class Page = KRPage>
    static std::shared_ptr<Page> create(const QRectF& frame)
    {
        auto page = std::make_shared<Page>();
        page->initWithFrame(frame);
        return page;
    }
    KRPage() = default;
    ~KRPage() override;

    // ---------------------------------------------------------------- Construction and settings
    // Makes the work space and the outline space, sets the frame and display scale 1.0.
    virtual void initWithFrame(const QRectF& frame);
    // Builds every layer from the record's edited layout; see the source for the steps.
    virtual void makeWithTemplate(const std::shared_ptr<KRTemplateInfo>& templateInfo);
    // Origin rounded to whole points, width rounded, height = round(width / requested aspect);
    // a request whose aspect is zero, infinite or not a number is ignored. The two spaces then
    // cover the bounds.
    void setFrame(const QRectF& frame);
    // Also copies the resulting printing frame to the work space.
    void setPrintingFrameSize(const QSizeF& size) override;
    // Stores the zoom factor, then updatePreviewScale() and changeObjectsScale().
    virtual void setDisplayScale(double scale);
    double displayScale() const { return mDisplayScale; }
    // Stores the flag, then updateDateObjects() and updateView().
    virtual void setDrawsOutline(bool drawsOutline);
    bool drawsOutline() const { return mDrawsOutline; }
    // What the page is built for (shown, or only to make its print view or its thumbnail); set before
    // it is made with its template, it reaches the objects through their context.
    void setPageUse(KRPageUse use) { mPageUse = use; }
    // The application settings changed: the date captions are rebuilt and the captions redrawn.
    void settingDidChange();
    // The printer's paper (applicationPaperRect), width and height exchanged when the layout's
    // orientation differs from the printer's; (0, 0) without paper information.
    virtual QSizeF applicationPaperSize() const;
    // The paper that stored centres are measured on: applicationPaperSize().
    virtual QSizeF coordinatePaperSize() const;
    // Applies a new background choice to the pattern view: a copy of the layout's pattern with the
    // type and the file path (tiles, images) or colour of record. The layout's record keeps its
    // pattern; currentBackgroundPattern() answers what is shown.
    virtual void updateBackgroundPattern(const std::shared_ptr<KRTemplateBackgroundPattern>& record);
    // The background pattern the page shows, as it would be saved; none without a pattern view.
    virtual std::shared_ptr<KRTemplateBackgroundPattern> currentBackgroundPattern() const;

    // ---------------------------------------------------------------- Photo slots
    // Appends slot to photoFrames() and places it directly below the background image (at the
    // bottom while there is none).
    virtual void addPhotoFrame(const std::shared_ptr<KRPhotoFrame>& slot);
    // Sets the type and width of the layout's frame border (when it has a border record), refits
    // every slot and marks the edit session edited.
    void updatePhotoFrameMargin(quint64 type, qint64 width);
    // Refits every slot to its bordered rectangle.
    void updatePhotoFrame();
    // Moves and resizes slot to the layout's bordered rectangle of its image frame (the zero
    // rectangle without a layout or image frame).
    void updateVergeFrameWithPhotoFrame(KRPhotoFrame& slot);
    // Empties every filled slot (the photo's own deletion).
    void removePhotoFrameObject();

    // ---------------------------------------------------------------- Adding and removing objects
    // Places object on the work space within its kind's limit (the limit's alert when over it),
    // fitted to its size limits; true when it ends inside the page. An object outside the page
    // after fitting and centring is deleted. A null object answers true.
    virtual bool addObject(const std::shared_ptr<KRObject>& object);
    // Centres object on the page, then addObject(); centred in its parent once added.
    virtual bool addObjectToCenter(const std::shared_ptr<KRObject>& object);
    // Brings object to its default size when outside its limits, then addObject().
    virtual bool addedFreePlacementObject(const std::shared_ptr<KRObject>& object);
    // Moves object's centre to the centre of its superview's bounds; isDefault is not used here.
    virtual void objectMoveCenter(KRObject& object, bool isDefault);
    // Hands object this page's context (its paper, printing frame and coordinate form), then adds it
    // as the top subview of the work space.
    virtual void addObjectToWorkView(const std::shared_ptr<KRObject>& object);
    // Appends object to the list of its exact class (free images, stamps, texts, shapes).
    void addListWithObject(const std::shared_ptr<KRObject>& object);
    // Takes object out of its list.
    void removeProcessWithObject(const std::shared_ptr<KRObject>& object);
    // The object leaves its superview (remove()), then leaves its list.
    virtual void removeWithObject(const std::shared_ptr<KRObject>& object);
    // The object's own deletion (deleteObject()), then it leaves its list.
    void deleteWithObject(const std::shared_ptr<KRObject>& object);
    // Always false here: a plain page has one work space.
    virtual bool moveObjectToSelectedWorkSpace(const std::shared_ptr<KRObject>& object, qint64 workspaceNumber);
    virtual bool moveObjectToWorkSpaceNumber(qint64 workspaceNumber, const std::shared_ptr<KRObject>& object);

    // ---------------------------------------------------------------- Hit tests and lists
    // The topmost work-space object whose own hit test takes point (page coordinates); else the
    // photo of the topmost slot under point whose photo is under it too; else null.
    virtual std::shared_ptr<KRObject> topObjectAtPoint(const QPointF& point) const;
    // The topmost slot (exactly KRPhotoFrame) whose turned frame holds point, or null.
    virtual std::shared_ptr<KRPhotoFrame> photoFrameAtPoint(const QPointF& point) const;
    // The first slot whose image frame has that index, or null.
    std::shared_ptr<KRPhotoFrame> photoFrameAtFrameIndex(qint64 frameIndex) const;
    // The photos of the filled slots whose original file is path, in slot order.
    QList<std::shared_ptr<KRPhotoFrameObject>> sameFrameObjectsWithImagePath(const QString& path) const;
    // The work-space objects whose four turned corners all lie in rect, topmost first.
    virtual QList<std::shared_ptr<KRObject>> objectsAtRect(const QRectF& rect) const;
    // Null here: work views exist on ID-card pages only.
    virtual std::shared_ptr<KREditView> workViewAtPoint(const QPointF& point) const;
    // Every object of the page: the slots' photos, then the work-space objects, bottom to top.
    virtual QList<std::shared_ptr<KRObject>> allPageObjects() const;
    // The work-space subviews of exactly that class, bottom to top.
    virtual QList<std::shared_ptr<KRObject>> objectsForClass(KRObjectClass objectClass) const;
    // Sets every object's zIndex to its position.
    void updateAllObjectZIndex();
    // The highest zIndex on the work space, -1 without objects; the number is not used here.
    virtual qint64 topZIndexWithWorkspaceNumber(quint64 workspaceNumber) const;
    // Orders the work space's subviews by zIndex, stably.
    virtual void workSpaceObjectSort();
    // Moves object one step up or down among its siblings; nothing at either end or when the
    // neighbour is not a layout object or is selected. zIndex values are not changed.
    void changeOrder(bool up, const std::shared_ptr<KRObject>& object);
    // The limited kind of an object class: a free image, a stamp, a text or a shape; none for any
    // other class.
    static KRLimitedObjectType objectTypeWithClass(KRObjectClass objectClass);
    // Whether one more object of the kind may be added; shows the kind's limit alert when not.
    bool checkOverLimitForObjectType(KRLimitedObjectType objectType) const;

    // ---------------------------------------------------------------- Panning
    // A press that reaches the page starts panning; the host sends the drags and the release.
    void mouseDown(const ViewEvent& event) override;
    void mouseDragged(const ViewEvent& event) override;
    void mouseUp(const ViewEvent& event) override;
    void scrollWheel(const ViewEvent& event) override;
    // Moves the page by the event's movement (drag delta, wheel scrollingDelta) on each axis where
    // it is larger than its superview, leaving at most kScrollMargin beyond its edges; then tells
    // the delegate.
    void scrollPageWithEvent(const ViewEvent& event);

    // ---------------------------------------------------------------- Scale
    // Fits the page into its superview (1.0 without one or without paper) times the display scale.
    virtual void updatePreviewScale();
    // Sets the scale and places the page: centred where it fits, else kept within kScrollMargin of
    // the superview's edges; viewDidUpdate() follows on the main queue.
    void resizeWithPreviewScale(double scale) override;
    // Brings every layer and object to the preview scale, then updateView().
    virtual void changeObjectsScale();
    // Sets the outline (a white border as wide as the margin), then the view's own update.
    void updateView() override;
    // The right margin of pageMarginRect, unsigned; and that times the preview scale.
    double outlineWidth() const;
    double previewOutlineWidth() const { return outlineWidth() * previewScale(); }

    // ---------------------------------------------------------------- Captions and dates
    // Date captions keep clear of the printer's margin: the outline is drawn and the template is
    // not a disc case.
    bool shouldOffsetsDateObject() const;
    // Removes the date captions; when the edit session shows dates, gives every filled slot on the
    // page a caption of its photo's shooting date at the bottom right of the slot's visible part,
    // inset by 1 % of the slot (and clear of the margin outline, see shouldOffsetsDateObject()).
    void updateDateObjects();
    // Redraws the photo captions.
    void updatePhotoDetaile();

    // ---------------------------------------------------------------- Print and thumbnail views
    // printBaseView(false).
    virtual std::shared_ptr<KREditView> printView();
    // printView().
    virtual std::shared_ptr<KREditView> testPrintView();
    // printBaseView(true) with the outline on top when it is drawn.
    std::shared_ptr<KREditView> thumbnailView() override;
    // A new tree of copies: at scale 1.0 on a print sheet of printSizeWithMargin() moved by
    // printingOffsetPosition(), or at the thumbnail scale. The page itself is not changed.
    std::shared_ptr<KREditView> printBaseView(bool thumbnail);
    // The printable page (with outline) or the image area (borderless), print units.
    virtual QSizeF printSizeWithMargin() const;
    // Where the page lies on the sheet, whole print units.
    virtual QPointF printingOffsetPosition() const;
    // The right margin with outline, else 0.
    virtual double printingOffset() const;
    // printView() on a sheet the size of the paper, at the place where it prints: a job's page, so
    // the printer puts every element at its designed position and size. The design's bleed past
    // the paper's edge is drawn and cut by the sheet. printView() alone without paper geometry.
    std::shared_ptr<KREditView> paperPrintView();
    // Where printView()'s sheet lies on the paper, print units.
    virtual QPointF printOriginOnPaper() const;
    // The page's cards one to a sheet of a card's size, each upright, for a printer's card paper;
    // none on a page without cards.
    virtual QList<std::shared_ptr<KREditView>> cardSheets() { return {}; }
    // The top-left corner of the margin rectangle: where a sheet of the printable page (with
    // outline) or of the image area (borderless) lies on the paper.
    static QPointF marginOriginOnPaper();

    // ---------------------------------------------------------------- Saving
    // Writes the objects back into the record's edited layout and answers the record (changed in
    // place). Records of kinds the page does not build stay as they were read.
    virtual std::shared_ptr<KRTemplateInfo> templateDataForSaving();
    // The photos of the filled slots in slot order, then the free images (when the page builds
    // them), bottom to top.
    KRRecordList<KRTemplatePhoto> templatePhotos() const;

    // ---------------------------------------------------------------- Address side
    // The recipient shown on a postcard's address side; none elsewhere. Set before building.
    const std::optional<KRAddressDataInfo>& pageAddressData() const { return mPageAddressData; }
    void setPageAddressData(const std::optional<KRAddressDataInfo>& data) { mPageAddressData = data; }
    // The recipient block (address side only) and the sender block (layouts with a sender).
    const std::shared_ptr<KRAddressObject>& addressObject() const { return mAddressObject; }
    const std::shared_ptr<KRSenderObject>& senderObject() const { return mSenderObject; }
    // Shows pageAddressData() in the recipient block and replaces the address texts by the
    // record's, for the layout's text direction; nothing without a recipient block.
    void updateAddressObjects();
    // Every address text leaves the work space, the top one first.
    void removeAddressText();
    // The adjustments of the address texts by address identifier, against the address font.
    QJsonObject addressAdjustData() const;
    // Forgets the record's adjustments for the layout's direction and rebuilds the address texts.
    void resetAddressAdjustData();
    // The records of the address texts, bottom to top.
    KRRecordList<KRTemplateMessage> templateAddressMessages() const;

    // ---------------------------------------------------------------- Properties
    const std::shared_ptr<KRTemplateInfo>& templateInfo() const { return mTemplateInfo; }
    KRPageDelegate* delegate() const { return mDelegate; }
    // Not owned.
    void setDelegate(KRPageDelegate* delegate) { mDelegate = delegate; }
    const std::shared_ptr<KREditView>& workSpace() const { return mWorkSpace; }
    const std::shared_ptr<KREditView>& outlineSpace() const { return mOutlineSpace; }
    virtual std::shared_ptr<KRTemplateBackgroundData> backgroundData() const { return mBackgroundData; }
    virtual void setBackgroundData(const std::shared_ptr<KRTemplateBackgroundData>& data) { mBackgroundData = data; }
    const std::shared_ptr<KRImageView>& background() const { return mBackground; }
    const std::shared_ptr<KRBackgroundPatternView>& patternView() const { return mPatternView; }
    const QList<std::shared_ptr<KRObject>>& stampObjects() const { return mStampObjects; }
    const QList<std::shared_ptr<KRObject>>& textObjects() const { return mTextObjects; }
    const QList<std::shared_ptr<KRObject>>& shapeObjects() const { return mShapeObjects; }
    const QList<std::shared_ptr<KRObject>>& additionalImages() const { return mAdditionalImages; }
    const QList<std::shared_ptr<KRPhotoFrame>>& photoFrames() const { return mPhotoFrames; }
    virtual void setPhotoFrames(const QList<std::shared_ptr<KRPhotoFrame>>& frames) { mPhotoFrames = frames; }
    const QList<std::shared_ptr<KRPhotoDetail>>& photoDetails() const { return mPhotoDetails; }
    const QList<std::shared_ptr<KRDateObject>>& dateObjects() const { return mDateObjects; }

protected:
    // Steps of makeWithTemplate().
    void createTemplatePhotoFrameObjects();
    virtual void createTemplateBackgroundObjects();
    void createTemplateWorkSpaceObject();
    // The recipient block with its texts on a postcard's address side, and the sender block.
    void createAddressSideObjects();
    // Whether the design is a postcard's address side.
    bool isPostcardAddressPage() const;
    // The record's edited layout; null without one.
    std::shared_ptr<KRTemplatePaperSizeObject> editedLayout() const;
    // The selected printer's paper geometry.
    static KRPrinterPaperGeometry paperGeometry();
    // A context for objects of this page: its paper, printing frame, coordinate form and whether the
    // page is built only to be printed.
    std::shared_ptr<KRObjectContext> objectContextForPage() const;
    std::shared_ptr<KREditView> newInstance() const override { return std::make_shared<KRPage>(); }

private:
    QList<std::shared_ptr<KRObject>>* listForClass(KRObjectClass objectClass);
    // The layout objects of the work space, bottom to top.
    QList<std::shared_ptr<KRObject>> workSpaceObjects() const;
    // The page's subviews that are exactly slots, topmost first.
    QList<std::shared_ptr<KRPhotoFrame>> slotsTopFirst() const;
    // Where a view goes to lie directly below the background image: the bottom while there is none.
    qsizetype indexBelowBackground() const;
    // Orders the slots among the places they hold by KRPhotoFrameSort, stably.
    void photoFrameSort();
    void postViewDidUpdate();

    bool mDrawsOutline = false;
    KRPageUse mPageUse = KRPageUse::shown;
    std::shared_ptr<KRTemplateInfo> mTemplateInfo;
    double mDisplayScale = 1.0;
    KRPageDelegate* mDelegate = nullptr;
    std::shared_ptr<KREditView> mWorkSpace;
    std::shared_ptr<KREditView> mOutlineSpace;
    std::shared_ptr<KRTemplateBackgroundData> mBackgroundData;
    std::shared_ptr<KRImageView> mBackground;
    std::shared_ptr<KRBackgroundPatternView> mPatternView;
    QList<std::shared_ptr<KRObject>> mStampObjects;
    QList<std::shared_ptr<KRObject>> mTextObjects;
    QList<std::shared_ptr<KRObject>> mShapeObjects;
    QList<std::shared_ptr<KRObject>> mAdditionalImages;
    QList<std::shared_ptr<KRPhotoFrame>> mPhotoFrames;
    QList<std::shared_ptr<KRPhotoDetail>> mPhotoDetails;
    QList<std::shared_ptr<KRDateObject>> mDateObjects;
    bool mIsPanning = false;  // a press on the page itself is being dragged
    std::optional<KRAddressDataInfo> mPageAddressData;
    std::shared_ptr<KRAddressObject> mAddressObject;
    std::shared_ptr<KRSenderObject> mSenderObject;
};

// Stacking order of two page subviews: when both are exactly slots, by their image frames'
// zindex read as unsigned (-1 when the first is lower, 1 when higher); 0 for equal indexes and for
// any other pair.
int KRPhotoFrameSort(const ViewNode& first, const ViewNode& second);
