/*
 * Reads, writes, copies and resizes a placed text, on top of the centre, angle and scale kept by
 * the base record. Type, direction and alignment are written as strings, while font and arc are
 * nested records with their own dictionaries. On a change of paper the code here refits only the
 * text box; the centre is moved separately by the base's updateCenterWithFitSize.
 */
#include "KRTemplateMessage.h"

#include "KRJsonCoercion.h"
#include "KRRecordLists.h"
#include "KRTemplateUtility.h"

#include <algorithm>

namespace {
constexpr double messageMinimumTextSide = 42.5;
}  // namespace

void KRTemplateMessage::parseInfoDictionary(const QJsonObject& dictionary)
{
    KRTemplateObjectBase::parseInfoDictionary(dictionary);
    mContent = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("content")));
    // A new object starts as wordArt, so the type has to be set here. It is still written out, so
    // a message saved with another type comes back as a text frame.
    mType = KRTextType::textFrame;
    mSize = KRTemplateUtility::convertSizeWithArray(dictionary.value(QStringLiteral("size")));
    mFontInfo = initWithDictionary<KRTemplateFontInfo>(dictionary.value(QStringLiteral("fontInfo")));
    mArcInfo = initWithDictionary<KRTemplateArchInfo>(dictionary.value(QStringLiteral("arcInfo")));
    mLayout = KRTemplateUtility::convertTextLayoutWithStringValue(dictionary.value(QStringLiteral("layout")));
    mHorizontalAlignment
        = KRTemplateUtility::convertHorizontalAlignmentWithStringValue(dictionary.value(QStringLiteral("horizontalAlignment")));
    mVerticalAlignment
        = KRTemplateUtility::convertVerticalAlignmentWithStringValue(dictionary.value(QStringLiteral("verticalAlignment")));
    mZIndex = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("zindex")));
    mWorkSpaceNumber = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("workSpaceNumber")));
}

QJsonObject KRTemplateMessage::dictionaryRepresentation() const
{
    QJsonObject dictionary = KRTemplateObjectBase::dictionaryRepresentation();
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("content"), mContent);
    dictionary.insert(QStringLiteral("type"), KRTemplateUtility::stringWithTextTypeValue(mType));
    dictionary.insert(QStringLiteral("size"), KRTemplateUtility::convertArrayWithSize(mSize));
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("fontInfo"), mFontInfo);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("arcInfo"), mArcInfo);
    dictionary.insert(QStringLiteral("layout"), KRTemplateUtility::stringWithTextLayoutValue(mLayout));
    dictionary.insert(QStringLiteral("horizontalAlignment"),
                      KRTemplateUtility::stringWithHorizontalAlignmentValue(mHorizontalAlignment));
    dictionary.insert(QStringLiteral("verticalAlignment"),
                      KRTemplateUtility::stringWithVerticalAlignmentValue(mVerticalAlignment));
    dictionary.insert(QStringLiteral("zindex"), mZIndex);
    dictionary.insert(QStringLiteral("workSpaceNumber"), mWorkSpaceNumber);
    return dictionary;
}

std::shared_ptr<KRTemplateMessage> KRTemplateMessage::clone() const
{
    // The member-wise copy shares the font and arc records with the original, so both are replaced
    // by clones; otherwise an edit to one message would show in the other. The address identifier,
    // which is not saved, does survive here.
    auto copy = std::make_shared<KRTemplateMessage>(*this);
    copy->mFontInfo = KRRecordLists::clone(mFontInfo);
    copy->mArcInfo = KRRecordLists::clone(mArcInfo);
    return copy;
}

void KRTemplateMessage::updateSizeWithPaperSize(const QSizeF& paperSize, const QSizeF& previousSize, bool isScaling)
{
    double width = mSize.width();
    double height = mSize.height();
    // Each axis has its own factor, so the shape of the box may change. Without scaling the limits
    // below still apply.
    if (isScaling) {
        width *= proportion(paperSize.width(), previousSize.width());
        height *= proportion(paperSize.height(), previousSize.height());
    }
    // The paper side is applied last and so wins over the minimum: a width of 60 halved to 30 is
    // raised to 42.5, but on paper only 30 wide it ends at 30.
    width = std::min(paperSize.width(), std::max(messageMinimumTextSide, width));
    height = std::min(paperSize.height(), std::max(messageMinimumTextSide, height));
    mSize = QSizeF(width, height);
}
