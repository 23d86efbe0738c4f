// Building, settings and save data of the ID-card tray page.

#include "KRIDCardPage.h"

#include "KRCardGuideView.h"
#include "KRCardSettings.h"
#include "KRConfigPrinterRecords.h"
#include "KRPhotoFrame.h"
#include "KRTemplateImageFrame.h"
#include "KRTemplatePaperSizeObject.h"
#include "KRUnits.h"
#include "KRWorkView.h"

#include <QJsonArray>

#include <algorithm>

namespace {

// Card placement constants: the distance across the row, the gap between cards and the first
// card's offset along the row, print units.
struct CardPlacement
{
    // Measured from the tray's top for portrait cards and from its right edge for landscape ones.
    double across;
    double gap;
    double first;
};
// In both placements two cards stand evenly in the row. In print they start at 151.5 and 1207.5,
// and the second ends at 1972.5, again 151.5 from the tray's far edge; on screen that distance is
// 222 at both ends.
constexpr CardPlacement kPrintPlacement{549.5, 291.0, 151.5};
constexpr CardPlacement kScreenPlacement{390.0, 150.0, 222.0};

// Null when the design, its edited layout or the work data is absent; the callers then see a tray
// without cards.
std::shared_ptr<KRTemplateWorkData> workDataOf(const std::shared_ptr<KRTemplateInfo>& templateInfo)
{
    const auto layout = templateInfo ? templateInfo->editedPaperSize() : nullptr;
    return layout ? layout->workData() : nullptr;
}

quint64 cardCountOf(const std::shared_ptr<KRTemplateWorkData>& workData)
{
    return workData ? std::min(workData->maxWorkSpaceCount(), KRIDCardPage::kMaxCardCount) : 0;
}

bool isEnabledCard(const std::shared_ptr<KRTemplateWorkData>& workData, quint64 number)
{
    if (!workData || !workData->enableWorkSpaces())
        return false;
    const QJsonArray& enabled = *workData->enableWorkSpaces();
    // JSON numbers are doubles, so the card number is compared as one. Entries of another type are
    // passed over: a list of 1 and the text "2" enables card 1 alone.
    return std::any_of(enabled.begin(), enabled.end(),
                       [number](const QJsonValue& value) { return value.isDouble() && value.toDouble() == double(number); });
}

}  // namespace

void KRIDCardPage::initWithFrame(const QRectF& frame)
{
    KRPage::initWithFrame(frame);
    // This has to come before makeWithTemplate(): run later, it would also detach the guide and
    // the cards, while the page's lists still held them.
    removeAllSubviews();
}

KROrientation KRIDCardPage::orientationOf(const std::shared_ptr<KRTemplateInfo>& templateInfo)
{
    const auto layout = templateInfo ? templateInfo->editedPaperSize() : nullptr;
    return layout ? layout->orientation() : KROrientation::portrait;
}

// The cards are made before the base build because overrides such as
// createTemplateBackgroundObjects() and addPhotoFrame() look them up in mWorkSpaces and would
// reach none otherwise. The outline comes last for the same reason: it is handed on to the cards
// in that list.
void KRIDCardPage::makeWithTemplate(const std::shared_ptr<KRTemplateInfo>& templateInfo)
{
    initTrayGuideView(templateInfo);
    initWorkSpacesWithTemplateInfo(templateInfo);
    KRPage::makeWithTemplate(templateInfo);
    setDrawsOutline(paperGeometry().drawCardOutline);
}

void KRIDCardPage::initTrayGuideView(const std::shared_ptr<KRTemplateInfo>& templateInfo)
{
    const QSizeF tray = applicationPaperSize();
    const bool landscape = orientationOf(templateInfo) != KROrientation::portrait;
    // Turned about its frame origin, a guide on (W, 0, W, H) shows its point (u, v) at (W - v, u):
    // each portrait card place lands on the landscape card of the same number.
    const QRectF frame = landscape ? QRectF(QPointF(tray.width(), 0), tray) : QRectF(QPointF(0, 0), tray);
    // The disabled places are given in portrait even for a landscape design, since the guide's
    // turn carries them over. Card 1 covers x 222 to 987 and y 390 to 1609 in portrait; turned on
    // the 2124 tray this becomes x 515 to 1734 and y 222 to 987, which is its landscape rectangle.
    mGuideView = KRCardGuideView::initWithPrintingFrame(frame, disableCardrects(templateInfo));
    mGuideView->setFrameRotation(landscape ? 90.0 : 0.0);
    // Index 0 keeps the tray picture behind the cards.
    insertSubview(mGuideView, 0);
}

void KRIDCardPage::initWorkSpacesWithTemplateInfo(const std::shared_ptr<KRTemplateInfo>& templateInfo)
{
    const std::shared_ptr<KRTemplateWorkData> workData = workDataOf(templateInfo);
    const KROrientation orientation = orientationOf(templateInfo);
    const QPointF margins = borderlessMargins(orientation == KROrientation::portrait);
    // Card numbers start at 1, as cardRectWithOrientation() needs. Without work data the count is
    // 0 and no card is made.
    for (quint64 number = 1; number <= cardCountOf(workData); ++number) {
        auto card = KRWorkView::initWithFrame(cardRectWithOrientation(orientation, number, true), previewScale());
        card->setWorkViewNumber(number);
        card->setCornerRadius(kCardCornerRadius);
        card->setBorderlessMargins(margins);
        if (isEnabledCard(workData, number)) {
            mWorkSpaces.append(card);
            addSubview(card);
        } else {
            // Held by the list but not added as a subview, which is what keeps a disabled card off
            // the screen while its objects live on.
            mDesableWorkSpaces.append(card);
        }
    }
}

QSizeF KRIDCardPage::applicationPaperSize() const
{
    return QSizeF(kTraySide, kTraySide);
}

QSizeF KRIDCardPage::printSizeWithMargin() const
{
    return applicationPaperSize();
}

QSizeF KRIDCardPage::coordinatePaperSize() const
{
    // Differs from applicationPaperSize(), which is the tray: stored positions are relative to one
    // card.
    const auto layout = editedLayout();
    return layout ? layout->size() : QSizeF(0, 0);
}

void KRIDCardPage::setDrawsOutline(bool drawsOutline)
{
    KRPage::setDrawsOutline(drawsOutline);
    const QMarginsF band = drawsOutline ? borderedCardMargins() : QMarginsF();
    for (const auto& card : std::as_const(mWorkSpaces)) {
        // The band is set before the outline is switched on. Switching it off leaves the card's
        // last margins alone.
        if (drawsOutline)
            card->setOutlineMargins(band);
        card->setDrawsOutline(drawsOutline);
    }
}

void KRIDCardPage::addPhotoFrame(const std::shared_ptr<KRPhotoFrame>& slot)
{
    if (!slot)
        return;
    // Listed before the card is looked up, so a slot without a record or with a disabled card
    // still belongs to the page.
    photoSlots().list(slot);
    const std::shared_ptr<KRTemplateImageFrame>& record = slot->imageFrame();
    if (const auto card = record ? workSpaceWithNumber(record->worksSaceNumber()) : nullptr)
        card->addPhotoFrame(slot);
}

void KRIDCardPage::createTemplateBackgroundObjects()
{
    const auto layout = editedLayout();
    if (!layout)
        return;
    const auto designData = layout->backgroundData();
    // A clone, so that later changes to the background do not reach the design's record. A design
    // without background data gets an empty record, and the cards then have one to share.
    setBackgroundData(designData ? designData->clone() : std::make_shared<KRTemplateBackgroundData>());
    const auto pattern = backgroundData()->backgroundPattern();
    // A path the record already stores is kept; the design's own pattern path fills in only where
    // there is none.
    if (pattern && !pattern->storedFilePath())
        pattern->setFilePath(templateInfo()->backgroundPatternPathWithPaperSizeObject(*layout));
    const QImage image = templateInfo()->backgroundImageWithPaperSizeObject(*layout);
    for (const auto& card : std::as_const(mWorkSpaces))
        card->createBackgroundWithData(backgroundData(), image);
}

void KRIDCardPage::updateBackgroundPattern(const std::shared_ptr<KRTemplateBackgroundPattern>& record)
{
    if (!record)
        return;
    if (!backgroundData())
        setBackgroundData(std::make_shared<KRTemplateBackgroundData>());
    std::shared_ptr<KRTemplateBackgroundPattern> own = backgroundData()->backgroundPattern();
    if (!own) {
        own = std::make_shared<KRTemplateBackgroundPattern>();
        backgroundData()->setBackgroundPattern(own);
    }
    // Copies the type and the one value that goes with it, leaving the other as it was: after a
    // change to a colour, the earlier file path is still in the record. The fields are written
    // into the page's own record, so the caller's object is not shared with the cards.
    own->setType(record->type());
    if (record->type() != KRBackgroundType::color)
        own->setFilePath(record->filePath());
    else
        own->setPatternColor(record->patternColor());
    for (const auto& card : std::as_const(mWorkSpaces))
        card->updateBackgroundPattern(own);
}

std::shared_ptr<KRTemplateBackgroundPattern> KRIDCardPage::currentBackgroundPattern() const
{
    const auto data = backgroundData();
    const auto pattern = data ? data->backgroundPattern() : nullptr;
    // Cloned so that a caller can change the result without altering what the cards share.
    return pattern ? pattern->clone() : nullptr;
}

std::shared_ptr<KRTemplateInfo> KRIDCardPage::templateDataForSaving()
{
    const std::shared_ptr<KRTemplateInfo> saved = KRPage::templateDataForSaving();
    const auto layout = editedLayout();
    if (!layout || !backgroundData())
        return saved;
    const auto background = backgroundData()->clone();
    // The first entry is the enabled card with the lowest number. With no enabled card, the clone
    // keeps the page's own pattern.
    if (!mWorkSpaces.isEmpty())
        background->setBackgroundPattern(mWorkSpaces.first()->templateBackgroundPattern());
    layout->setBackgroundData(background);
    return saved;
}

void KRIDCardPage::updateCardView()
{
    const QPointF margins = borderlessMargins(orientationOf(templateInfo()) == KROrientation::portrait);
    for (const auto* cards : {&mWorkSpaces, &mDesableWorkSpaces}) {
        for (const auto& card : *cards)
            card->setBorderlessMargins(margins);
    }
}

QRectF KRIDCardPage::cardRectWithOrientation(KROrientation orientation, quint64 number, bool isPreview)
{
    const CardPlacement& place = isPreview ? kScreenPlacement : kPrintPlacement;
    // number must be at least 1: it is unsigned, so 0 would wrap to a huge value. Card 2 in print
    // gives 151.5 + 1056 = 1207.5, hence (1207.5, 549.5) as its portrait corner and (355.5,
    // 1207.5) as its landscape one.
    const double along = place.first + double(number - 1) * (place.gap + kCardShortSide);
    if (orientation == KROrientation::portrait)
        return QRectF(along, place.across, kCardShortSide, kCardLongSide);
    return QRectF(kTraySide - kCardLongSide - place.across, along, kCardLongSide, kCardShortSide);
}

QPointF KRIDCardPage::borderlessMargins(bool portrait)
{
    const std::shared_ptr<KRCardSettings> settings = KRConfigPrinterRecords::cardSettings();
    const double longSide = KRUnits::printUnitsFromMillimetres(settings->longSideAdjustment());
    const double shortSide = KRUnits::printUnitsFromMillimetres(settings->shortSideAdjustment());
    // A portrait card has its long sides at the left and right, so their adjustment becomes the x
    // margin; in landscape they are at the top and bottom.
    return portrait ? QPointF(longSide, shortSide) : QPointF(shortSide, longSide);
}

QList<QRectF> KRIDCardPage::disableCardrects(const std::shared_ptr<KRTemplateInfo>& templateInfo)
{
    const std::shared_ptr<KRTemplateWorkData> workData = workDataOf(templateInfo);
    QList<QRectF> rects;
    // Uses the same count and the same test as initWorkSpacesWithTemplateInfo(), so the marked
    // places match the cards in mDesableWorkSpaces. Change both together.
    for (quint64 number = 1; number <= cardCountOf(workData); ++number) {
        if (!isEnabledCard(workData, number))
            rects.append(cardRectWithOrientation(KROrientation::portrait, number, true));
    }
    return rects;
}
