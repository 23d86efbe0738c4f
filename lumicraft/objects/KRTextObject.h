#pragma once

#include "KRBoxAlignment.h"
#include "KRObject.h"
#include "KRTextAlignment.h"
#include "KRTextAttributes.h"
#include "KRTextDirection.h"

#include <QString>
#include <QPainterPath>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <memory>

class KRArchTextPlacement;
class KRTemplateMessage;
class KRTemplateFontInfo;
class KRTemplateArchInfo;
class KRTemplateShadowInfo;
class KRTextLayout;

// A user's text on a page: one font, size, colour and style, laid out horizontally or vertically,
// optionally outlined, underlined and shadowed, or bent along a circular arc (arch text).
//
// Two display modes, chosen by the held message record's type: a text frame wraps its text
// inside the frame the user sets and resizes by changing the frame; word art (any other type)
// always takes the natural size of its text around printingCenter() and resizes by scaling
// the font size. Arch text draws its first line character by character along the arc.
//
// The text is laid out once at print units (a font size of 5 × points) and drawn under the view's
// preview scale s (1.0 in a print view), so preview, thumbnail and print break their lines alike.
// isPrinting() only hides placeholders. Main thread only.
class KRTextObject : public KRObject
{
public:
    // Every default: an empty text frame in the default family at 20 points.
    KRTextObject();
    ~KRTextObject() override;
    // A text frame of frame (print units) shown at scale.
    static std::shared_ptr<KRTextObject> initWithPrintingFrame(const QRectF& frame, double scale);
    // The object a message record describes, shown at scale.
    static std::shared_ptr<KRTextObject> initWithTemplateMessage(const std::shared_ptr<KRTemplateMessage>& message,
                                                                 double scale);

    KRObjectClass objectClass() const override { return KRObjectClass::Text; }

    // ---------------------------------------------------------------- Text and style
    const QString& textValue() const { return mTextValue; }
    // Stores the text and rebuilds the view.
    void setTextValue(const QString& text);
    // The family as templates name it; only drawing resolves it to an installed font.
    const QString& fontName() const { return mFontName; }
    void setFontName(const QString& name) { mFontName = name; }
    // Points, 3 to 192.
    qint64 size() const { return mSize; }
    // Clamps to 3..192.
    void setSize(qint64 size);
    const KRColor& textColor() const { return mTextColor; }
    void setTextColor(const KRColor& color) { mTextColor = color; }
    bool isBold() const { return mIsBold; }
    void setIsBold(bool on) { mIsBold = on; }
    bool isItalic() const { return mIsItalic; }
    void setIsItalic(bool on) { mIsItalic = on; }
    bool isUnderline() const { return mIsUnderline; }
    void setIsUnderline(bool on) { mIsUnderline = on; }
    bool isOutline() const { return mIsOutline; }
    void setIsOutline(bool on) { mIsOutline = on; }
    // Colour of the outline, and of the underline of outlined text; none draws black.
    const std::optional<KRColor>& outlineColor() const { return mOutlineColor; }
    void setOutlineColor(const std::optional<KRColor>& color) { mOutlineColor = color; }
    bool isShadow() const { return mIsShadow; }
    void setIsShadow(bool on) { mIsShadow = on; }
    // Print units.
    qint64 shadowBlur() const { return mShadowBlur; }
    void setShadowBlur(qint64 blur) { mShadowBlur = blur; }
    // Print units.
    qint64 shadowOffset() const { return mShadowOffset; }
    void setShadowOffset(qint64 offset) { mShadowOffset = offset; }
    // Degrees clockwise from straight up: 90 right, 135 right and down, 180 down.
    double shadowAngle() const { return mShadowAngle; }
    void setShadowAngle(double angle) { mShadowAngle = angle; }
    const KRColor& shadowColor() const { return mShadowColor; }
    void setShadowColor(const KRColor& color) { mShadowColor = color; }
    KRTextDirection direction() const { return mDirection; }
    // Vertical text also loses its underline.
    void setDirection(KRTextDirection direction);
    KRTextAlignment alignment() const { return mAlignment; }
    void setAlignment(KRTextAlignment alignment) { mAlignment = alignment; }
    // Print units.
    qint64 characterSpacing() const { return mCharacterSpacing; }
    void setCharacterSpacing(qint64 spacing) { mCharacterSpacing = spacing; }
    // Print units.
    qint64 lineSpacing() const { return mLineSpacing; }
    void setLineSpacing(qint64 spacing) { mLineSpacing = spacing; }
    // Centre of the object in print units: where word art stays when it changes size.
    QPointF printingCenter() const { return mPrintingCenter; }
    void setPrintingCenter(const QPointF& center) { mPrintingCenter = center; }
    // A print view: placeholders are not drawn.
    bool isPrinting() const { return mIsPrinting; }
    void setIsPrinting(bool printing) { mIsPrinting = printing; }
    // The record the object was made from (only its type is consulted).
    const std::shared_ptr<KRTemplateMessage>& templateMessage() const { return mTemplateMessage; }
    void setTemplateMessage(const std::shared_ptr<KRTemplateMessage>& message);

    // ---------------------------------------------------------------- Arch text
    bool isArch() const { return mIsArch; }
    // On also drops the underline and the line spacing.
    void setIsArch(bool on);
    // The inner radius: stored in print units, answered at the scale s.
    double radius() const;
    double storedRadius() const { return mRadius; }
    void setRadius(double radius) { mRadius = radius; }
    // Degrees, clockwise from pointing right (y downward).
    double startAngle() const { return mStartAngle; }
    void setStartAngle(double angle) { mStartAngle = angle; }
    double endAngle() const { return mEndAngle; }
    void setEndAngle(double angle) { mEndAngle = angle; }
    bool invert() const { return mInvert; }
    void setInvert(bool on) { mInvert = on; }
    // The index of the last character placed on the arc (grapheme clusters).
    quint64 archDrawStringLastIndex() const { return mArchDrawStringLastIndex; }
    void setArchDrawStringLastIndex(quint64 index) { mArchDrawStringLastIndex = index; }
    // Height of the first line (of " " when the text is empty), at s.
    double archHeight() const;
    double outerRadius() const { return radius() + archHeight(); }
    double archCenterAngle() const { return mStartAngle + (mEndAngle - mStartAngle) * 0.5; }
    // The characters on the arc, at print units (the same for every scale and for print views).
    KRArchTextPlacement archPlacement() const;
    // The band between the inner and the outer circle from the start to the end angle, at s.
    QPainterPath archPathWithCenter(const QPointF& center) const;
    // Makes the view the square of the arc, centred in the superview.
    void setArchView();
    // Leaves arch geometry: keeps an allowed size, else fits it and centres the object.
    void releaseArchView();

    // ---------------------------------------------------------------- Defaults and records
    void setShadowDefault();
    void setArchDefault();
    static KRTextDirection directionWithMessage(const KRTemplateMessage& message);
    // The record's alignment across the way its text runs: its vertical alignment for vertical text.
    static KRTextAlignment alignmentWithMessage(const KRTemplateMessage& message);
    // A box's start is the text's left, its end the text's right.
    static KRTextAlignment alignmentWithBoxAlignment(KRBoxAlignment alignment);
    KRTextDirection templateTextLayout() const { return mDirection; }
    KRBoxAlignment templateHorizontalAlignment() const;
    KRBoxAlignment templateVerticalAlignment() const { return templateHorizontalAlignment(); }
    std::shared_ptr<KRTemplateFontInfo> templateFontInfo() const;
    // None for text that is not arch text.
    std::shared_ptr<KRTemplateArchInfo> templateAtchInfo() const;
    std::shared_ptr<KRTemplateShadowInfo> templateShadowInfo() const;
    // The record to save: mode kept, geometry from the view, the object's position among its siblings.
    virtual std::shared_ptr<KRTemplateMessage> createTemplateMessage() const;
    // printingCenter := the view's centre in print units.
    void preservePrintingCenter();

    // ---------------------------------------------------------------- Drawing attributes
    // Whether the held record makes a text frame.
    virtual bool isTextFrame() const;
    // The text attributes at scale (font of 5 × scale × points, spacings and shadow × scale).
    KRTextAttributes textAttributes(double scale) const;
    // textAttributes() at the view's scale s.
    KRTextAttributes attributes() const { return textAttributes(drawScale()); }
    // The shadow at scale: blur × scale, offset d × (sin a, −cos a) with y downward, half alpha.
    KRTextShadowStyle shadowAttribute(double scale) const;
    // For the in-place editor: the character and block formats of attributes(), less the vertical flag.
    QTextCharFormat charFormat() const;
    QTextBlockFormat blockFormat() const;
    // The text to lay out: the whole text, or the first line of arch text.
    QString attributedString() const;
    // The print-unit layout the object draws (none for arch text).
    const KRTextLayout* textLayout() const { return mLayout.get(); }
    // Rebuilds the drawn text (not for arch text) and marks the view for redrawing.
    void updateTextView();
    void updateObjectView() override { updateTextView(); }

    // ---------------------------------------------------------------- Capabilities and limits
    bool canMultiSelect() const override { return !mIsArch; }
    bool supportScaling() const override { return !isTextFrame(); }
    bool canExpand() const override { return supportScaling() && mSize < maximumSize; }
    bool canShrink() const override { return supportScaling() && mSize > minimumSize; }
    bool canRotate() const override { return true; }
    bool canMove() const override { return !mIsArch; }
    bool canAlignment() const override { return !mIsArch; }
    bool canEditDetail() const override { return !mIsArch; }
    bool isArchText() const override { return mIsArch; }
    // Arch text (of exactly this class) is hit on its band only: the point, turned back about the
    // frame's origin, inside archPathWithCenter() of the frame's centre (winding fill). Otherwise the
    // base hit test.
    bool hitTestWithPoint(const QPointF& point) const override;
    QSizeF minPrintSize() const override;
    QSizeF minSize() const override;
    QSizeF maxPrintSize() const override;
    QSizeF maxSize() const override;

    // ---------------------------------------------------------------- Geometry
    void moveWithPoint(const QPointF& point) override;
    void resizeWithPreviewScale(double scale) override;
    void resizeWithScale(double scale) override;
    void resizeWithChangeAmountRect(const QRectF& change) override;
    void didSelectDrogKnob() override;
    void didEndKnobDragging() override;
    void adjustToSize(bool toDefault) override;

    // ---------------------------------------------------------------- Copies
    std::shared_ptr<KREditView> clone() override;
    // A copy at scale 1.0 that draws no placeholder; its thumbnail (the base) is that copy at 0.1.
    std::shared_ptr<KREditView> printingView() override;

    // ---------------------------------------------------------------- Mouse
    // Arch text takes only presses on its band; others go to the object beneath.
    void mouseDown(const ViewEvent& event) override;
    // Hands a press to the topmost lower object whose frame holds it, else to the default handling.
    void underObjectMouseDown(const ViewEvent& event);

    static constexpr qint64 minimumSize = 3;
    static constexpr qint64 maximumSize = 192;

protected:
    std::shared_ptr<KREditView> newInstance() const override { return std::make_shared<KRTextObject>(); }
    void drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context) override;
    // Copies every text field onto copy (a fresh instance), then the geometry and the text.
    void copyTextFields(KRTextObject& copy) const;
    // Sets a fresh object up from a message record at scale (initWithTemplateMessage).
    void setUpWithTemplateMessage(const std::shared_ptr<KRTemplateMessage>& message, double scale);
    // Where a text frame's text is drawn inside its box (print units); the base: the whole box.
    virtual QRectF textBoxWithFrameSize(const QSizeF& box) const { return QRectF(QPointF(0, 0), box); }
    // s: the preview scale (1.0 in a print view).
    double drawScale() const { return previewScale() > 0.0 ? previewScale() : 1.0; }

private:
    void updateTextFrameView();
    void updateWordArtTextLabel();
    // Places and draws the first line on the arc; a preview records the last placed character.
    void drawArchString(QPainter& painter);
    void drawNoTextImage(QPainter& painter) const;

    QString mTextValue;
    QString mFontName;
    qint64 mSize = 20;
    KRColor mTextColor;
    bool mIsBold = false;
    bool mIsItalic = false;
    bool mIsUnderline = false;
    bool mIsOutline = false;
    std::optional<KRColor> mOutlineColor;
    bool mIsShadow = false;
    qint64 mShadowBlur = 5;
    qint64 mShadowOffset = 2;
    double mShadowAngle = 135.0;
    KRColor mShadowColor;
    KRTextDirection mDirection = KRTextDirection::horizontal;
    KRTextAlignment mAlignment = KRTextAlignment::left;
    qint64 mCharacterSpacing = 0;
    qint64 mLineSpacing = 0;
    bool mIsArch = false;
    double mRadius = 500.0;
    double mStartAngle = 180.0;
    double mEndAngle = 360.0;
    bool mInvert = false;
    std::shared_ptr<KRTemplateMessage> mTemplateMessage;
    quint64 mArchDrawStringLastIndex = 0;
    QPointF mPrintingCenter;
    bool mIsPrinting = false;
    std::unique_ptr<KRTextLayout> mLayout;
};
