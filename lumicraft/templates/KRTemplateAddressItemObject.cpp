/*
 * Converts one address box between its JSON record and its fields, and makes independent copies of
 * it. Reading and writing use the same eleven keys, so a new field needs a line in both methods.
 * The name type takes no part in either direction and keeps whatever value it had before parsing.
 * Enumerations pass through pairs of converters in KRTemplateUtility, and a saved box reads back
 * the same only while the two halves of a pair agree.
 */
#include "KRTemplateAddressItemObject.h"

#include "KRJsonCoercion.h"
#include "KRRecordLists.h"
#include "KRTemplateUtility.h"

// A missing key arrives at its converter as an undefined value, and the result is assigned
// regardless. The initial values in the class therefore only last in a box that has never been
// parsed.
void KRTemplateAddressItemObject::parseInfoDictionary(const QJsonObject& dictionary)
{
    mRelativeCoordinates = KRTemplateUtility::convertPointWithArray(dictionary.value(QStringLiteral("relativeCoordinates")));
    mSize = KRTemplateUtility::convertSizeWithArray(dictionary.value(QStringLiteral("size")));
    mLayout = KRTemplateUtility::convertTextLayoutWithStringValue(dictionary.value(QStringLiteral("layout")));
    // Replaces the pointer instead of parsing into the current font, so another holder of the old
    // font record sees no change.
    mFontInfo = initWithDictionary<KRTemplateFontInfo>(dictionary.value(QStringLiteral("fontInfo")));
    mHorizontalAlignment
        = KRTemplateUtility::convertHorizontalAlignmentWithStringValue(dictionary.value(QStringLiteral("horizontalAlignment")));
    mVerticalAlignment
        = KRTemplateUtility::convertVerticalAlignmentWithStringValue(dictionary.value(QStringLiteral("verticalAlignment")));
    mAngle = KRJsonCoercion::floatValue(dictionary.value(QStringLiteral("angle")));
    mConvertFullWidth = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("convertFullWidth")));
    mConvertChineseNumeral = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("convertChineseNumeral")));
    mParticularRotation = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("particularRotation")));
    mIndex = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("index")));
}

QJsonObject KRTemplateAddressItemObject::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    dictionary.insert(QStringLiteral("relativeCoordinates"), KRTemplateUtility::convertArrayWithPoint(mRelativeCoordinates));
    dictionary.insert(QStringLiteral("size"), KRTemplateUtility::convertArrayWithSize(mSize));
    dictionary.insert(QStringLiteral("layout"), KRTemplateUtility::stringWithTextLayoutValue(mLayout));
    // The font is the one optional entry; the other ten keys are inserted unconditionally, even at
    // their initial values.
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("fontInfo"), mFontInfo);
    dictionary.insert(QStringLiteral("horizontalAlignment"),
                      KRTemplateUtility::stringWithHorizontalAlignmentValue(mHorizontalAlignment));
    dictionary.insert(QStringLiteral("verticalAlignment"),
                      KRTemplateUtility::stringWithVerticalAlignmentValue(mVerticalAlignment));
    dictionary.insert(QStringLiteral("angle"), KRJsonCoercion::number(mAngle));
    dictionary.insert(QStringLiteral("convertFullWidth"), mConvertFullWidth);
    dictionary.insert(QStringLiteral("convertChineseNumeral"), mConvertChineseNumeral);
    dictionary.insert(QStringLiteral("particularRotation"), mParticularRotation);
    dictionary.insert(QStringLiteral("index"), mIndex);
    return dictionary;
}

std::shared_ptr<KRTemplateAddressItemObject> KRTemplateAddressItemObject::clone() const
{
    auto copy = std::make_shared<KRTemplateAddressItemObject>(*this);
    // The copy constructor copies only the pointer, which would leave both boxes on one font
    // record. Without this line, a new font size set on the copy would also show in the original.
    copy->mFontInfo = KRRecordLists::clone(mFontInfo);
    return copy;
}
