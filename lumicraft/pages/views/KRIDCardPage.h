#pragma once

#include "KRPage.h"

#include <QList>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>

#include <memory>

class KRCardGuideView;
class KRPhotoFrame;
class KRWorkView;

// The ID-card tray page: the whole tray (kTraySide square, print units) with the tray picture
// behind it and one work area per card. Objects belong to exactly one card; hit tests, rectangle
// selection and printing go card by card, through the page's own hit test and output fed the
// cards (workSpaceLayers()). Cards the design does not enable stay as disabled work
// areas: not shown, not printed, but keeping (and saving) their objects; the guide marks their
// places as not printable.
//
// The page's background record (backgroundData()) is its own copy of the design's, shared by all
// cards. The base page's own work space and outline space are never shown. Main thread only.
class KRIDCardPage : public KRPage
{
public:
    // The tray, print units.
    static constexpr double kTraySide = 2124.0;
    // A portrait card, print units (54 x 86 mm).
    static constexpr double kCardShortSide = 765.0;
    static constexpr double kCardLongSide = 1219.0;
    // 1 mm in print units.
    static constexpr double kCardCornerRadius = 14.173228346456694;
    // Cards made at most, whatever the design asks.
    static constexpr quint64 kMaxCardCount = 16;

    // ---------------------------------------------------------------- The page operations
    // The base set-up, then every child removed.
    void initWithFrame(const QRectF& frame) override;
    // The guide, the cards, the base build, then the outline from the card media.
    void makeWithTemplate(const std::shared_ptr<KRTemplateInfo>& templateInfo) override;
    // The tray, whatever the printer.
    QSizeF applicationPaperSize() const override;
    QSizeF printSizeWithMargin() const override;
    // The design's paper (a card), on which stored positions are measured.
    QSizeF coordinatePaperSize() const override;
    QPointF printingOffsetPosition() const override { return QPointF(); }
    QPointF printOriginOnPaper() const override { return marginOriginOnPaper(); }
    // The base behaviour, then the same for every enabled card, whose outline is then the band
    // of borderedCardMargins().
    void setDrawsOutline(bool drawsOutline) override;
    // Lists slot with the page's slots (so that its photo is saved), then the enabled card of its
    // image frame's work-space number shows it; a slot of a disabled card is shown nowhere.
    void addPhotoFrame(const std::shared_ptr<KRPhotoFrame>& slot) override;
    // Writes the choice into the page's own background record, then every enabled card shows it.
    void updateBackgroundPattern(const std::shared_ptr<KRTemplateBackgroundPattern>& record) override;
    // A copy of the page's own background pattern record.
    std::shared_ptr<KRTemplateBackgroundPattern> currentBackgroundPattern() const override;
    // The base save data; the layout then keeps a copy of the page's background and, with an
    // enabled card, the first card's pattern.
    std::shared_ptr<KRTemplateInfo> templateDataForSaving() override;

    // The card the object belongs to takes it (with this page's context); none: put nowhere.
    void addObjectToWorkView(const std::shared_ptr<KRObject>& object) override;
    // addObject(), then the object is centred in its card.
    bool addObjectToCenter(const std::shared_ptr<KRObject>& object) override;
    // The first enabled card that the object's turned frame (page coordinates) overlaps takes it
    // at the same place on the page; false when it overlaps none.
    bool addedFreePlacementObject(const std::shared_ptr<KRObject>& object) override;
    bool moveObjectToSelectedWorkSpace(const std::shared_ptr<KRObject>& object, qint64 workspaceNumber) override;
    // Moves an object that may change card to the enabled card of that number, keeping its frame;
    // false (nothing changed) for a missing card, its own card or an object that may not move.
    bool moveObjectToWorkSpaceNumber(qint64 workspaceNumber, const std::shared_ptr<KRObject>& object) override;

    // ---------------------------------------------------------------- Hit tests and lists
    // The enabled cards, in card order: the page's hit test answers card by card (a rectangle
    // never selects objects of two cards).
    QList<KRWorkSpaceLayers> workSpaceLayers() const override;
    // The first enabled card whose frame contains point.
    std::shared_ptr<KREditView> workViewAtPoint(const QPointF& point) const override;
    // Every enabled card's, then every disabled card's (so that those are saved too).
    QList<std::shared_ptr<KRObject>> objectsForClass(KRObjectClass objectClass) const override;
    // The top zIndex of the enabled card of that number; 0 without one.
    qint64 topZIndexWithWorkspaceNumber(quint64 workspaceNumber) const override;
    void workSpaceObjectSort() override;
    // Every enabled card and the guide follow the preview scale; then updateView().
    void changeObjectsScale() override;

    // ---------------------------------------------------------------- Printing
    std::shared_ptr<KREditView> printView() override { return printCardView(false); }
    std::shared_ptr<KREditView> testPrintView() override { return printCardView(true); }
    // A sheet of the printer's page holding the card area, turned to the tray's portrait places
    // for a landscape design: the tray's corner on the paper's, or, on a paper smaller than the
    // tray, the whole tray shrunk to fit the sheet and centred.
    std::shared_ptr<KREditView> printCardView(bool test);
    // The tray with the print copy of every enabled card on its place; a test print has no bleed
    // and a dashed outline on each card.
    std::shared_ptr<KREditView> printCardAreaView(bool test);
    // Every enabled card's print copy upright on a sheet of its own, the printer's card paper
    // (KRPrinterServices::cardPaperGeometry(); the card's size without one), the card at the
    // paper's corner: with the outline of the bordered card media cut at the printer's printable
    // part of the paper, else moved by its bleed, which the paper's edge cuts; a landscape card
    // turned a quarter turn anticlockwise, as on the tray.
    QList<std::shared_ptr<KREditView>> cardSheets() override;
    // The white band of each side of a card of the design's orientation printed with the bordered
    // card media, print units: the card's own band (KRWorkView::kBleed), wider on a side where the
    // printer's card paper leaves more of the card unprinted, so that the screen, the card sheet
    // and the test print show the frame the card prints with.
    QMarginsF borderedCardMargins() const;

    // ---------------------------------------------------------------- Cards
    // Sets the borderless margins of the card settings on every card, enabled and disabled.
    void updateCardView();
    // The rectangle of card number (from 1) for portrait or any other orientation (landscape), on
    // screen or in print.
    static QRectF cardRectWithOrientation(KROrientation orientation, quint64 number, bool isPreview);
    // The card settings' margins in print units: (long side, short side) for portrait, swapped
    // for landscape.
    static QPointF borderlessMargins(bool portrait);
    // The portrait screen rectangles of the cards the design does not enable.
    static QList<QRectF> disableCardrects(const std::shared_ptr<KRTemplateInfo>& templateInfo);
    std::shared_ptr<KRWorkView> workSpaceWithNumber(qint64 number) const;
    // The enabled card of the object's number; for a new object the first enabled card; else the
    // disabled card of its number; else null.
    std::shared_ptr<KRWorkView> workSpaceWithBelongObject(const std::shared_ptr<KRObject>& object) const;
    // Moves an object whose frame is in page coordinates into its card's coordinates, then
    // addObject().
    bool addObjectConsideWorkSpaceOffset(const std::shared_ptr<KRObject>& object);

    // ---------------------------------------------------------------- Properties
    const QList<std::shared_ptr<KRWorkView>>& workSpaces() const { return mWorkSpaces; }
    const QList<std::shared_ptr<KRWorkView>>& desableWorkSpaces() const { return mDesableWorkSpaces; }
    const std::shared_ptr<KRCardGuideView>& guideView() const { return mGuideView; }

protected:
    // The page's own copy of the design's background, which every enabled card builds from.
    void createTemplateBackgroundObjects() override;
    std::shared_ptr<KREditView> newInstance() const override { return std::make_shared<KRIDCardPage>(); }

private:
    void initTrayGuideView(const std::shared_ptr<KRTemplateInfo>& templateInfo);
    void initWorkSpacesWithTemplateInfo(const std::shared_ptr<KRTemplateInfo>& templateInfo);
    // The design's orientation; portrait without a design.
    static KROrientation orientationOf(const std::shared_ptr<KRTemplateInfo>& templateInfo);

    QList<std::shared_ptr<KRWorkView>> mWorkSpaces;
    QList<std::shared_ptr<KRWorkView>> mDesableWorkSpaces;
    std::shared_ptr<KRCardGuideView> mGuideView;
};
