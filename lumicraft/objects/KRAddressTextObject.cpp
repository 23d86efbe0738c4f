/*
 * Creates an address text either from a template box and a record's string, fitting the font size
 * to the box, or from a saved message that already carries its style. Both ways set the text value
 * only after direction and alignments are known, because textBoxWithFrameSize places the text by
 * them. adjustData and createTemplateMessage write the form that initWithTemplateMessage reads
 * back.
 */
#include "KRAddressTextObject.h"

#include "KRAddressTextCell.h"
#include "KRStringUtils.h"
#include "KRTemplateAddressItemObject.h"
#include "KRTemplateFontInfo.h"
#include "KRTemplateMessage.h"
#include "KRTextLayout.h"
#include "KRUnits.h"

#include <cmath>

std::shared_ptr<KRAddressTextObject>
KRAddressTextObject::initWithObjectInfo(const std::shared_ptr<KRTemplateAddressItemObject>& info, const QString& data,
                                        const KRFontDataInfo& fontInfo, double scale, const QRectF& printingFrame,
                                        const std::optional<KRAddressDataInfo>& addressData, const QString& identifier)
{
    if (!info)
        return nullptr;
    auto object = std::make_shared<KRAddressTextObject>();
    object->setPreviewScale(scale);
    object->KREditView::setPrintingFrame(printingFrame);
    object->updateFrameBasedPrintFrame();
    // Needs the printing frame set above, as the font size is fitted to its size. It also fills
    // mData, the converted text that is shown below.
    object->initPropertyWithObjectInfo(*info, data, fontInfo);
    object->setIsResizeOfScaling(false);
    object->setTextValue(object->mData);
    object->mAddressData = addressData;
    object->mAddressIdentifier = identifier;
    return object;
}

std::shared_ptr<KRAddressTextObject>
KRAddressTextObject::initWithTemplateMessage(const std::shared_ptr<KRTemplateMessage>& message, double scale,
                                             const std::optional<KRAddressDataInfo>& addressData)
{
    if (!message)
        return nullptr;
    auto object = std::make_shared<KRAddressTextObject>();
    object->setUpWithTemplateMessage(message, scale);
    object->mAddressData = addressData;
    object->mVerticalAligiment = message->verticalAlignment();
    object->mHorizontalAligiment = message->horizontalAlignment();
    // Sets the same text once more now that the alignments are in place; setUpWithTemplateMessage
    // ran while they still had their initial values.
    object->setTextValue(QString(object->textValue()));
    // A message without an identifier gives an empty one; addressTextsWithSaveData then puts the
    // entry's key in its place.
    object->mAddressIdentifier = message->addressIdentifier().value_or(QString());
    return object;
}

void KRAddressTextObject::initPropertyWithObjectInfo(const KRTemplateAddressItemObject& info, const QString& data,
                                                     const KRFontDataInfo& fontInfo)
{
    const bool vertical = info.layout() == KRTextDirection::vertical;
    // Conversion comes before the size fit, which measures mData: full-width characters take more
    // room than the raw text.
    mData = KRStringUtils::convertAddressString(
        data, KRAddressConversion{info.convertFullWidth(), info.convertChineseNumeral(), info.layout()});
    // Rounded down to whole points, so the text does not outgrow the fitted size: 10.9 becomes 10.
    setSize(qint64(std::floor(fontSizeWithObjectInfo(info, fontInfo, vertical))));
    // The family as the address book names it; only drawing resolves a stand-in.
    setFontName(KRStringUtils::templateFontFamilyName(fontInfo.fontName()));
    setTextColor(fontInfo.color());
    setDirection(vertical ? KRTextDirection::vertical : KRTextDirection::horizontal);
    mVerticalAligiment = info.verticalAlignment();
    mHorizontalAligiment = info.horizontalAlignment();
    // This is the alignment along the line. Vertical text runs downwards, so the box's vertical
    // alignment applies; the other one, across the lines, is left to KRAddressTextCell.
    setAlignment(alignmentWithBoxAlignment(vertical ? info.verticalAlignment() : info.horizontalAlignment()));
}

double KRAddressTextObject::fontSizeWithObjectInfo(const KRTemplateAddressItemObject& info, const KRFontDataInfo& fontInfo,
                                                   bool isVertical) const
{
    const std::shared_ptr<KRTemplateFontInfo>& font = info.fontInfo();
    // A box without font info passes 0 as both standard and minimum size.
    const double standard = font ? double(font->size()) : 0.0;
    const double minimum = font ? double(font->minsize()) : 0.0;
    const QSizeF box = printingFrame().size();
    const double printSize = isVertical
        ? KRStringUtils::verticalFontSizeWithString(mData, box, standard, minimum, fontInfo.fontName())
        : KRStringUtils::horizontalFontSizeWithString(mData, box, standard, minimum, fontInfo.fontName());
    // The fit works in print units like the box, while setSize takes points.
    return KRUnits::pointsFromPrintUnits(printSize);
}

QJsonObject KRAddressTextObject::adjustData(const KRFontDataInfo& fontInfo) const
{
    QJsonObject adjust;
    // Both flags compare with the font record passed in. A text still in that record's colour
    // saves false, so when loaded later it takes whatever address colour is current then.
    adjust.insert(QStringLiteral("isFontNameChanged"), fontName() != fontInfo.fontName());
    adjust.insert(QStringLiteral("isColorChanged"), fontInfo.color() != textColor());
    adjust.insert(QStringLiteral("jsonData"), createTemplateMessage()->dictionaryRepresentation());
    return adjust;
}

std::shared_ptr<KRTemplateMessage> KRAddressTextObject::createTemplateMessage() const
{
    std::shared_ptr<KRTemplateMessage> message = KRTextObject::createTemplateMessage();
    // The base message is extended with both alignments and the identifier; without them a
    // reloaded text would lose its place in the box and its link to the field.
    message->setVerticalAlignment(mVerticalAligiment);
    message->setHorizontalAlignment(mHorizontalAligiment);
    message->setAddressIdentifier(mAddressIdentifier);
    return message;
}

std::shared_ptr<KREditView> KRAddressTextObject::clone()
{
    std::shared_ptr<KREditView> copy = KRTextObject::clone();
    // The base returns a plain KREditView pointer, so the members of this class are copied only if
    // the cast succeeds. As in initWithTemplateMessage, the alignments go in before the text.
    if (auto* text = dynamic_cast<KRAddressTextObject*>(copy.get())) {
        text->mVerticalAligiment = mVerticalAligiment;
        text->mHorizontalAligiment = mHorizontalAligiment;
        text->setTextValue(QString(textValue()));
        text->mAddressIdentifier = mAddressIdentifier;
    }
    return copy;
}

KRAddressTextCell KRAddressTextObject::customTextCell() const
{
    // Built anew on each call, so a changed direction takes effect at once.
    return KRAddressTextCell(direction(), mVerticalAligiment, mHorizontalAligiment);
}

QRectF KRAddressTextObject::textBoxWithFrameSize(const QSizeF& box) const
{
    // Before a layout exists the text counts as having no size, so centred horizontal text in a
    // box 60 high would start at 30.
    const QSizeF text = textLayout() ? textLayout()->size() : QSizeF(0, 0);
    return customTextCell().titleRectForBounds(QRectF(QPointF(0, 0), box), text);
}
