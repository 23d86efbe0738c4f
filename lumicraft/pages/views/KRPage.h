#pragma once

#include "KREditView.h"
#include "KRMarginBandView.h"
#include "KRObject.h"
#include "KRObjectClass.h"
#include "KRPageAddressSide.h"
#include "KRPageDateCaptions.h"
#include "KRPageHitTest.h"
#include "KRPageKindObjects.h"
#include "KRPageOutput.h"
#include "KRPagePhotoSlots.h"
#include "KRPageUse.h"
#include "KRPrinterServices.h"
#include "KRTemplateBackgroundData.h"
#include "KRTemplateInfo.h"

#include <QList>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <memory>

class KRBackgroundPatternView;
class KRImageView;
class KRPageDelegate;
class KRPhotoFrame;
class KRObjectContext;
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
// objects, ordered by zIndex), the date captions when shown, the outline space.
//
// The page keeps its layers, its paper, its scale and panning, and adds and removes objects; its
// collaborators own the rest, each handed the page: the lists and limits of the object kinds
// (kindObjects()), the photo slots and their captions (photoSlots()), the date captions
// (dateCaptions()), the address side (addressSide()), the hit tests and stacking order, and the
// print, thumbnail and save output (output()).
//
// Every operation that a page kind (ID-card tray, disc label, jacket, the custom editor's paper)
// replaces is virtual and called on the page itself, so the replacement takes effect inside the
// base algorithms and the collaborators. Make pages with create(), which runs initWithFrame() once
// the object exists. Main thread only.
//
// Usage:
//   auto page = KRPage::create(QRectF());
//   host->addSubview(page);            // the edit area's view, for fitting; none when printing
//   page->makeWithTemplate(templateInfo);
//   page->setDisplayScale(1.0);        // brings every layer to the fitted scale
class KRPage : public KREditView
{
public:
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
    // Stores the flag and lays an ID photo's frames where it puts them (KRPagePhotoSlots::placeFrames()),
    // then updateDateObjects() and updateView().
    virtual void setDrawsOutline(bool drawsOutline);
    bool drawsOutline() const { return mDrawsOutline; }
    // Whether the outline is shown: it is drawn and the template is not a disc case.
    bool outlineShown() const;
    // What the page is built for (shown, or only to make its print view or its thumbnail); set before
    // it is made with its template, it reaches the objects through their context.
    void setPageUse(KRPageUse use) { mPageUse = use; }
    // The application settings changed: the date captions are rebuilt and the captions redrawn.
    void settingDidChange();
    // The printer's paper (applicationPaperRect), width and height exchanged when the layout's
    // orientation differs from the printer's; (0, 0) without paper information.
    virtual QSizeF applicationPaperSize() const;
    // The same for a layout on a printer's paper geometry.
    static QSizeF paperSizeOf(const std::shared_ptr<KRTemplatePaperSizeObject>& layout, const KRPrinterPaperGeometry& geometry);
    // The paper that stored centres are measured on: applicationPaperSize().
    virtual QSizeF coordinatePaperSize() const;
    // Applies a new background choice to the pattern view: a copy of the layout's pattern with the
    // type and the file path (tiles, images) or colour of record. The layout's record keeps its
    // pattern; currentBackgroundPattern() answers what is shown.
    virtual void updateBackgroundPattern(const std::shared_ptr<KRTemplateBackgroundPattern>& record);
    // The background pattern the page shows, as it would be saved; none without a pattern view.
    virtual std::shared_ptr<KRTemplateBackgroundPattern> currentBackgroundPattern() const;
    // The record's edited layout; null without one.
    std::shared_ptr<KRTemplatePaperSizeObject> editedLayout() const;
    // A context for objects of this page: its paper, printing frame, coordinate form and whether the
    // page is built only to be printed.
    std::shared_ptr<KRObjectContext> objectContextForPage() const;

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
    // Takes object out of its kind's list; a frame photo's leaving rebuilds the date captions.
    void removeProcessWithObject(const std::shared_ptr<KRObject>& object);
    // The object leaves its superview (remove()), then leaves its list.
    virtual void removeWithObject(const std::shared_ptr<KRObject>& object);
    // The object's own deletion (deleteObject()), then it leaves its list.
    void deleteWithObject(const std::shared_ptr<KRObject>& object);
    // Always false here: a plain page has one work space.
    virtual bool moveObjectToSelectedWorkSpace(const std::shared_ptr<KRObject>& object, qint64 workspaceNumber);
    virtual bool moveObjectToWorkSpaceNumber(qint64 workspaceNumber, const std::shared_ptr<KRObject>& object);
    // Appends slot to the slots and places it directly below the background image (at the bottom
    // while there is none).
    virtual void addPhotoFrame(const std::shared_ptr<KRPhotoFrame>& slot) { mPhotoSlots.add(slot); }

    // ---------------------------------------------------------------- Hit tests and lists
    // Points and rectangles in page coordinates. Here each answers as the function of the same
    // name of KRPageHitTest says, over the page's work spaces (workSpaceLayers()).
    virtual std::shared_ptr<KRObject> topObjectAtPoint(const QPointF& point) const { return mHitTest.topObjectAtPoint(point); }
    virtual std::shared_ptr<KRPhotoFrame> photoFrameAtPoint(const QPointF& point) const
    {
        return mHitTest.photoFrameAtPoint(point);
    }
    virtual QList<std::shared_ptr<KRObject>> objectsAtRect(const QRectF& rect) const { return mHitTest.objectsAtRect(rect); }
    // Null here: work views exist on ID-card pages only.
    virtual std::shared_ptr<KREditView> workViewAtPoint(const QPointF& point) const;
    virtual QList<std::shared_ptr<KRObject>> allPageObjects() const { return mHitTest.allPageObjects(); }
    virtual QList<std::shared_ptr<KRObject>> objectsForClass(KRObjectClass objectClass) const
    {
        return mHitTest.objectsForClass(objectClass);
    }
    // The layout objects of the work space, bottom to top.
    QList<std::shared_ptr<KRObject>> workSpaceObjects() const;
    // The work spaces that the hit test answers for: here the page's own (pageLayers()).
    virtual QList<KRWorkSpaceLayers> workSpaceLayers() const { return {pageLayers()}; }
    // The page's own work space: its slots, captions and date captions, its pattern, background
    // image and work-space objects, in page coordinates.
    KRWorkSpaceLayers pageLayers() const;
    // Sets every object's zIndex to its position.
    void updateAllObjectZIndex();
    // The highest zIndex on the work space, -1 without objects; the number is not used here.
    virtual qint64 topZIndexWithWorkspaceNumber(quint64 /*workspaceNumber*/) const { return mHitTest.topZIndex(); }
    // Orders the work space's subviews by zIndex, stably.
    virtual void workSpaceObjectSort();
    // Moves object one step up or down among its siblings (KRPageHitTest::changeOrder()).
    void changeOrder(bool up, const std::shared_ptr<KRObject>& object) { KRPageHitTest::changeOrder(up, object); }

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
    // Sets the outline (a white band over the margin of each side), then the view's own update.
    void updateView() override;
    // The printer's margin of each side of the page (left, top, right and bottom of
    // pageMarginRect, unsigned), print units; and those times the preview scale.
    QMarginsF outlineMargins() const;
    QMarginsF previewOutlineMargins() const { return outlineMargins() * previewScale(); }
    // The same for a layout on a printer's paper geometry, and the part of that layout's page
    // inside them (print units, from the page's top-left corner).
    static QMarginsF outlineMarginsOf(const std::shared_ptr<KRTemplatePaperSizeObject>& layout,
                                      const KRPrinterPaperGeometry& geometry);
    static QRectF printableAreaOf(const std::shared_ptr<KRTemplatePaperSizeObject>& layout,
                                  const KRPrinterPaperGeometry& geometry);
    // Rebuilds the date captions (KRPageDateCaptions).
    void updateDateObjects() { mDateCaptions.updateDateObjects(); }

    // ---------------------------------------------------------------- Print and thumbnail views
    // The print copy (KRPageOutput::printBaseView(false)).
    virtual std::shared_ptr<KREditView> printView() { return mOutput.printBaseView(false); }
    // printView().
    virtual std::shared_ptr<KREditView> testPrintView() { return printView(); }
    // KRPageOutput::thumbnailView().
    std::shared_ptr<KREditView> thumbnailView() override { return mOutput.thumbnailView(); }
    // The printable page (with outline) or the image area (borderless), print units.
    virtual QSizeF printSizeWithMargin() const;
    // Where the page lies on printView()'s sheet: minus the left and top of pageMarginRect, whole
    // print units.
    virtual QPointF printingOffsetPosition() const;
    // Where printView()'s sheet lies on the paper, print units.
    virtual QPointF printOriginOnPaper() const { return -printingOffsetPosition(); }
    // The page's cards one to a sheet of a card's size, each upright, for a printer's card paper;
    // none on a page without cards.
    virtual QList<std::shared_ptr<KREditView>> cardSheets() { return {}; }
    // The top-left corner of the margin rectangle: where a sheet of the printable page (with
    // outline) or of the image area (borderless) lies on the paper.
    static QPointF marginOriginOnPaper();
    // The record with the page written back (KRPageOutput::templateDataForSaving()).
    virtual std::shared_ptr<KRTemplateInfo> templateDataForSaving() { return mOutput.templateDataForSaving(); }

    // ---------------------------------------------------------------- Collaborators
    KRPageKindObjects& kindObjects() { return mKindObjects; }
    const KRPageKindObjects& kindObjects() const { return mKindObjects; }
    KRPagePhotoSlots& photoSlots() { return mPhotoSlots; }
    const KRPagePhotoSlots& photoSlots() const { return mPhotoSlots; }
    const KRPageDateCaptions& dateCaptions() const { return mDateCaptions; }
    KRPageAddressSide& addressSide() { return mAddressSide; }
    const KRPageAddressSide& addressSide() const { return mAddressSide; }
    KRPageOutput& output() { return mOutput; }

    // ---------------------------------------------------------------- Properties
    const std::shared_ptr<KRTemplateInfo>& templateInfo() const { return mTemplateInfo; }
    KRPageDelegate* delegate() const { return mDelegate; }
    // Not owned.
    void setDelegate(KRPageDelegate* delegate) { mDelegate = delegate; }
    const std::shared_ptr<KREditView>& workSpace() const { return mWorkSpace; }
    const std::shared_ptr<KRMarginBandView>& outlineSpace() const { return mOutlineSpace; }
    virtual std::shared_ptr<KRTemplateBackgroundData> backgroundData() const { return mBackgroundData; }
    virtual void setBackgroundData(const std::shared_ptr<KRTemplateBackgroundData>& data) { mBackgroundData = data; }
    const std::shared_ptr<KRImageView>& background() const { return mBackground; }
    const std::shared_ptr<KRBackgroundPatternView>& patternView() const { return mPatternView; }
    const QList<std::shared_ptr<KRObject>>& textObjects() const { return mKindObjects.textObjects(); }
    const QList<std::shared_ptr<KRPhotoFrame>>& photoFrames() const { return mPhotoSlots.photoFrames(); }

protected:
    // Steps of makeWithTemplate().
    virtual void createTemplateBackgroundObjects();
    void createTemplateWorkSpaceObject();
    // The selected printer's paper geometry.
    static KRPrinterPaperGeometry paperGeometry();
    std::shared_ptr<KREditView> newInstance() const override { return std::make_shared<KRPage>(); }

private:
    void postViewDidUpdate();

    bool mDrawsOutline = false;
    KRPageUse mPageUse = KRPageUse::shown;
    std::shared_ptr<KRTemplateInfo> mTemplateInfo;
    double mDisplayScale = 1.0;
    KRPageDelegate* mDelegate = nullptr;
    std::shared_ptr<KREditView> mWorkSpace;
    std::shared_ptr<KRMarginBandView> mOutlineSpace;
    std::shared_ptr<KRTemplateBackgroundData> mBackgroundData;
    std::shared_ptr<KRImageView> mBackground;
    std::shared_ptr<KRBackgroundPatternView> mPatternView;
    bool mIsPanning = false;  // a press on the page itself is being dragged
    KRPageKindObjects mKindObjects;
    KRPagePhotoSlots mPhotoSlots{*this};
    KRPageDateCaptions mDateCaptions{*this};
    KRPageAddressSide mAddressSide{*this};
    KRPageHitTest mHitTest{*this};
    KRPageOutput mOutput{*this};
};
