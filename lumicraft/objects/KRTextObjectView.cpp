// Drawing of text objects: attributes, the print-unit layout, text frames, word art, placeholder
// and resizing.
#include "KRTextObject.h"

#include "KRLocalization.h"
#include "KRStringUtils.h"
#include "KRTextLayout.h"
#include "KRTurnVector.h"
#include "KRUnits.h"

#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const KRColor placeholderGrey{0.667, 0.667, 0.667, 0.7};
constexpr double placeholderIconMaxSide = 100.0;

// Left and any value outside the enumeration end in AlignLeft.
Qt::Alignment qtAlignment(KRTextAlignment alignment)
{
    switch (alignment) {
    case KRTextAlignment::right: return Qt::AlignRight;
    case KRTextAlignment::center: return Qt::AlignHCenter;
    case KRTextAlignment::left: break;
    }
    return Qt::AlignLeft;
}

}  // namespace

// ------------------------------------------------------------------------------------ Attributes

KRTextShadowStyle KRTextObject::shadowAttribute(double scale) const
{
    // An angle of 90 with an offset of 4 at scale 1 gives about (4, 0), a shadow to the right.
    const float radians = float(mShadowAngle / 180.0 * M_PI);
    const double distance = double(mShadowOffset) * scale;
    KRColor color = mShadowColor;
    // The opacity is fixed, whatever alpha mShadowColor carries.
    color.alpha = 0.5;
    // Clockwise from straight up, with y growing downward.
    return KRTextShadowStyle{double(mShadowBlur) * scale,
                             QPointF(distance * double(std::sin(radians)), -distance * double(std::cos(radians))), color};
}

// The scale multiplies every length: font size, shadow, kerning and line spacing. The layouts here
// are built at 1.0 and the painter is scaled instead, so line breaks do not shift with the preview
// size.
KRTextAttributes KRTextObject::textAttributes(double scale) const
{
    KRTextAttributes attributes;
    QFont font = KRStringUtils::fontWithFontName(mFontName, KRUnits::printUnitsFromPoints(double(mSize) * scale));
    if (mIsBold)
        font.setBold(true);
    attributes.font = font;
    attributes.color = mTextColor;
    // An outline with no chosen colour falls back to a default KRColor.
    if (mIsOutline)
        attributes.outlineColor = mOutlineColor.value_or(KRColor{});
    attributes.isOblique = mIsItalic;
    attributes.isUnderline = mIsUnderline;
    // The underline follows the outline colour when there is an outline, otherwise the text
    // colour.
    attributes.underlineColor = mIsOutline ? attributes.outlineColor : std::optional<KRColor>(mTextColor);
    if (mIsShadow)
        attributes.shadow = shadowAttribute(scale);
    attributes.kerning = double(mCharacterSpacing) * scale;
    attributes.isVertical = mDirection == KRTextDirection::vertical;
    attributes.wraps = isTextFrame();
    attributes.alignment = qtAlignment(mAlignment);
    attributes.lineSpacing = double(mLineSpacing) * scale;
    return attributes;
}

// The font and colour are dereferenced unchecked, so attributes() has to supply both, as
// textAttributes does.
QTextCharFormat KRTextObject::charFormat() const
{
    const KRTextAttributes current = attributes();
    QTextCharFormat format;
    format.setFont(*current.font);
    format.setForeground(current.color->toQColor());
    // The pen grows with the text: a font of 40 points gets an outline 1.2 wide.
    if (current.outlineColor)
        format.setTextOutline(QPen(current.outlineColor->toQColor(), 0.03 * current.font->pointSizeF()));
    format.setFontUnderline(current.isUnderline);
    if (current.underlineColor)
        format.setUnderlineColor(current.underlineColor->toQColor());
    format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    format.setFontLetterSpacing(current.kerning);
    return format;
}

QTextBlockFormat KRTextObject::blockFormat() const
{
    const KRTextAttributes current = attributes();
    QTextBlockFormat format;
    format.setAlignment(current.alignment);
    // LineDistanceHeight adds the spacing between lines; it does not set the line height itself.
    format.setLineHeight(current.lineSpacing, QTextBlockFormat::LineDistanceHeight);
    return format;
}

// An arch has room for one line, so only the text before the first line break is used: "AB\nCD"
// gives "AB".
QString KRTextObject::attributedString() const
{
    return mIsArch ? mTextValue.section(u'\n', 0, 0) : mTextValue;
}

// ------------------------------------------------------------------------------------ Building

void KRTextObject::updateTextView()
{
    if (!mIsArch) {
        if (isTextFrame())
            updateTextFrameView();
        else
            updateWordArtTextLabel();
    } else {
        // Arch text is placed afresh at each drawing and needs no KRTextLayout; a flat one left
        // over is released.
        mLayout.reset();
    }
    updateView();
}

// The frame keeps its size and the text is wrapped to fit it, the reverse of
// updateWordArtTextLabel.
void KRTextObject::updateTextFrameView()
{
    setToolTip(mTextValue.isEmpty() ? KRLocalizedString(QStringLiteral("edit_textframe")) : QString());
    const KRTextAttributes printAttributes = textAttributes(1.0);
    const QSizeF box = printingFrame().size();
    // Vertical lines run down the box, so the wrapping length is its height: a box of 200 by 80
    // wraps vertical text at 80 and horizontal text at 200.
    mLayout
        = std::make_unique<KRTextLayout>(mTextValue, printAttributes, printAttributes.isVertical ? box.height() : box.width());
}

// The frame is fitted to the text: it is laid out without a wrapping length, and its natural size
// times the draw scale becomes the frame size.
void KRTextObject::updateWordArtTextLabel()
{
    mLayout = std::make_unique<KRTextLayout>(mTextValue, textAttributes(1.0));
    const double scale = drawScale();
    const QSizeF size = mLayout->naturalSize() * scale;
    const QPointF centre = mPrintingCenter * scale;
    // The turned centre stays on printingCenter; nothing here is a user's edit.
    setFrameSize(size);
    setFrameOrigin(centre + KRTurnVector(QPointF(-size.width() / 2.0, -size.height() / 2.0), frameRotation()));
    fitPrintingFrameToPreviewFrame();
}

// ------------------------------------------------------------------------------------ Drawing

void KRTextObject::drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context)
{
    const bool showsPlaceholder = !mIsPrinting && context.isScreen();
    if (mIsArch) {
        KRObject::drawRect(painter, rect, context);
        if (!mTextValue.isEmpty())
            drawArchString(painter);
        else if (showsPlaceholder)
            painter.fillPath(archPathWithCenter(bounds().center()), placeholderGrey.toQColor());
        return;
    }
    // The order sets the stacking: grey at the bottom, then what the base class draws, then the
    // icon on top.
    if (isTextFrame() && mTextValue.isEmpty()) {
        if (showsPlaceholder)
            fillBackground(painter, bounds(), placeholderGrey);
        KRObject::drawRect(painter, rect, context);
        if (showsPlaceholder)
            drawNoTextImage(painter);
        return;
    }
    KRObject::drawRect(painter, rect, context);
    // There is no layout until updateTextView has run once.
    if (!mLayout)
        return;
    const double scale = drawScale();
    const QSizeF box = isTextFrame() ? printingFrame().size() : mLayout->naturalSize();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The layout is in print units. Word art with a natural size of 300 by 100 at scale 0.5 covers
    // 150 by 50, exactly the frame that updateWordArtTextLabel set.
    painter.scale(scale, scale);
    mLayout->draw(painter, isTextFrame() ? textBoxWithFrameSize(box) : QRectF(QPointF(0, 0), box));
    painter.restore();
}

void KRTextObject::drawNoTextImage(QPainter& painter) const
{
    const QSizeF size = frameSize();
    // The icon takes half the shorter side, up to the limit: 300 by 120 gives 60, while 500 by 400
    // gives 100.
    const double side = std::min(std::min(size.width(), size.height()) / 2.0, placeholderIconMaxSide);
    // Also leaves when the frame has no area, before an empty icon is decoded.
    if (!(side > 0.0))
        return;
    const QRectF square((size.width() - side) / 2.0, (size.height() - side) / 2.0, side, side);
    const QTransform device = painter.deviceTransform();
    // The root of the determinant is the device's linear scale and ignores rotation. A side of 60
    // on a device scaled by 2 (determinant 4) needs 120 pixels, so the icon is decoded at the size
    // it is shown.
    const double pixels = side * std::sqrt(std::abs(device.determinant()));
    QImageReader reader(QStringLiteral(":/images/icon_text_none.png"));
    reader.setScaledSize(QSize(std::max(1, int(std::ceil(pixels))), std::max(1, int(std::ceil(pixels)))));
    const QImage icon = reader.read();
    // If the image cannot be read, the grey area stays without an icon.
    if (!icon.isNull())
        painter.drawImage(square, icon);
}

// ------------------------------------------------------------------------------------ Resizing

void KRTextObject::moveWithPoint(const QPointF& point)
{
    // updateWordArtTextLabel places the frame from mPrintingCenter, so a move has to bring that
    // centre up to date, or the next rebuild would put word art back where it was.
    KRObject::moveWithPoint(point);
    preservePrintingCenter();
}

// Text frames and arches scale as ordinary objects. Word art sets the new scale first and then
// derives its frame from the text again.
void KRTextObject::resizeWithPreviewScale(double scale)
{
    if (isTextFrame() || mIsArch) {
        KRObject::resizeWithPreviewScale(scale);
        return;
    }
    setPreviewScale(scale);
    updateWordArtTextLabel();
    viewDidUpdate();
}

void KRTextObject::resizeWithScale(double scale)
{
    KRObject::resizeWithScale(scale);
    // The new size is held within the limits and then loses its fraction: 15 scaled by 1.5 is 22.5
    // and is stored as 22, if the limits allow it.
    const double scaled = std::min(double(maximumSize), std::max(double(minimumSize), double(mSize) * scale));
    mSize = qint64(scaled);
    updateTextView();
}

void KRTextObject::resizeWithChangeAmountRect(const QRectF& change)
{
    // The base class must change the frame first, because a text frame takes its wrapping length
    // from it.
    KRObject::resizeWithChangeAmountRect(change);
    // The text reflows at the new frame as the knob moves.
    updateTextView();
}

void KRTextObject::didSelectDrogKnob()
{
    updateTextView();
}

void KRTextObject::didEndKnobDragging()
{
    updateTextView();
}

// Ends like a knob drag, so the text is laid out again for the adjusted frame.
void KRTextObject::adjustToSize(bool toDefault)
{
    KRObject::adjustToSize(toDefault);
    didEndKnobDragging();
}

// ------------------------------------------------------------------------------------ Limits

QSizeF KRTextObject::minPrintSize() const
{
    constexpr double side = KRUnits::printUnitsFromMillimetres(3.0);
    return QSizeF(side, side);
}

QSizeF KRTextObject::minSize() const
{
    return minPrintSize() * previewScale();
}

QSizeF KRTextObject::maxPrintSize() const
{
    const QSizeF parent = parentPrintFrame().size();
    if (mIsArch) {
        // archHeight() includes the draw scale, which is divided out to get print units. A height
        // of 20 at scale 0.5 is 40 in print, so 80 is added: the arch may reach past the parent by
        // one band on each side.
        const double band = 2.0 * archHeight() / drawScale();
        return QSizeF(parent.width() + band, parent.height() + band);
    }
    return validateMaxPrintSize(parent);
}

// For an arch the limit comes straight from the superview's frame, already in screen units; with
// no superview only the band remains.
QSizeF KRTextObject::maxSize() const
{
    if (mIsArch) {
        const QSizeF parent = superview() ? superview()->frameSize() : QSizeF(0, 0);
        const double band = 2.0 * archHeight();
        return QSizeF(parent.width() + band, parent.height() + band);
    }
    return maxPrintSize() * previewScale();
}
