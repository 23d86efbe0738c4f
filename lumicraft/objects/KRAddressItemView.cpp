/*
 * Shows one address text in its template box, as a horizontal layout or a vertical column. Both
 * factories set the printing frame, convert the text and apply the box's angle, and they end in
 * initTextAttributes(), which rounds the font size, makes the attributes and rebuilds the text.
 * Horizontal text is kept in mLayout and painted by drawRect(), while vertical text becomes a
 * subview. Changes of font or size run through the same steps, so mData, mPrintFontSize and
 * mFontInfo must be set before initTextAttributes() is called.
 */
#include "KRAddressItemView.h"

#include "KRStringUtils.h"
#include "KRTemplateAddressItemObject.h"
#include "KRTemplateFontInfo.h"
#include "KRTextLayout.h"
#include "KRUnits.h"
#include "KRVerticalTextView.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

Qt::Alignment addressAlignment(KRBoxAlignment alignment)
{
    switch (alignment) {
    case KRBoxAlignment::center: return Qt::AlignHCenter;
    case KRBoxAlignment::end: return Qt::AlignRight;
    case KRBoxAlignment::start: break;
    }
    return Qt::AlignLeft;
}

}  // namespace

// Defined here because the header only declares KRTextLayout, and the unique_ptr member needs the
// full type to delete it.
KRAddressItemView::KRAddressItemView() = default;
KRAddressItemView::~KRAddressItemView() = default;

std::shared_ptr<KRAddressItemView>
KRAddressItemView::initWithObjectInfo(const std::shared_ptr<KRTemplateAddressItemObject>& info, const QString& data,
                                      const KRFontDataInfo& fontInfo)
{
    if (!info)
        return nullptr;
    auto view = std::make_shared<KRAddressItemView>();
    view->initWithPrintingFrame(QRectF(info->relativeCoordinates(), info->size()), 1.0);
    view->initPropertyWithObjectInfo(info, data, fontInfo);
    const std::shared_ptr<KRTemplateFontInfo>& font = info->fontInfo();
    const double standard = font ? double(font->size()) : 0.0;
    const double minimum = font ? double(font->minsize()) : 0.0;
    // Fits view->mData, the converted text, so it has to follow initPropertyWithObjectInfo():
    // conversion can change the characters and with them the room they need. A box without font
    // information gives 0 for both limits.
    view->mPrintFontSize = info->layout() == KRTextDirection::vertical
        ? KRStringUtils::verticalFontSizeWithString(view->mData, info->size(), standard, minimum, fontInfo.fontName())
        : KRStringUtils::horizontalFontSizeWithString(view->mData, info->size(), standard, minimum, fontInfo.fontName());
    view->initTextAttributes();
    return view;
}

std::shared_ptr<KRAddressItemView>
KRAddressItemView::initWithPrintingFrame(const QRectF& frame, double printingFontSize,
                                         const std::shared_ptr<KRTemplateAddressItemObject>& info, const QString& data,
                                         const KRFontDataInfo& fontInfo)
{
    if (!info)
        return nullptr;
    auto view = std::make_shared<KRAddressItemView>();
    view->initWithPrintingFrame(frame, 1.0);
    view->mPrintFontSize = printingFontSize;
    view->initPropertyWithObjectInfo(info, data, fontInfo);
    view->initTextAttributes();
    return view;
}

double KRAddressItemView::angleShift(double angle, const QSizeF& size)
{
    // For a box of 300 × 80, 45 degrees gives 40, 90 gives 80, 135 gives 150 and 270 gives 0. At
    // -90 the result is -80, a move to the left.
    if (angle == 0.0 || angle > 180.0)
        return 0.0;
    if (angle <= 90.0)
        return angle * size.height() / 90.0;
    return (angle - 90.0) * size.width() / 90.0;
}

QRectF KRAddressItemView::turnedFrame(const QRectF& frame, double angle)
{
    return frame.translated(angleShift(angle, frame.size()), 0.0);
}

QRectF KRAddressItemView::unturnedFrame(const QRectF& frame, double angle)
{
    // Undoes turnedFrame() exactly in principle, because the shift depends on the angle and the
    // size, and moving a frame does not change its size.
    return frame.translated(-angleShift(angle, frame.size()), 0.0);
}

void KRAddressItemView::initPropertyWithObjectInfo(const std::shared_ptr<KRTemplateAddressItemObject>& info,
                                                   const QString& data, const KRFontDataInfo& fontInfo)
{
    mObjectInfo = info;
    mData = KRStringUtils::convertAddressString(
        data, KRAddressConversion{info->convertFullWidth(), info->convertChineseNumeral(), info->layout()});
    mFontInfo = fontInfo;
    // Needs mObjectInfo, stored above. The base frame is taken afterwards and so includes the
    // angle's shift.
    setAngle();
    mBasePrintFrame = printingFrame();
}

void KRAddressItemView::setAngle()
{
    const double angle = mObjectInfo->angle();
    setFrameRotation(angle);
    if (angle == 0.0)
        return;
    // The shift is added to the current position, so a second call would move the view again.
    // Printing frame and frame are each shifted by their own size.
    setPrintingFrame(turnedFrame(printingFrame(), angle));
    setFrameOrigin(turnedFrame(frame(), angle).topLeft());
}

double KRAddressItemView::pointFontSize() const
{
    // At 5 print units to the point, 63 units are 12.6 points and give 12. Single precision
    // absorbs tiny errors: 59.9999999999 becomes 60 and gives 12, where double precision would
    // give 11.
    return double(std::floor(float(mPrintFontSize) / float(KRUnits::printUnitsPerPoint)));
}

bool KRAddressItemView::isVertical() const
{
    return mObjectInfo && mObjectInfo->layout() == KRTextDirection::vertical;
}

void KRAddressItemView::initTextAttributes()
{
    if (!mObjectInfo)
        return;
    // 63 units become 12 points and then 60 units. Running this again keeps 60, so repeated calls
    // do not shrink the text.
    mPrintFontSize = KRUnits::printUnitsFromPoints(pointFontSize());
    // This is the alignment along the line of writing. For a vertical box the alignment across the
    // column is applied separately, in rebuildTextView().
    const KRBoxAlignment alignment = isVertical() ? mObjectInfo->verticalAlignment() : mObjectInfo->horizontalAlignment();
    // An empty text fits to size 0 and has no font.
    const std::optional<QFont> font = mPrintFontSize > 0.0
        ? std::optional<QFont>(KRStringUtils::fontWithFontName(mFontInfo.fontName(), mPrintFontSize))
        : std::nullopt;
    mAttributes = KRStringUtils::attributesWithFont(font, addressAlignment(alignment), mFontInfo.color(), isVertical());
    rebuildTextView();
}

void KRAddressItemView::rebuildTextView()
{
    // Both forms are cleared first, so an empty text leaves neither an old column nor an old
    // layout behind.
    removeAllSubviews();
    mLayout.reset();
    if (mData.isEmpty())
        return;
    if (!isVertical()) {
        mLayout = std::make_unique<KRTextLayout>(mData, mAttributes);
    } else {
        const double width = KRStringUtils::verticalViewSizeWithString(mData, mAttributes).width();
        // The column spans the full frame height but is only as wide as its text, and is then
        // placed across the frame by the box's horizontal alignment.
        const QRectF column(originXWithAddtionalViewWidth(width), 0.0, width, frameSize().height());
        addSubview(std::make_shared<KRVerticalTextView>(column, mData, mAttributes, mObjectInfo->horizontalAlignment()));
    }
    setNeedsDisplay();
}

double KRAddressItemView::originXWithAddtionalViewWidth(double width) const
{
    return KRBoxAlignedOffset(mObjectInfo->horizontalAlignment(), frameSize().width(), width);
}

double KRAddressItemView::originYWithAddtionalViewHeight(double height) const
{
    return KRBoxAlignedOffset(mObjectInfo->verticalAlignment(), frameSize().height(), height);
}

void KRAddressItemView::drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context)
{
    KRAddressObjectBase::drawRect(painter, rect, context);
    // Empty text has no layout, and vertical text is drawn by its subview.
    if (!mLayout)
        return;
    const QSizeF natural = mLayout->naturalSize();
    // Capped at the frame so that the room left for alignment cannot be negative: text 260 wide in
    // a frame of 200 is laid out at 200.
    const QSizeF size(std::min(natural.width(), frameSize().width()), std::min(natural.height(), frameSize().height()));
    const QRectF box(originXWithAddtionalViewWidth(size.width()), originYWithAddtionalViewHeight(size.height()), size.width(),
                     size.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    mLayout->draw(painter, box);
    painter.restore();
}

void KRAddressItemView::resizeWithFontSize(double points)
{
    mPrintFontSize = KRUnits::printUnitsFromPoints(points);
    // Must come before measuring, since it rounds the size and makes the attributes used below.
    initTextAttributes();
    const QSizeF base = mBasePrintFrame.size();
    QSizeF size = base;
    if (isVertical()) {
        const QSizeF need = KRStringUtils::verticalViewSizeWithString(mData, mAttributes);
        size = QSizeF(need.width(), std::max(base.height(), need.height()));
    } else {
        const QSizeF need = KRStringUtils::horizontalViewSizeWithString(mData, mAttributes);
        // Measured against the base frame, not the current one, so a smaller font can shrink the
        // box again. With a base of 300 × 60, a text of 340 × 80 gives 340 × 80 and one of 120 ×
        // 40 gives 300 × 40.
        size = QSizeF(std::max(base.width(), need.width()), need.height());
    }
    setPrintingFrameSize(size);
    setFrame(printingFrame());
    // The first rebuild, inside initTextAttributes(), used the old frame; a vertical column takes
    // its height and place from the new one.
    rebuildTextView();
}

void KRAddressItemView::updateWithFontInfo(const KRFontDataInfo& fontInfo)
{
    mFontInfo = fontInfo;
    initTextAttributes();
    updateView();
}

std::shared_ptr<KREditView> KRAddressItemView::printingView()
{
    // Built from the frame before the angle's shift, which the copy applies again.
    return initWithPrintingFrame(unturnedFrame(printingFrame(), mObjectInfo->angle()), mPrintFontSize, mObjectInfo, mData,
                                 mFontInfo);
}
