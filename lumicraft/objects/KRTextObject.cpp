/*
 * Keeps the style, mode and geometry of a text object, loads them from a template message, saves
 * them to a new one and copies them. The type of the held record decides between text frame and
 * word art, so that record must be in place before isTextFrame() is asked. Style setters only
 * store their values, while setTextValue() also rebuilds the view; loading and copying therefore
 * set the style first and the text after it.
 */
#include "KRTextObject.h"

#include "KRColorPalette.h"
#include "KRStringUtils.h"
#include "KRTemplateArchInfo.h"
#include "KRTemplateFontInfo.h"
#include "KRTemplateMessage.h"
#include "KRTemplateShadowInfo.h"
#include "KRTextLayout.h"

#include <algorithm>

namespace {

KRColor paletteBlack()
{
    return KRColorPalette::colorWithName(QStringLiteral("A1"));
}

// Gives each caller a record of its own. isTextFrame(), createTemplateMessage() and
// copyTextFields() use the held record without a null test, so an object must have one from
// construction on.
std::shared_ptr<KRTemplateMessage> freshTextFrameMessage()
{
    auto message = std::make_shared<KRTemplateMessage>();
    message->setType(KRTextType::textFrame);
    return message;
}

}  // namespace

KRTextObject::KRTextObject()
    : mFontName(KRStringUtils::defaultFontFamilyName())
    , mTextColor(paletteBlack())
    , mOutlineColor(paletteBlack())
    , mTemplateMessage(freshTextFrameMessage())
{
    setShadowDefault();
    setArchDefault();
    setIsResizeOfScaling(false);
}

// Defined here because the header only forward-declares KRTextLayout, and destroying the
// unique_ptr to it needs the complete type.
KRTextObject::~KRTextObject() = default;

std::shared_ptr<KRTextObject> KRTextObject::initWithPrintingFrame(const QRectF& frame, double scale)
{
    auto object = std::make_shared<KRTextObject>();
    object->setPreviewScale(scale);
    // The qualified name calls the KREditView version directly and runs no override of it.
    object->KREditView::setPrintingFrame(frame);
    object->updateFrameBasedPrintFrame();
    object->updateTextView();
    return object;
}

std::shared_ptr<KRTextObject> KRTextObject::initWithTemplateMessage(const std::shared_ptr<KRTemplateMessage>& message,
                                                                    double scale)
{
    if (!message)
        return nullptr;
    auto object = std::make_shared<KRTextObject>();
    object->setUpWithTemplateMessage(message, scale);
    return object;
}

void KRTextObject::setUpWithTemplateMessage(const std::shared_ptr<KRTemplateMessage>& message, double scale)
{
    KRTextObject* const object = this;
    // Stored first because isTextFrame() below reads its type. The record is shared with the
    // caller, not copied, and must not be null; initWithTemplateMessage() checks that.
    object->mTemplateMessage = message;
    object->setPreviewScale(scale);

    // A record without font info leaves the style as it was, which for a fresh object means the
    // constructor's defaults.
    if (const std::shared_ptr<KRTemplateFontInfo>& font = message->fontInfo()) {
        object->mFontName = KRStringUtils::templateFontFamilyName(font->fontName().value_or(QString()));
        object->setSize(font->size());
        object->mTextColor = font->color().value_or(paletteBlack());
        object->mIsBold = font->bold();
        object->mIsItalic = font->italic();
        object->mIsUnderline = font->underline();
        object->mIsOutline = font->outline();
        // Unlike the text and shadow colours, a missing outline colour stays missing instead of
        // becoming palette black.
        object->mOutlineColor = font->outlineColor();
        object->mIsShadow = font->shadow();
        if (const std::shared_ptr<KRTemplateShadowInfo>& shadow = font->shadowInfo()) {
            object->mShadowBlur = shadow->blur();
            object->mShadowOffset = shadow->offset();
            object->mShadowAngle = shadow->angle();
            object->mShadowColor = shadow->color().value_or(paletteBlack());
        } else {
            object->setShadowDefault();
        }
        object->mCharacterSpacing = font->characterSpacing();
        object->mLineSpacing = font->lineSpacing();
    }
    object->mDirection = directionWithMessage(*message);
    object->mAlignment = alignmentWithMessage(*message);

    if (const std::shared_ptr<KRTemplateArchInfo>& arc = message->arcInfo()) {
        // Must follow the font block: turning arch on clears the underline and line spacing that
        // were just read from the record.
        object->setIsArch(true);
        // Records hold the diameter and the object holds the radius, so 1000 is read as 500;
        // templateAtchInfo() doubles it again on saving.
        object->mRadius = arc->diameter() * 0.5;
        object->mStartAngle = arc->startAngle();
        object->mEndAngle = arc->endAngle();
        object->mInvert = arc->invert();
    } else {
        object->setIsArch(false);
        object->setArchDefault();
    }

    const QString content = message->content().value_or(QString());
    // The two modes need opposite orders. A text frame gets its frame first and the text is then
    // set into it; word art must have its text set first, because its frame is measured from the
    // result.
    if (object->isTextFrame()) {
        object->setIsResizeOfScaling(false);
        object->KREditView::setPrintingFrame(
            object->initPrintingFrameWithCenter(message->center(), message->size(), message->angle()));
        object->updateFrameBasedPrintFrame();
        object->initFrameRotation(message->angle());
        object->setTextValue(content);
    } else {
        // Word art takes its size from its text; the record's size is not used.
        object->setIsResizeOfScaling(true);
        object->setTextValue(content);
        // Converts the measured view size to print units: with a printScale() of 2, 100 by 30
        // becomes 200 by 60.
        const QSizeF size = object->frameSize() * object->printScale();
        object->KREditView::setPrintingFrame(object->initPrintingFrameWithCenter(message->center(), size, message->angle()));
        object->updateFrameBasedPrintFrame();
        object->initFrameRotation(message->angle());
        // Taken once the frame is final, since word art keeps this centre when its size changes
        // later.
        object->preservePrintingCenter();
    }
    object->setZIndex(message->zIndex());
    object->setWorkSpaceNumber(message->workSpaceNumber());
}

// ------------------------------------------------------------------------------------ Setters

void KRTextObject::setTextValue(const QString& text)
{
    mTextValue = text;
    updateTextView();
}

void KRTextObject::setSize(qint64 size)
{
    // Out-of-range sizes are pulled to the nearest limit, not rejected: 0 becomes 3 and 500
    // becomes 192.
    mSize = std::clamp(size, minimumSize, maximumSize);
}

void KRTextObject::setDirection(KRTextDirection direction)
{
    mDirection = direction;
    // One way only: returning to horizontal does not bring the underline back.
    if (direction == KRTextDirection::vertical)
        mIsUnderline = false;
}

void KRTextObject::setIsArch(bool on)
{
    mIsArch = on;
    if (on) {
        mIsUnderline = false;
        mLineSpacing = 0;
    }
}

void KRTextObject::setTemplateMessage(const std::shared_ptr<KRTemplateMessage>& message)
{
    mTemplateMessage = message ? message : freshTextFrameMessage();
}

void KRTextObject::setShadowDefault()
{
    mShadowBlur = 5;
    mShadowOffset = 2;
    // With the offset of 2 this puts the shadow about 1.41 to the right and 1.41 down.
    mShadowAngle = 135.0;
    mShadowColor = paletteBlack();
}

void KRTextObject::setArchDefault()
{
    mRadius = 500.0;
    // Angles run clockwise with y downward, so 180 to 360 goes from the left over the top to the
    // right: the upper half circle, centred on 270.
    mStartAngle = 180.0;
    mEndAngle = 360.0;
    mInvert = false;
}

bool KRTextObject::isTextFrame() const
{
    return mTemplateMessage->type() == KRTextType::textFrame;
}

// ------------------------------------------------------------------------------------ Records

KRTextDirection KRTextObject::directionWithMessage(const KRTemplateMessage& message)
{
    return message.layout() == KRTextDirection::vertical ? KRTextDirection::vertical : KRTextDirection::horizontal;
}

KRTextAlignment KRTextObject::alignmentWithMessage(const KRTemplateMessage& message)
{
    const bool horizontal = message.layout() == KRTextDirection::horizontal;
    // Only the alignment across the text's direction is read. createTemplateMessage() writes the
    // same value to both axes, so the setting survives saving in either direction.
    return alignmentWithBoxAlignment(horizontal ? message.horizontalAlignment() : message.verticalAlignment());
}

KRTextAlignment KRTextObject::alignmentWithBoxAlignment(KRBoxAlignment alignment)
{
    switch (alignment) {
    case KRBoxAlignment::start: return KRTextAlignment::left;
    case KRBoxAlignment::center: return KRTextAlignment::center;
    case KRBoxAlignment::end: break;
    }
    return KRTextAlignment::right;
}

KRBoxAlignment KRTextObject::templateHorizontalAlignment() const
{
    switch (mAlignment) {
    case KRTextAlignment::left: return KRBoxAlignment::start;
    case KRTextAlignment::center: return KRBoxAlignment::center;
    case KRTextAlignment::right: break;
    }
    return KRBoxAlignment::end;
}

std::shared_ptr<KRTemplateShadowInfo> KRTextObject::templateShadowInfo() const
{
    auto shadow = std::make_shared<KRTemplateShadowInfo>();
    shadow->setBlur(mShadowBlur);
    shadow->setOffset(mShadowOffset);
    shadow->setAngle(mShadowAngle);
    shadow->setColor(mShadowColor);
    return shadow;
}

std::shared_ptr<KRTemplateFontInfo> KRTextObject::templateFontInfo() const
{
    auto font = std::make_shared<KRTemplateFontInfo>();
    font->setFontName(mFontName);
    font->setSize(mSize);
    font->setColor(mTextColor);
    font->setBold(mIsBold);
    font->setItalic(mIsItalic);
    font->setUnderline(mIsUnderline);
    font->setOutline(mIsOutline);
    font->setOutlineColor(mOutlineColor);
    font->setShadow(mIsShadow);
    // Written even when the shadow is off, so its settings are still there when it is switched on
    // after loading.
    font->setShadowInfo(templateShadowInfo());
    font->setCharacterSpacing(mCharacterSpacing);
    font->setLineSpacing(mLineSpacing);
    return font;
}

std::shared_ptr<KRTemplateArchInfo> KRTextObject::templateAtchInfo() const
{
    // The missing arc info is what tells setUpWithTemplateMessage() to load the text as not
    // arched.
    if (!mIsArch)
        return nullptr;
    auto arc = std::make_shared<KRTemplateArchInfo>();
    arc->setDiameter(mRadius * 2.0);
    // archHeight() answers at the view's scale, hence the conversion to print units. Loading does
    // not read this height back.
    arc->setHeight(archHeight() * printScale());
    arc->setStartAngle(mStartAngle);
    arc->setEndAngle(mEndAngle);
    arc->setInvert(mInvert);
    return arc;
}

std::shared_ptr<KRTemplateMessage> KRTextObject::createTemplateMessage() const
{
    auto message = std::make_shared<KRTemplateMessage>();
    message->setContent(mTextValue);
    // Carries the mode over; a new record's own type could turn word art into a text frame on the
    // next load.
    message->setType(mTemplateMessage->type());
    message->setSize(frameSize() * printScale());
    message->setCenter(saveCenter());
    message->setAngle(frameRotation());
    message->setLayout(templateTextLayout());
    message->setHorizontalAlignment(templateHorizontalAlignment());
    message->setVerticalAlignment(templateVerticalAlignment());
    message->setFontInfo(templateFontInfo());
    message->setArcInfo(templateAtchInfo());
    message->setZIndex(viewsIndex());
    message->setWorkSpaceNumber(workSpaceNumber());
    return message;
}

void KRTextObject::preservePrintingCenter()
{
    mPrintingCenter = centerPoint() * printScale();
}

// ------------------------------------------------------------------------------------ Copies

std::shared_ptr<KREditView> KRTextObject::clone()
{
    std::shared_ptr<KREditView> copy = KRObject::clone();
    if (auto* text = dynamic_cast<KRTextObject*>(copy.get()))
        copyTextFields(*text);
    return copy;
}

void KRTextObject::copyTextFields(KRTextObject& copy) const
{
    // The copy gets its own record, set before the text because the record decides the copy's
    // mode.
    copy.mTemplateMessage = mTemplateMessage->clone();
    copy.mDirection = mDirection;
    copy.mFontName = mFontName;
    copy.mSize = mSize;
    copy.mIsOutline = mIsOutline;
    copy.mIsBold = mIsBold;
    copy.mIsItalic = mIsItalic;
    copy.mIsUnderline = mIsUnderline;
    copy.mTextColor = mTextColor;
    copy.mOutlineColor = mOutlineColor;
    copy.mIsShadow = mIsShadow;
    copy.mShadowBlur = mShadowBlur;
    copy.mShadowOffset = mShadowOffset;
    copy.mShadowAngle = mShadowAngle;
    copy.mShadowColor = mShadowColor;
    copy.mCharacterSpacing = mCharacterSpacing;
    copy.mLineSpacing = mLineSpacing;
    copy.mAlignment = mAlignment;
    // Runs after the underline and line spacing are copied, so an arched copy ends up with
    // neither.
    copy.setIsArch(mIsArch);
    copy.mRadius = mRadius;
    copy.mStartAngle = mStartAngle;
    copy.mEndAngle = mEndAngle;
    copy.mInvert = mInvert;
    copy.mPrintingCenter = mPrintingCenter;
    copy.mArchDrawStringLastIndex = mArchDrawStringLastIndex;
    copy.setFrame(frame());
    copy.KRFlipView::setFrameRotation(frameRotation());
    // Last, so that the rebuild sees every style value and the frame copied above.
    copy.setTextValue(mTextValue);
}

std::shared_ptr<KREditView> KRTextObject::printingView()
{
    auto copy = std::dynamic_pointer_cast<KRTextObject>(clone());
    if (!copy)
        return nullptr;
    // copyTextFields() does not carry the printing flag, so it is set here, before the copy is
    // resized to scale 1.0.
    copy->setIsPrinting(true);
    copy->resizeWithPreviewScale(1.0);
    return copy;
}
